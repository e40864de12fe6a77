#pragma once

#include "elements/actionlink.h"

#include "platform/label.h"

#include <QAction>

// A text label that can be bound to a command of the main window: it then
// shows the command's caption, hint and enabled state, and a click runs the
// command. Without a command it is a plain caption.
class TActionLabel : public TLabel
{
    Q_OBJECT
    Q_PROPERTY(QAction *Action READ Action WRITE SetAction)

public:
    explicit TActionLabel(QWidget *parent = nullptr);

    QAction *Action() const { return m_link.Action(); }
    void SetAction(QAction *action) { m_link.SetAction(action); }

private:
    TActionLink m_link;
};
