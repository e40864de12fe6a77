/*
 * Tests TPen through two data tables. changeNotification runs one change on a fresh pen under a
 * QSignalSpy and counts the Changed signals. toQPen sets a style and width on a red pen and checks
 * the QPen that ToQPen derives from them. Each row gives the inputs and expected results, and the
 * matching test function fetches them by column name, so the names and types in addColumn and
 * QFETCH must agree.
 */
#include "platform/pen.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using PenChange = std::function<void(TPen &)>;
// Registering the std::function type lets a table row carry a change as a cell.
Q_DECLARE_METATYPE(PenChange)

class TestPen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void changeNotification_data();
    void changeNotification();
    void toQPen_data();
    void toQPen();
};

void TestPen::changeNotification_data()
{
    QTest::addColumn<PenChange>("change");
    // The number of Changed signals the change must cause: zero whenever the value set equals the
    // one already held.
    QTest::addColumn<int>("emitted");

    // The pen under test starts black, solid, width 1.
    QTest::newRow("same colour") << PenChange([](TPen &p) { p.SetColor(clBlack); }) << 0;
    QTest::newRow("new colour") << PenChange([](TPen &p) { p.SetColor(clRed); }) << 1;
    QTest::newRow("same width") << PenChange([](TPen &p) { p.SetWidth(1); }) << 0;
    QTest::newRow("new width") << PenChange([](TPen &p) { p.SetWidth(3); }) << 1;
    QTest::newRow("same style") << PenChange([](TPen &p) { p.SetStyle(psSolid); }) << 0;
    QTest::newRow("new style") << PenChange([](TPen &p) { p.SetStyle(psDot); }) << 1;
    QTest::newRow("assign equal pen") << PenChange([](TPen &p) { p.Assign(TPen()); }) << 0;
    // Assigning a pen its own values changes nothing, so no signal comes.
    QTest::newRow("assign self") << PenChange([](TPen &p) { p.Assign(p); }) << 0;
    // Three differing properties set in one Assign still give a single signal. A failing QCOMPARE
    // inside the lambda only returns from the lambda, and the spy count is still checked
    // afterwards.
    QTest::newRow("assign three changes") << PenChange([](TPen &p) {
        TPen other;
        other.SetColor(clBlue);
        other.SetWidth(4);
        other.SetStyle(psDash);
        p.Assign(other);
        QCOMPARE(p.Color(), clBlue);
        QCOMPARE(p.Width(), 4);
        QCOMPARE(p.Style(), psDash);
    }) << 1;
}

void TestPen::changeNotification()
{
    QFETCH(PenChange, change);
    QFETCH(int, emitted);
    TPen pen;
    QSignalSpy spy(&pen, &TPen::Changed);
    change(pen);
    QCOMPARE(spy.count(), emitted);
}

void TestPen::toQPen_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("qtStyle");
    QTest::addColumn<int>("qtWidth");
    QTest::addColumn<int>("cap");
    QTest::addColumn<QList<qreal>>("dashes");

    const QList<qreal> solid;
    QTest::newRow("solid 1") << int(psSolid) << 1 << int(Qt::SolidLine) << 1 << int(Qt::FlatCap)
                             << solid;
    // A width of 0 still gives a one-pixel QPen.
    QTest::newRow("width 0 draws 1")
        << int(psSolid) << 0 << int(Qt::SolidLine) << 1 << int(Qt::FlatCap) << solid;
    // A dashed style at width 1 becomes a custom dash pattern, 18 on and 6 off here, and a dotted
    // one 3 on and 3 off.
    QTest::newRow("dash 1") << int(psDash) << 1 << int(Qt::CustomDashLine) << 1 << int(Qt::FlatCap)
                            << QList<qreal>{18, 6};
    QTest::newRow("dot 1") << int(psDot) << 1 << int(Qt::CustomDashLine) << 1 << int(Qt::FlatCap)
                           << QList<qreal>{3, 3};
    // Dashed styles wider than 1 become solid lines with round caps, so no dash pattern applies.
    QTest::newRow("dash 3 is solid")
        << int(psDash) << 3 << int(Qt::SolidLine) << 3 << int(Qt::RoundCap) << solid;
    QTest::newRow("dash-dot 2 is solid")
        << int(psDashDot) << 2 << int(Qt::SolidLine) << 2 << int(Qt::RoundCap) << solid;
    // For psClear only the style is checked, because toQPen returns as soon as it sees Qt::NoPen.
    QTest::newRow("clear") << int(psClear) << 1 << int(Qt::NoPen) << 1 << int(Qt::SquareCap)
                           << solid;
    QTest::newRow("inside frame 1")
        << int(psInsideFrame) << 1 << int(Qt::SolidLine) << 1 << int(Qt::FlatCap) << solid;
}

void TestPen::toQPen()
{
    QFETCH(int, style);
    QFETCH(int, width);
    QFETCH(int, qtStyle);
    QFETCH(int, qtWidth);
    QFETCH(int, cap);
    QFETCH(QList<qreal>, dashes);
    TPen pen;
    // Red differs from the default black, so the colour check shows that ToQPen carries the colour
    // across.
    pen.SetColor(clRed);
    pen.SetStyle(TPenStyle(style));
    pen.SetWidth(width);
    const QPen q = pen.ToQPen();
    QCOMPARE(int(q.style()), qtStyle);
    // Width, cap and colour are not compared for a pen that draws nothing.
    if (q.style() == Qt::NoPen)
        return;
    QCOMPARE(q.width(), qtWidth);
    QCOMPARE(int(q.capStyle()), cap);
    QCOMPARE(q.color(), QColor(Qt::red));
    // An empty list marks a row without a custom pattern, and for those rows the pattern is not
    // compared.
    if (!dashes.isEmpty())
        QCOMPARE(q.dashPattern(), dashes);
}

QTEST_MAIN(TestPen)
#include "tst_pen.moc"
