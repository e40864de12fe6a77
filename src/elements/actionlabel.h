#pragma once

#include <QLabel>
#include <QPointer>

class QAction;

// A text label bound to a command of the main window: it shows the command's
// caption, hint and enabled state, and a click runs the command. Without a
// command it is a plain caption.
class TActionLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TActionLabel(QWidget *parent = nullptr);

    QAction *Action() const { return m_action; }
    void SetAction(QAction *action);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void ActionChanged();

    QPointer<QAction> m_action;
};
