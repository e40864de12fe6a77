// Corners in percent of an element's size: reading the "x; y" lines, the
// corners in pixels, and what a faulty list leaves and tells the operator.
#include "elements/percentpoints.h"

#include "platform/dialogrecorder.h"
#include "platform/errors.h"

#include "pointlines.h"

#include <QTest>

namespace {

const QStringList SpecimenLines = {"0; 0", "99; 35", "99; 65", "0;99"};
const QStringList Triangle = {"50; 0", "0; 100", "100; 100"};
const QString TooManyPoints = "Слишком большое количество точек!";
const QString BadCoordinates = "Правильно указываете координаты точек.\n\r";

} // namespace

class TestPercentPoints : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void corners_data();
    void corners();
    void faultKeepsTheCorners_data();
    void faultKeepsTheCorners();
    void faultReportedOncePerText();
    void cornerBeyondAnyPixel_data();
    void cornerBeyondAnyPixel();

private:
    // No test may wait on a real message box.
    DialogRecorder m_quiet;
};

void TestPercentPoints::corners_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("flip");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPolygon>("expected");

    QTest::newRow("percent of 53 x 51, truncated")
        << SpecimenLines << false << QSize(53, 51)
        << QPolygon({{0, 0}, {52, 17}, {52, 33}, {0, 50}});
    QTest::newRow("mirrored: 100, 1, 1, 100 percent")
        << SpecimenLines << true << QSize(100, 100)
        << QPolygon({{100, 0}, {1, 35}, {1, 65}, {100, 99}});
    QTest::newRow("mirrored in 53 x 51") << SpecimenLines << true << QSize(53, 51)
                                         << QPolygon({{53, 0}, {0, 17}, {0, 33}, {53, 50}});
    QTest::newRow("decimal comma") << QStringList{"99,5; 35", "0; 0", "0; 100"} << false
                                   << QSize(200, 100) << QPolygon({{199, 35}, {0, 0}, {0, 100}});
    QTest::newRow("decimal point") << QStringList{"99.5; 35", "0; 0", "0; 100"} << false
                                   << QSize(200, 100) << QPolygon({{199, 35}, {0, 0}, {0, 100}});
    QTest::newRow("blanks around the numbers")
        << QStringList{"  10 ;20  ", "20\t; 30", "30;40"} << false << QSize(100, 100)
        << QPolygon({{10, 20}, {20, 30}, {30, 40}});
    QTest::newRow("outside the element, toward zero")
        << QStringList{"-10; 0", "50; 150", "0; 0"} << false << QSize(53, 51)
        << QPolygon({{-5, 0}, {26, 76}, {0, 0}});
    QTest::newRow("mirrored beyond the left edge")
        << QStringList{"150; 0", "0; 0", "0; 100"} << true << QSize(53, 51)
        << QPolygon({{-26, 0}, {53, 0}, {53, 51}});
    // Fewer than three lines are no fault: the shape is gone.
    QTest::newRow("two lines: no shape")
        << QStringList{"0; 0", "99; 99"} << false << QSize(100, 100) << QPolygon();
    QTest::newRow("two faulty lines: no shape")
        << QStringList{"x", ";"} << false << QSize(100, 100) << QPolygon();
    QTest::newRow("empty list: no shape")
        << QStringList() << false << QSize(100, 100) << QPolygon();

    QPolygon hundred;
    for (int i = 0; i < 100; ++i)
        hundred.append(QPoint(i, i / 2));
    QTest::newRow("a hundred corners") << NumberedLines(100) << false << QSize(100, 100) << hundred;
}

// Each reading replaces a good one before it.
void TestPercentPoints::corners()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, flip);
    QFETCH(QSize, size);
    QFETCH(QPolygon, expected);
    DialogRecorder recorder;
    TPercentPoints points;
    points.Parse(Triangle, false);
    points.Parse(lines, flip);
    QCOMPARE(points.Count(), int(expected.size()));
    QCOMPARE(points.Corners(size), expected);
    QVERIFY(recorder.Messages().isEmpty());
}

