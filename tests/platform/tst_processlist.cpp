/*
 * Tests ProcessSnapshot, which lists processes as a pid and an executable path. With no argument
 * it reads the running system, where the test's own process must appear exactly once with its own
 * path. Given a directory, it reads that tree instead, so a hand-made tree can fix every case. A
 * missing directory gives no list at all rather than an empty one.
 */
#include "platform/processlist.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class TestProcessList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ownProcessAppearsWithItsExecutable();
    void readsLinkThenCommandLine();
    void noListWithoutTheDirectory();
};

void TestProcessList::ownProcessAppearsWithItsExecutable()
{
    const std::optional<QList<ProcessEntry>> processes = ProcessSnapshot();
    QVERIFY(processes);
    const qint64 ownPid = QCoreApplication::applicationPid();
    int found = 0;
    for (const ProcessEntry &process : *processes) {
        if (process.Pid == ownPid) {
            ++found;
            QCOMPARE(process.ImagePath, QCoreApplication::applicationFilePath());
        }
    }
    // Exactly one entry may carry the test's own pid.
    QCOMPARE(found, 1);
}

// A process directory tree made by hand: one process whose link can be read,
// one whose link cannot (only its command line), one that ended while the
// list was read, one kernel thread, and entries that are no processes.
void TestProcessList::readsLinkThenCommandLine()
{
    QTemporaryDir proc;
    QVERIFY(proc.isValid());
    const QDir root(proc.path());
    const auto writeFile = [&root](const QString &path, const QByteArray &contents) {
        QFile file(root.filePath(path));
        return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
    };
    for (const char *dir : {"100", "200", "300", "400", "self", "sys"})
        QVERIFY(root.mkdir(QString::fromLatin1(dir)));
    // The link target need not exist, since only the link's text is read.
    QVERIFY(QFile::link(QStringLiteral("/opt/vastrel/Vastrel Client"),
                        root.filePath(QStringLiteral("100/exe"))));
    // The sizes are given explicitly so the embedded NUL bytes stay in the contents. Process 100's
    // command line must lose to its link.
    QVERIFY(writeFile(QStringLiteral("100/cmdline"), QByteArray("ignored\0", 8)));
    // Without a readable exe link, the image comes from the first NUL-ended argument, which is
    // /usr/bin/other here.
    QVERIFY(writeFile(QStringLiteral("200/cmdline"), QByteArray("/usr/bin/other\0--flag\0", 22)));
    QVERIFY(writeFile(QStringLiteral("400/cmdline"), QByteArray()));

    const std::optional<QList<ProcessEntry>> processes = ProcessSnapshot(proc.path());
    QVERIFY(processes);
    // The list holds 100, 200 and 400 only. Directory 300 has neither a link nor a command line,
    // and "self" and "sys" are not numbers.
    QCOMPARE(processes->size(), 3);
    QMap<qint64, QString> images;
    for (const ProcessEntry &process : *processes)
        images.insert(process.Pid, process.ImagePath);
    QCOMPARE(images.value(100), QStringLiteral("/opt/vastrel/Vastrel Client"));
    QCOMPARE(images.value(200), QStringLiteral("/usr/bin/other"));
    QVERIFY(!images.contains(300));
    // The default "missing" would come back if 400 were absent, so an empty string proves it is
    // listed with no image path.
    QCOMPARE(images.value(400, QStringLiteral("missing")), QString());
}

void TestProcessList::noListWithoutTheDirectory()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(!ProcessSnapshot(dir.filePath(QStringLiteral("absent"))));
}

QTEST_GUILESS_MAIN(TestProcessList)
#include "tst_processlist.moc"
