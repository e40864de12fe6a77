#pragma once

#include "platform/dialogrecorder.h"

#include "picture.h"
#include "propertywrites.h"

#include <QImage>
#include <QTest>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <utility>

// Tables of values an element cannot draw: a row per value (or set of
// values written together); the element then leaves its whole rectangle to
// the background and beeps once.
//
//     void degenerateValues_data()
//     {
//         AddDegenerateRows({{"L1 NaN", {{"L1", NaN}}}, {"L1 beyond any pixel", {{"L1", 1e12}}}});
//     }
//     void degenerateValues()
//     {
//         TPanel parent;
//         parent.SetColor(clNavy);
//         auto *box = new TShlamBox(&parent);
//         CheckShowsBackgroundWithOneBeep(*box, Rgb(clNavy));
//     }

// What the element is painted over; it shows wherever the element leaves
// its pixels alone.
inline constexpr QRgb Backdrop = 0xFFFF00FF;

inline void DegenerateColumns()
{
    QTest::addColumn<QVariantMap>("changes");
}

// The columns and the rows: a tag and the property writes of each row.
inline void AddDegenerateRows(std::initializer_list<std::pair<const char *, QVariantMap>> rows)
{
    DegenerateColumns();
    for (const auto &[tag, changes] : rows)
        QTest::newRow(tag) << changes;
}

// Writes the current row's changes to `element`, runs `afterWrites` (what a
// row shows besides its property writes, say a particle added) and paints
// the element over the backdrop: every pixel is `background` and there was
// one beep.
inline void CheckShowsBackgroundWithOneBeep(QWidget &element, QRgb background,
                                            const std::function<void()> &afterWrites = {},
                                            QWidget::RenderFlags flags = QWidget::DrawChildren)
{
    QFETCH(QVariantMap, changes);
    DialogRecorder recorder;
    WriteProperties(element, changes);
    if (afterWrites)
        afterWrites();
    if (QTest::currentTestFailed())
        return;
    const QImage image = RenderOver(element, Backdrop, flags);
    const QImage expected = FilledImage(element.size(), background);
    QVERIFY2(image == expected, PixelDifferences(image, expected).left(200).constData());
    QCOMPARE(recorder.Beeps(), 1);
}
