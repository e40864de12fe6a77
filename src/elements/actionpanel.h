#pragma once

#include "elements/actionlink.h"

#include "platform/panel.h"

#include <QAction>

// A panel that can be bound to a command of the main window: it then shows
// the command's caption, hint and enabled state on its own colour and
// bevels, and a click runs the command. Without a command it is a plain
// panel.
class TActionPanel : public TPanel
{
    Q_OBJECT
    Q_PROPERTY(QAction *Action READ Action WRITE SetAction)

public:
    explicit TActionPanel(QWidget *parent = nullptr);

    QAction *Action() const { return m_link.Action(); }
    void SetAction(QAction *action) { m_link.SetAction(action); }

private:
    TActionLink m_link;
};
