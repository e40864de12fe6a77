/*
 * Exercises a bounded event ring and the reporting path into it. A TEventFIFO raises small
 * capacities to 10, refuses pushes once full without overwriting anything, and stores text,
 * wall-clock time, boot-clock seconds and a code for each entry. ReportEvent fills the
 * program-wide ring of 400, beeps through a replaceable hook when a non-empty report is refused,
 * and writes non-empty reports to standard error. QtTest runs the slots in declaration order, so
 * the shared ring is empty for the fourth slot and already full for the fifth.
 */
#include "core/eventlog.h"

#include "platform/sound.h"

#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <ctime>
#include <unistd.h>

class TestEventLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void capacityHasAFloor_data();
    void capacityHasAFloor();
    void fullRingRefuses();
    void entryHoldsTextTimeTicksAndCode();
    void reportEventFillsTheProgramRingThenBeeps();
    void reportIsWrittenToStandardError();
};

// Any request below 10, zero and negative included, becomes 10; larger requests are kept as given.
void TestEventLog::capacityHasAFloor_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("capacity");

    QTest::newRow("3 becomes 10") << 3 << 10;
    QTest::newRow("0 becomes 10") << 0 << 10;
    QTest::newRow("negative becomes 10") << -1 << 10;
    QTest::newRow("10 stays") << 10 << 10;
    QTest::newRow("400 stays") << 400 << 400;
}

void TestEventLog::capacityHasAFloor()
{
    QFETCH(int, requested);
    QFETCH(int, capacity);

    TEventFIFO ring(requested);
    QCOMPARE(ring.Capacity(), capacity);
    // Exactly Capacity() pushes succeed, so every slot is usable and none is held back to tell
    // full from empty.
    for (int i = 0; i < capacity; ++i)
        QVERIFY(ring.Push(QStringLiteral("event %1").arg(i), 0));
    QVERIFY(!ring.Push(QStringLiteral("one too many"), 0));
}

void TestEventLog::fullRingRefuses()
{
    TEventFIFO ring(10);
    for (int i = 0; i < 10; ++i)
        QVERIFY(ring.Push(QString::number(i), i));
    QCOMPARE(ring.Count(), 10);
    // Ten pushes wrap the write index back to 0 beside the unmoved read index, so only Count tells
    // a full ring from an empty one.
    QCOMPARE(ring.WriteIndex(), 0);
    QCOMPARE(ring.ReadIndex(), 0);

    QVERIFY(!ring.Push(QStringLiteral("lost"), 0));
    QCOMPARE(ring.Count(), 10);
    // The refused event overwrote nothing.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(ring.Entry(i).Text, QString::number(i));
}

void TestEventLog::entryHoldsTextTimeTicksAndCode()
{
    TEventFIFO ring(10);
    timespec boot{};
    // The boot clock is read before the push, and the entry's TickSeconds must fall within 5 s
    // after it.
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const TDateTime before = Now();
    QVERIFY(ring.Push(QStringLiteral("Ошибка в LoadConfig"), 0));
    QVERIFY(ring.Push(QStringLiteral("second"), -7));
    const TDateTime after = Now();

    QCOMPARE(ring.Count(), 2);
    QCOMPARE(ring.WriteIndex(), 2);
    const TEventEntry &first = ring.Entry(0);
    QCOMPARE(first.Text, QStringLiteral("Ошибка в LoadConfig"));
    QCOMPARE(first.Code, 0);
    QVERIFY(first.Time >= before && first.Time <= after);
    QVERIFY(first.TickSeconds >= quint32(boot.tv_sec));
    QVERIFY(first.TickSeconds <= quint32(boot.tv_sec) + 5);
    QCOMPARE(ring.Entry(1).Text, QStringLiteral("second"));
    QCOMPARE(ring.Entry(1).Code, -7);
}

void TestEventLog::reportEventFillsTheProgramRingThenBeeps()
{
    int beeps = 0;
    const BeepHook previous = SetBeepHook([&beeps] { ++beeps; });
    TEventFIFO &ring = ProgramEventRing();
    QCOMPARE(ring.Capacity(), 400);

    QVERIFY(!ReportEvent(QString(), 0));
    QCOMPARE(ring.Count(), 0);
    QCOMPARE(beeps, 0);

    for (int i = 1; i <= 400; ++i)
        QVERIFY(ReportEvent(QStringLiteral("Ошибка в TFormSvodTable::Reload()"), 0));
    QCOMPARE(ring.Count(), 400);
    QCOMPARE(beeps, 0);

    // The 401st report is refused and beeps exactly once.
    QVERIFY(!ReportEvent(QStringLiteral("Ошибка в TFormSvodTable::TimerUpdateTimer"), 0));
    QCOMPARE(beeps, 1);
    QCOMPARE(ring.Count(), 400);

    // An empty report stays silent even on a full ring.
    QVERIFY(!ReportEvent(QString(), 0));
    QCOMPARE(beeps, 1);
    SetBeepHook(previous);
}

void TestEventLog::reportIsWrittenToStandardError()
{
    // The previous slot left the ring full, so this report is refused yet still written; the empty
    // hook keeps it from sounding.
    const BeepHook previous = SetBeepHook([] {});
    QTemporaryFile capture;
    QVERIFY(capture.open());
    // Flushing before each redirect keeps buffered output on the right descriptor, and the dup
    // lets the original stderr be put back.
    std::fflush(stderr);
    const int savedStderr = dup(STDERR_FILENO);
    dup2(capture.handle(), STDERR_FILENO);
    ReportEvent(QStringLiteral("Ошибка в SaveConfig()"), 0);
    ReportEvent(QString(), 0);
    std::fflush(stderr);
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);
    SetBeepHook(previous);

    capture.seek(0);
    const QString written = QString::fromUtf8(capture.readAll());
    // Anchored at both ends around a single newline, the pattern also proves that the empty report
    // added no line.
    static const QRegularExpression line(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d Ошибка в SaveConfig\\(\\)\\n$"));
    QVERIFY2(line.match(written).hasMatch(), qPrintable(written));
}

QTEST_GUILESS_MAIN(TestEventLog)
#include "tst_eventlog.moc"
