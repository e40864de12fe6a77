/*
 * SetAction moves the changed-signal connection to the new command and copies its state at once;
 * ActionChanged repeats the copy on each later change.
 */
#include "elements/actionlink.h"

#include <QAction>
#include <QWidget>

TActionLink::TActionLink(QWidget *control, TCaptionSetter setCaption)
    : m_control(control)
    , m_setCaption(std::move(setCaption))
{
}

void TActionLink::SetAction(QAction *action)
{
    if (action == m_action)
        return;
    // Dropping the old command's connections stops its changes from reaching this control.
    if (m_action)
        disconnect(m_action, nullptr, this, nullptr);
    m_action = action;
    if (!m_action)
        return;
    connect(m_action, &QAction::changed, this, &TActionLink::ActionChanged);
    ActionChanged();
}

void TActionLink::Execute()
{
    if (m_action)
        m_action->trigger();
}

void TActionLink::ActionChanged()
{
    m_setCaption(m_action->text());
    m_control->setToolTip(m_action->toolTip());
    m_control->setStatusTip(m_action->statusTip());
    m_control->setEnabled(m_action->isEnabled());
}
