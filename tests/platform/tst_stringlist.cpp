/*
 * Tests TStringList in three areas: editing by index, splitting text into lines and joining them
 * back, and the Changed signal. The signal comes once for each actual change of content, or once
 * at the end of an update batch. changeNotification_data pairs each change with the number of
 * signals and the lines that must follow on a list holding "a" and "b". Out-of-range indices throw
 * EVastrelError and leave both the list and its signal untouched.
 */
#include "platform/stringlist.h"

#include "platform/errors.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using ListChange = std::function<void(TStringList &)>;
// Registering the type lets a table row carry a change to the list as a cell.
Q_DECLARE_METATYPE(ListChange)

class TestStringList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void changeNotification_data();
    void changeNotification();
    void setText_data();
    void setText();
    void textEndsEveryLine();
    void editing();
    void indexOutOfRange();
};

void TestStringList::changeNotification_data()
{
    QTest::addColumn<ListChange>("change");
    QTest::addColumn<int>("emitted");
    QTest::addColumn<QStringList>("lines");

    // The list under test starts as "a", "b".
    const QStringList ab{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("add") << ListChange([](TStringList &l) {
        l.Add(QStringLiteral("c"));
    }) << 1 << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    QTest::newRow("same line") << ListChange([](TStringList &l) {
        l.SetStrings(1, QStringLiteral("b"));
    }) << 0 << ab;
    QTest::newRow("new line") << ListChange([](TStringList &l) {
        l.SetStrings(1, QStringLiteral("x"));
    }) << 1 << QStringList{QStringLiteral("a"), QStringLiteral("x")};
    // Setting text that splits into the lines already held emits nothing.
    QTest::newRow("same text") << ListChange([](TStringList &l) {
        l.SetText(QStringLiteral("a\nb"));
    }) << 0 << ab;
    QTest::newRow("assign self") << ListChange([](TStringList &l) { l.Assign(l); }) << 0 << ab;
    QTest::newRow("assign other") << ListChange([](TStringList &l) {
        TStringList other;
        other.Add(QStringLiteral("z"));
        l.Assign(other);
    }) << 1 << QStringList{QStringLiteral("z")};
    QTest::newRow("clear") << ListChange([](TStringList &l) { l.Clear(); }) << 1 << QStringList();
    // Clearing an empty list is no change, so only the first Clear signals.
    QTest::newRow("clear twice") << ListChange([](TStringList &l) {
        l.Clear();
        l.Clear();
    }) << 1 << QStringList();
    // Nested BeginUpdate calls hold back the signal until the outermost EndUpdate. The Insert
    // between the two EndUpdate calls is still inside the batch, so three edits give one signal.
    // Traced: deleting "a" leaves b, adding "c" gives b, c, and inserting "0" at 0 gives 0, b, c.
    QTest::newRow("batched") << ListChange([](TStringList &l) {
        l.BeginUpdate();
        l.BeginUpdate();
        l.Delete(0);
        l.Add(QStringLiteral("c"));
        l.EndUpdate();
        l.Insert(0, QStringLiteral("0"));
        l.EndUpdate();
    }) << 1 << QStringList{QStringLiteral("0"), QStringLiteral("b"), QStringLiteral("c")};
    // Writing the value already at index 0 inside a batch leaves nothing to report at EndUpdate.
    QTest::newRow("batch without change") << ListChange([](TStringList &l) {
        l.BeginUpdate();
        l.SetStrings(0, QStringLiteral("a"));
        l.EndUpdate();
    }) << 0 << ab;
}

void TestStringList::changeNotification()
{
    QFETCH(ListChange, change);
    QFETCH(int, emitted);
    QFETCH(QStringList, lines);
    TStringList list;
    list.Add(QStringLiteral("a"));
    list.Add(QStringLiteral("b"));
    // The spy is attached after the two Add calls, so only the change under test is counted.
    QSignalSpy spy(&list, &TStringList::Changed);
    change(list);
    QCOMPARE(spy.count(), emitted);
    QCOMPARE(list.Lines(), lines);
}

void TestStringList::setText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // No text gives no lines, not one empty line.
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("one line") << QStringLiteral("x") << QStringList{QStringLiteral("x")};
    // A final line break ends the last line rather than starting an empty one.
    QTest::newRow("CR LF with final break")
        << QStringLiteral("1\r\n2\r\n") << QStringList{QStringLiteral("1"), QStringLiteral("2")};
    // LF alone and CR alone each break a line just as CR LF does.
    QTest::newRow("LF and CR") << QStringLiteral("1\n2\r3")
                               << QStringList{QStringLiteral("1"), QStringLiteral("2"),
                                              QStringLiteral("3")};
    QTest::newRow("empty line kept")
        << QStringLiteral("1\r\n\r\n2")
        << QStringList{QStringLiteral("1"), QString(), QStringLiteral("2")};
    // A lone break still ends one line, and that line is empty.
    QTest::newRow("only a break") << QStringLiteral("\r\n") << QStringList{QString()};
}

void TestStringList::setText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    TStringList list;
    list.SetText(text);
    QCOMPARE(list.Lines(), lines);
}

void TestStringList::textEndsEveryLine()
{
    TStringList list;
    // Text puts CR LF after every line, the last one included, so an empty list gives an empty
    // string.
    QCOMPARE(list.Text(), QString());
    list.Add(QStringLiteral("2.5"));
    list.Add(QStringLiteral("-4"));
    QCOMPARE(list.Text(), QStringLiteral("2.5\r\n-4\r\n"));
    TStringList copy;
    // SetText takes back exactly what Text wrote, because the final break adds no line.
    copy.SetText(list.Text());
    QCOMPARE(copy.Lines(), list.Lines());
}

void TestStringList::editing()
{
    TStringList list;
    // Add returns the index of the new line.
    QCOMPARE(list.Add(QStringLiteral("a")), 0);
    QCOMPARE(list.Add(QStringLiteral("c")), 1);
    list.Insert(1, QStringLiteral("b"));
    // Inserting at Count appends: with three lines, index 3 adds a fourth.
    list.Insert(3, QStringLiteral("d"));
    QCOMPARE(list.Count(), 4);
    QCOMPARE(list[1], QStringLiteral("b"));
    QCOMPARE(list.Strings(3), QStringLiteral("d"));
    QCOMPARE(list.IndexOf(QStringLiteral("c")), 2);
    list.Delete(0);
    QCOMPARE(list.Lines(),
             (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
}

void TestStringList::indexOutOfRange()
{
    TStringList list;
    list.Add(QStringLiteral("a"));
    QSignalSpy spy(&list, &TStringList::Changed);
    // With one line, index 1 is out of range for both reading and writing. Insert allows indices
    // up to Count, so 2 is its first bad index.
    QVERIFY_THROWS_EXCEPTION(EVastrelError, list.Strings(1));
    QVERIFY_THROWS_EXCEPTION(EVastrelError, list.Delete(-1));
    QVERIFY_THROWS_EXCEPTION(EVastrelError, list.Insert(2, QString()));
    QVERIFY_THROWS_EXCEPTION(EVastrelError, list.SetStrings(1, QString()));
    // None of the rejected calls signals a change.
    QCOMPARE(spy.count(), 0);
}

QTEST_MAIN(TestStringList)
#include "tst_stringlist.moc"
