#include "paintcounter.h"

#include <QCoreApplication>
#include <QTest>

namespace {

// Sees every update request and paint event of the application.
class PaintTraffic : public QObject
{
public:
    PaintTraffic() { QCoreApplication::instance()->installEventFilter(this); }
    int Events = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::Paint:
            ++Events;
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void SettlePaints()
{
    // An update is a posted event; what a pass posts waits for the next one.
    constexpr int MaxPasses = 10;
    PaintTraffic traffic;
    for (int pass = 0; pass < MaxPasses; ++pass) {
        traffic.Events = 0;
        QCoreApplication::processEvents();
        if (traffic.Events == 0)
            return;
    }
}

int PaintsOnChange(QWidget &widget, const std::function<void()> &change)
{
    QWidget *window = widget.window();
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return -1;
    SettlePaints();
    PaintCounter counter(&widget);
    change();
    SettlePaints();
    return counter.Paints;
}