void TestPercentPoints::faultKeepsTheCorners_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("message");

    QTest::newRow("101 lines") << NumberedLines(101) << TooManyPoints;
    QTest::newRow("no separator after good lines")
        << QStringList{"10; 10", "20; 20", "50"} << BadCoordinates;
    QTest::newRow("separator first") << QStringList{"10; 10", ";50", "20; 20"} << BadCoordinates;
    QTest::newRow("x not a number") << QStringList{"10; 10", "x; 50", "20; 20"} << BadCoordinates;
    QTest::newRow("x beyond a double")
        << QStringList{"10; 10", "1e999; 50", "20; 20"} << BadCoordinates;
    QTest::newRow("y missing") << QStringList{"10; 10", "20; 20", "30;"} << BadCoordinates;
    QTest::newRow("second separator")
        << QStringList{"10; 10", "20; 20; 30", "30; 30"} << BadCoordinates;
    QTest::newRow("empty line") << QStringList{"10; 10", "", "30; 30"} << BadCoordinates;
}

// A faulty list is told once, in an error box, and the corners of the last
// good reading stay whole: no line read before the fault replaces one.
void TestPercentPoints::faultKeepsTheCorners()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, message);
    DialogRecorder recorder;
    TPercentPoints points;
    points.Parse(SpecimenLines, false);
    const QPolygon before = points.Corners(QSize(53, 51));

    points.Parse(lines, true);
    QCOMPARE(points.Count(), 4);
    QCOMPARE(points.Corners(QSize(53, 51)), before);
    QCOMPARE(recorder.Messages().size(), 1);
    const DialogRecorder::Message &shown = recorder.Messages().first();
    QCOMPARE(shown.Text, message);
    QCOMPARE(shown.Caption, QStringLiteral("Ошибка"));
    QCOMPARE(shown.Icon, mtError);
    QCOMPARE(shown.Buttons, TMsgDlgButtons(mbOK));
}

// An element reads its list again after every change of its look; the
// operator hears of a faulty text once, until a good reading comes between.
void TestPercentPoints::faultReportedOncePerText()
{
    DialogRecorder recorder;
    TPercentPoints points;
    const QStringList faulty = {"10; 10", "20; 20", "50"};
    points.Parse(faulty, false);
    points.Parse(faulty, false);
    points.Parse(faulty, true);
    QCOMPARE(recorder.Messages().size(), 1);

    points.Parse(NumberedLines(101), false);
    QCOMPARE(recorder.Messages().size(), 2);
    QCOMPARE(recorder.Messages().last().Text, TooManyPoints);
    points.Parse(faulty, false);
    QCOMPARE(recorder.Messages().size(), 3);

    points.Parse(SpecimenLines, false);
    points.Parse(faulty, false);
    QCOMPARE(recorder.Messages().size(), 4);

    // Too short a list reads well, as no shape.
    points.Parse({"1; 1"}, false);
    points.Parse(faulty, false);
    QCOMPARE(recorder.Messages().size(), 5);
    QCOMPARE(recorder.Messages().last().Text, BadCoordinates);
}

void TestPercentPoints::cornerBeyondAnyPixel_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("beyond");

    QTest::newRow("x far out") << QStringList{"1e300; 0", "0; 100", "100; 100"} << QSize(100, 100)
                               << true;
    QTest::newRow("y far out") << QStringList{"0; 0", "0; -1e300", "100; 100"} << QSize(100, 100)
                               << true;
    QTest::newRow("far out, still pixels")
        << QStringList{"0; 0", "1e6; 0", "0; -1e6"} << QSize(100, 100) << false;
    // The same percent is a pixel only in a small enough element.
    QTest::newRow("far out in a large element")
        << QStringList{"0; 0", "1e6; 0", "0; -1e6"} << QSize(2000, 100) << true;
}

// Read as numbers, but no pixel can show them: a paint error, never a
// conversion of a huge double to int.
void TestPercentPoints::cornerBeyondAnyPixel()
{
    QFETCH(QStringList, lines);
    QFETCH(QSize, size);
    QFETCH(bool, beyond);
    DialogRecorder recorder;
    TPercentPoints points;
    points.Parse(lines, false);
    QCOMPARE(points.Count(), 3);
    if (beyond)
        QVERIFY_THROWS_EXCEPTION(EPaintError, points.Corners(size));
    else
        QCOMPARE(points.Corners(size).size(), 3);
    QVERIFY(recorder.Messages().isEmpty());
}

QTEST_MAIN(TestPercentPoints)
#include "tst_percentpoints.moc"
