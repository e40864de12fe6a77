#pragma once

#include "paintcounter.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <vector>

// Checks of an animation tick on a shown element: what the tick paints
// holds every pixel that changed on the screen and lies near them, and a
// tick that changes no pixel paints nothing at all.
//
//     void tickRepaints_data() { TickColumns(); QTest::newRow("a degree") << 0 << 1 << true; }
//     void tickRepaints() { ...; CheckTickRepaint(ebm, [&] { ebm.SetBladeAngle(to); }, changes); }

// How far a painted pixel may lie from the nearest changed one: an element
// repaints changed squares, never its whole rectangle.
inline constexpr int TickReach = 15;

// Collects the region of every paint event of a widget while it lives.
class PaintedRegion : public QObject
{
public:
    explicit PaintedRegion(QWidget *widget) { widget->installEventFilter(this); }
    QRegion Painted;
    int Paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++Paints;
            Painted += static_cast<QPaintEvent *>(event)->region();
        }
        return false;
    }
};

// What the screen shows of a top-level widget.
inline QImage ScreenImage(QWidget &window)
{
    return window.screen()
        ->grabWindow(window.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32)
        .copy(QRect(QPoint(0, 0), window.size()));
}

// Counts of changed pixels, summed from the top left, for the count in any
// rectangle at once.
class ChangedCounts
{
public:
    ChangedCounts(const QImage &before, const QImage &after)
        : m_width(after.width() + 1)
        , m_sums(std::size_t(m_width) * std::size_t(after.height() + 1), 0)
    {
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                const int changed = before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
                At(x + 1, y + 1) = changed + At(x, y + 1) + At(x + 1, y) - At(x, y);
            }
        }
        m_size = after.size();
    }
    // Changed pixels within `rect`, clipped to the picture.
    int In(QRect rect) const
    {
        rect &= QRect(QPoint(0, 0), m_size);
        if (rect.isEmpty())
            return 0;
        const int l = rect.left(), t = rect.top(), r = rect.right() + 1, b = rect.bottom() + 1;
        return At(r, b) - At(l, b) - At(r, t) + At(l, t);
    }
    int Total() const { return In(QRect(QPoint(0, 0), m_size)); }

private:
    int &At(int x, int y) { return m_sums[std::size_t(y) * std::size_t(m_width) + std::size_t(x)]; }
    int At(int x, int y) const
    {
        return m_sums[std::size_t(y) * std::size_t(m_width) + std::size_t(x)];
    }
    int m_width;
    std::vector<int> m_sums;
    QSize m_size;
};

// Shows `element` as a window of its own, runs `tick` and delivers the
// paints it asks for. `redraw` makes the element draw its picture afresh
// from its properties: what the screen then shows is what the tick should
// have left there.
inline void CheckTickRepaint(QWidget &element, const std::function<void()> &tick,
                             const std::function<void()> &redraw, bool changes)
{
    element.show();
    QVERIFY(QTest::qWaitForWindowExposed(&element));
    SettlePaints();
    const QImage before = ScreenImage(element);
    QRegion painted;
    int paints = 0;
    {
        PaintedRegion collector(&element);
        tick();
        SettlePaints();
        painted = collector.Painted;
        paints = collector.Paints;
    }
    const QImage shown = ScreenImage(element);
    redraw();
    SettlePaints();
    const QImage expected = ScreenImage(element);
    QCOMPARE(shown, expected);

    const ChangedCounts changed(before, expected);
    if (!changes) {
        QVERIFY2(changed.Total() == 0, "the row's tick changes pixels");
        QCOMPARE(paints, 0);
        return;
    }
    QVERIFY2(changed.Total() > 0, "the row's tick changes no pixel");
    QVERIFY(paints > 0);
    QVERIFY2(painted != QRegion(element.rect()), "the tick repainted the whole element");
    // Every painted pixel has a changed one within reach.
    for (const QRect &rect : painted) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                if (changed.In(QRect(x - TickReach, y - TickReach, 2 * TickReach + 1,
                                     2 * TickReach + 1)) == 0)
                    QFAIL(qPrintable(
                        QStringLiteral("painted at %1, %2, far from any change").arg(x).arg(y)));
            }
        }
    }
}
