/*
 * Table-driven checks of AutoLimits. Each row fixes the present limits, the automatic-limit
 * settings and the data's extremes. The test then compares the resulting minimum, maximum, label
 * step and picture with the expected ones. The label step 50 and the picture "###%" passed in are
 * the same for every row, so an unchanged step of 50 or the picture "###%" in an expectation means
 * AutoLimits left that value as it was.
 */
#include "charts/autolimits.h"

#include <QTest>

#include <optional>

namespace {

// One case of the automatic limits: the present limits (label step 50,
// picture "###%"), the settings and the data's extremes; what the limits,
// the step and the picture become.
struct AutoCase
{
    double YMin, YMax;
    bool AutoMin, AutoMax, AutoScale, Positive;
    int NetLines;
    double MinDelta;
    // An empty optional stands for a period with no data, which is not the same as a range of zero
    // width.
    std::optional<TValueRange> Data; // none: no data
    double ExpectMin, ExpectMax, ExpectStep;
    QString ExpectFormat;
    // Defaults to true, so only the row that keeps the picture has to set it.
    bool AutoFormat = true;
};

} // namespace

// Needed so that AutoCase can be a QTest data column and travel through QFETCH.
Q_DECLARE_METATYPE(AutoCase)

class TestAutoLimits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void autoLimits_data();
    void autoLimits();
};

void TestAutoLimits::autoLimits_data()
{
    QTest::addColumn<AutoCase>("c");
    const QString same = "###%"; // the picture untouched
    const std::optional<TValueRange> none;
    // clang-format off
    QTest::newRow("constant 100") << AutoCase{0, 1, true, true, false, false, 4, 0, TValueRange{100, 100}, 95.5, 104.5, 50, same};
    // With no data the 0..1 limits widen by 0.15 on each side, giving -0.15..1.15.
    QTest::newRow("no data") << AutoCase{0, 1, true, true, false, false, 4, 0, none, -0.15, 1.15, 50, same};
    // Same as the row above, but with PositiveY the minimum stays at 0 instead of going negative.
    QTest::newRow("no data, positive") << AutoCase{0, 1, true, true, false, true, 4, 0, none, 0, 1.15, 50, same};
    QTest::newRow("only AutoYMax") << AutoCase{1700, 1800, false, true, false, false, 4, 0, TValueRange{1750, 2400}, 1700, 2505, 50, same};
    QTest::newRow("MinDeltaY widens hand limits") << AutoCase{50, 60, false, false, false, false, 4, 100, none, 5, 105, 50, same};
    QTest::newRow("scale 0..100") << AutoCase{0, 100, false, false, true, false, 4, 0, none, 0, 100, 25, "###0"};
    QTest::newRow("scale 0..100, picture kept") << AutoCase{0, 100, false, false, true, false, 4, 0, none, 0, 100, 25, same, false};
    QTest::newRow("scale 0..0.5") << AutoCase{0, 0.5, false, false, true, false, 4, 0, none, 0, 0.5, 0.1, "#0.00"};
    QTest::newRow("span 800") << AutoCase{0, 800, false, false, true, false, 4, 0, none, 0, 800, 200, "###0"};
    QTest::newRow("span 37") << AutoCase{0, 37, false, false, true, false, 4, 0, none, 0, 37, 9, "###0"};
    QTest::newRow("span 0.011") << AutoCase{0, 0.011, false, false, true, false, 4, 0, none, 0, 0.011, 0.005, "#0.000"};
    QTest::newRow("span 0.011 stretched") << AutoCase{0, 0.011, true, true, true, false, 4, 0, TValueRange{0.0015, 0.0095}, -0.00115, 0.01215, 0.005, "#0.000"};
    QTest::newRow("span 8.5, n 2 counts as 5") << AutoCase{0, 8.5, false, false, true, false, 2, 0, none, 0, 8.5, 1.7, "#0.0"};
    // Extremes near the edge of the double range leave the limits at the old 0..1.
    QTest::newRow("not finite: the old limits") << AutoCase{0, 1, true, true, false, false, 4, 0, TValueRange{-1.7e308, 1.7e308}, 0, 1, 50, same};
    // clang-format on
}

void TestAutoLimits::autoLimits()
{
    QFETCH(AutoCase, c);
    TAutoLimitSettings settings;
    settings.AutoYMin = c.AutoMin;
    settings.AutoYMax = c.AutoMax;
    settings.AutoYScale = c.AutoScale;
    settings.AutoYScaleFormat = c.AutoFormat;
    settings.PositiveY = c.Positive;
    settings.MinDeltaY = c.MinDelta;
    settings.BestNetLineCount = c.NetLines;
    // Always the same present step and picture, so an expectation of 50 or "###%" reads as
    // untouched.
    const TValueLimits r = AutoLimits(settings, {c.YMin, c.YMax, 50, "###%"}, c.Data);
    // Compared with a tolerance rather than exactly; on a miss the message prints 17 significant
    // digits so the full value is visible.
    QVERIFY2(qAbs(r.YMin - c.ExpectMin) < 1e-9, qPrintable(QString::number(r.YMin, 'g', 17)));
    QVERIFY2(qAbs(r.YMax - c.ExpectMax) < 1e-9, qPrintable(QString::number(r.YMax, 'g', 17)));
    QVERIFY2(qAbs(r.YLabelStep - c.ExpectStep) < 1e-12,
             qPrintable(QString::number(r.YLabelStep, 'g', 17)));
    QCOMPARE(r.ScaleYFormat, c.ExpectFormat);
}

// No widgets are involved, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestAutoLimits)
#include "tst_autolimits.moc"
