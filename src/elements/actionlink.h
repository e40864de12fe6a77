#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QWidget;

// Binds a control to a command of the main window: the control shows the
// command's caption (accelerator mark included), hint and enabled state,
// follows their later changes, and Execute() runs the command. Without a
// command the control keeps what it shows.
class TActionLink : public QObject
{
public:
    using TCaptionSetter = std::function<void(const QString &caption)>;

    TActionLink(QWidget *control, TCaptionSetter setCaption);

    QAction *Action() const { return m_action; }
    void SetAction(QAction *action);
    void Execute();

private:
    void ActionChanged();

    QWidget *m_control;
    TCaptionSetter m_setCaption;
    QPointer<QAction> m_action;
};
