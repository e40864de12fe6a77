#include "elements/actionlabel.h"

#include <QAction>
#include <QMouseEvent>
#include <QRegularExpression>

TActionLabel::TActionLabel(QWidget *parent)
    : QLabel(parent)
{
}

void TActionLabel::SetAction(QAction *action)
{
    if (action == m_action)
        return;
    if (m_action)
        disconnect(m_action, nullptr, this, nullptr);
    m_action = action;
    if (m_action) {
        connect(m_action, &QAction::changed, this, &TActionLabel::ActionChanged);
        ActionChanged();
    }
}

void TActionLabel::ActionChanged()
{
    // The caption without its accelerator mark, as a label shows it.
    QString caption = m_action->text();
    caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    setText(caption);
    setToolTip(m_action->toolTip());
    setStatusTip(m_action->statusTip());
    setEnabled(m_action->isEnabled());
}

void TActionLabel::mousePressEvent(QMouseEvent *event)
{
    // Taken, so that the release comes here too.
    event->setAccepted(m_action != nullptr);
}

void TActionLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (m_action && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        m_action->trigger();
}
