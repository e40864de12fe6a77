#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>

// Repaint checks for the element tests: whether a property change repaints
// an element, and how often.
//
//     QCOMPARE(PaintsOnChange(*arrow, [&] { arrow->SetAngle(45); }), 1);
//     QCOMPARE(PaintsOnChange(*arrow, [&] { arrow->SetAngle(45); }), 0);

// The paint events `widget` receives while `change` runs and the paints it
// asked for are delivered. The widget's window is shown first and its own
// first paints are let through, so only the change counts. A change that
// repaints gives 1 (the updates of one change are painted together); -1
// when the window never becomes exposed.
int PaintsOnChange(QWidget &widget, const std::function<void()> &change);

// Counts the paint events a widget receives while the counter lives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int Paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

// Delivers every pending update and the paints it leads to, pass after pass
// until a pass paints nothing, without waiting on the clock. A widget that
// asks for a new paint from every paint is given a few passes, so that its
// count shows the fault.
void SettlePaints();
