#include "platform/control.h"

#include <QEvent>
#include <QMouseEvent>

TGraphicControl::TGraphicControl(QWidget *parent)
    : QWidget(parent)
{
    // The parent shows through wherever the control does not draw.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    Restack();
}

bool TGraphicControl::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        Restack();
    return QWidget::event(event);
}

void TGraphicControl::Restack()
{
    const QWidget *parent = parentWidget();
    if (!parent)
        return;
    // children() runs from the bottom of the stack to the top.
    for (QObject *child : parent->children()) {
        auto *sibling = qobject_cast<QWidget *>(child);
        if (sibling && sibling != this && !sibling->isWindow() &&
            !qobject_cast<TGraphicControl *>(sibling)) {
            stackUnder(sibling);
            return;
        }
    }
    raise();
}

void TGraphicControl::mousePressEvent(QMouseEvent *event)
{
    // Taken, so that the release comes here as well.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void TGraphicControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (IsClickRelease(*this, *event))
        Q_EMIT Click();
}

bool IsClickRelease(const QWidget &widget, const QMouseEvent &event)
{
    return event.button() == Qt::LeftButton && widget.rect().contains(event.position().toPoint());
}
