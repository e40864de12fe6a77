/*
 * Tests the single-instance guard and the process count. The test program copies itself under
 * several names. A copy started with ChildVariable set runs SingleInstanceGuard instead of the
 * tests and either prints "running" or exits with EndedExitCode, which Outcome turns into a
 * string. CountRunningInstances is checked against hand-made process directories whose entries
 * link to executable paths, and against this running process. Started copies are owned by
 * m_children, and cleanup closes their input after each test so they end and remove their locks.
 * The shutdown test swaps in a RecordingPowerControl and puts the previous control back
 * afterwards.
 */
#include "app/instance.h"

#include "platform/poweroff.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Set in the environment of a copy of this test program: the copy then runs
// the guard with the lock directory given as the value instead of the tests.
const char ChildVariable[] = "VASTREL_INSTANCE_CHILD";
// The exit code of a copy that may not run.
const int EndedExitCode = 3;

// A running copy says so and keeps running until its standard input closes.
int RunChildCopy(int argc, char **argv, const QString &lockDirectory)
{
    // The application object supplies applicationFilePath, the path of the copy actually run, so
    // the guard sees the copy's own file name.
    QCoreApplication app(argc, argv);
    SingleInstanceGuard guard(lockDirectory);
    // Acquire fails when another copy already holds the program, and the exit code then tells
    // Outcome that this copy was turned away.
    if (!guard.Acquire(QCoreApplication::applicationFilePath()))
        return EndedExitCode;
    // The line is flushed at once because stdout to a pipe is buffered, and Outcome waits for
    // exactly this line.
    std::puts("running");
    std::fflush(stdout);
    // Blocks until the parent closes the write channel, so the copy keeps its guard for exactly as
    // long as the test wants.
    while (std::getchar() != EOF) {
    }
    return 0;
}

// A process directory of a hand-made process tree.
void AddProcess(const QDir &procRoot, int pid, const QString &image)
{
    // One directory per pid under procRoot. An image becomes an exe symbolic link to that path,
    // which need not exist.
    const QString processDir = procRoot.filePath(QString::number(pid));
    QVERIFY(QDir().mkpath(processDir));
    if (image.isEmpty()) {
        // A kernel thread: no executable and an empty command line.
        QFile cmdline(processDir + "/cmdline");
        QVERIFY(cmdline.open(QIODevice::WriteOnly));
    } else {
        QVERIFY(QFile::link(image, processDir + "/exe"));
    }
}

// "running" for a copy that runs, "ended" for one that may not run.
QString Outcome(QProcess &copy)
{
    // Waits up to 60 seconds for a line or for the process to end. Each wait is at least 1 ms, so
    // waitForReadyRead never receives 0 or a negative value, and -1 would mean no time limit.
    const QDeadlineTimer deadline(60000);
    while (!copy.canReadLine() && copy.state() != QProcess::NotRunning && !deadline.hasExpired())
        copy.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    // A printed line wins over an exit. A copy still running without a line gives "no answer", and
    // any exit other than EndedExitCode comes back with its code, error string and standard error,
    // so a failing comparison shows why.
    if (copy.canReadLine())
        return QString::fromLatin1(copy.readLine().trimmed());
    if (copy.state() != QProcess::NotRunning)
        return "no answer";
    if (copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == EndedExitCode)
        return "ended";
    return QString("exit %1 (%2): %3")
        .arg(copy.exitCode())
        .arg(copy.errorString(), QString::fromLocal8Bit(copy.readAllStandardError()));
}

} // namespace

class TestInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void countsProcessesByFileName_data();
    void countsProcessesByFileName();
    void countIncludesThisProcess();
    void secondCopy_data();
    void secondCopy();
    void copiesStartedTogetherLeaveOneRunning();
    void lockOfAGoneProcessDoesNotBlock_data();
    void lockOfAGoneProcessDoesNotBlock();
    void shutdownMakesOnePowerOffRequest();

private:
    QProcess &StartCopy(const QString &program, const QString &lockDirectory);
    // The copies carry names of this test run ("vastrel" becomes e.g.
    // "vastrel_t4711"), so that a program of the same name running on the
    // machine meanwhile does not count.
    QString Program(const QString &relativePath) const
    {
        const QString suffix = QStringLiteral("_t%1").arg(QCoreApplication::applicationPid());
        QString path = relativePath;
        // Every name the tests use contains one of these three words. For example, with pid 4711,
        // b/VASTREL becomes b/VASTREL_T4711 and a/other becomes a/other_t4711, because the
        // replacements are case-sensitive.
        path.replace(QStringLiteral("vastrel"), QStringLiteral("vastrel") + suffix);
        path.replace(QStringLiteral("VASTREL"), QStringLiteral("VASTREL") + suffix.toUpper());
        path.replace(QStringLiteral("other"), QStringLiteral("other") + suffix);
        return m_programs.filePath(path);
    }

    // Copies of this test program live under m_programs; m_locks is the lock directory handed to
    // the copies.
    QTemporaryDir m_programs;
    QTemporaryDir m_locks;
    // Owns each copy that StartCopy starts. Because each QProcess sits behind a unique_ptr, the
    // references StartCopy returns stay valid while the vector grows, until cleanup clears it.
    std::vector<std::unique_ptr<QProcess>> m_children;
};

void TestInstance::initTestCase()
{
    QVERIFY(m_programs.isValid());
    QVERIFY(m_locks.isValid());
    const QString self = QCoreApplication::applicationFilePath();
    // Four copies: two with the same name in different directories, one whose name differs only in
    // case, and one with another name.
    for (const QString copy : {"a/vastrel", "a/other", "b/vastrel", "b/VASTREL"}) {
        const QString path = Program(copy);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QVERIFY(QFile::copy(self, path));
        // The permissions include owner execute, so each copy can be started as a program.
        QVERIFY(
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
}

void TestInstance::cleanup()
{
    for (const std::unique_ptr<QProcess> &child : m_children) {
        // A running copy ends when its input closes, and removes its lock.
        child->closeWriteChannel();
        // A copy that has not ended within 30 seconds is killed, so no copy outlives its test.
        if (!child->waitForFinished(30000)) {
            child->kill();
            child->waitForFinished(30000);
        }
    }
    m_children.clear();
}

// Each copy gets the whole system environment plus ChildVariable set to the lock directory, which
// sends it down the guard branch in main.
QProcess &TestInstance::StartCopy(const QString &program, const QString &lockDirectory)
{
    auto copy = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(ChildVariable, lockDirectory);
    copy->setProcessEnvironment(environment);
    copy->setProgram(program);
    copy->start();
    m_children.push_back(std::move(copy));
    return *m_children.back();
}

// Each image becomes one process, with pids counting up from 100. Only an exact file-name match
// counts, regardless of directory or case, Cyrillic included. Empty images, other names, names
// with a suffix, and a directory with the program's name do not count.
void TestInstance::countsProcessesByFileName_data()
{
    QTest::addColumn<QStringList>("images");
    QTest::addColumn<QString>("programPath");
    QTest::addColumn<int>("count");

    const QString program = "/opt/vastrel/vastrel";
    QTest::newRow("only itself") << QStringList{program, "/usr/bin/bash", ""} << program << 1;
    QTest::newRow("same name in another directory")
        << QStringList{program, "/home/operator/old/vastrel"} << program << 2;
    QTest::newRow("name in other case")
        << QStringList{program, "/mnt/share/VASTREL"} << program << 2;
    QTest::newRow("name in other case, Cyrillic")
        << QStringList{"/opt/Пульт", "/mnt/ПУЛЬТ"} << "/opt/пульт" << 2;
    QTest::newRow("relative image") << QStringList{program, "vastrel", "./Vastrel"} << program << 3;
    QTest::newRow("other names") << QStringList{program, "/opt/vastrel/other",
                                                "/opt/vastrel/vastrel-old", "/vastrel/bin",
                                                "/opt/vastrel/vastrel.sh"}
                                 << program << 1;
    QTest::newRow("not running") << QStringList{"/usr/bin/bash"} << program << 0;
}

void TestInstance::countsProcessesByFileName()
{
    QFETCH(QStringList, images);
    QFETCH(QString, programPath);
    QFETCH(int, count);

    QTemporaryDir procRoot;
    QVERIFY(procRoot.isValid());
    int pid = 100;
    for (const QString &image : images)
        AddProcess(QDir(procRoot.path()), pid++, image);

    QCOMPARE(CountRunningInstances(programPath, procRoot.path()), count);
}

// The real count sees this test process once. A process root that does not exist gives 0.
void TestInstance::countIncludesThisProcess()
{
    QCOMPARE(CountRunningInstances(QCoreApplication::applicationFilePath()), 1);
    QCOMPARE(CountRunningInstances(QCoreApplication::applicationFilePath(),
                                   m_programs.filePath("no-proc")),
             0);
}

// When lockable is false, the copies get a lock directory that does not exist. "ended" means the
// second copy refused to run.
void TestInstance::secondCopy_data()
{
    QTest::addColumn<bool>("lockable");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("outcome");

    QTest::newRow("same file") << true << "a/vastrel"
                               << "a/vastrel"
                               << "ended";
    QTest::newRow("same name in another directory") << true << "a/vastrel"
                                                    << "b/vastrel"
                                                    << "ended";
    QTest::newRow("same name in other case") << true << "a/vastrel"
                                             << "b/VASTREL"
                                             << "ended";
    QTest::newRow("other name") << true << "a/vastrel"
                                << "a/other"
                                << "running";
    // Without a usable lock directory the process count decides alone.
    QTest::newRow("no lock directory, same name") << false << "a/vastrel"
                                                  << "b/vastrel"
                                                  << "ended";
    QTest::newRow("no lock directory, other name") << false << "a/vastrel"
                                                   << "a/other"
                                                   << "running";
}

void TestInstance::secondCopy()
{
    QFETCH(bool, lockable);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, outcome);

    const QString lockDirectory = lockable ? m_locks.path() : m_locks.filePath("missing");
    // The first copy must report running before the second starts, so the second finds it both in
    // the lock directory and in the process list.
    QCOMPARE(Outcome(StartCopy(Program(first), lockDirectory)), QString("running"));
    QCOMPARE(Outcome(StartCopy(Program(second), lockDirectory)), outcome);
}

// Each of five rounds starts two copies of the same file name without waiting in between. The
// sorted outcomes must be exactly one "ended" and one "running", and cleanup ends both copies
// before the next round.
void TestInstance::copiesStartedTogetherLeaveOneRunning()
{
    for (int round = 0; round < 5; ++round) {
        QProcess &one = StartCopy(Program("a/vastrel"), m_locks.path());
        QProcess &two = StartCopy(Program("b/vastrel"), m_locks.path());
        QStringList outcomes{Outcome(one), Outcome(two)};
        outcomes.sort();
        QCOMPARE(outcomes, QStringList({"ended", "running"}));
        cleanup();
    }
}

void TestInstance::lockOfAGoneProcessDoesNotBlock_data()
{
    QTest::addColumn<bool>("killedCopy");

    QTest::newRow("left by a killed copy") << true;
    QTest::newRow("its number now used by another program") << false;
}

void TestInstance::lockOfAGoneProcessDoesNotBlock()
{
    QFETCH(bool, killedCopy);

    // The lock file is named after the program's file name in upper case plus ".lock"; for
    // example, a copy named other_t1 uses OTHER_T1.lock.
    QFile lockFile(
        m_locks.filePath(QFileInfo(Program("a/vastrel")).fileName().toUpper() + ".lock"));
    if (killedCopy) {
        QProcess &copy = StartCopy(Program("a/vastrel"), m_locks.path());
        QCOMPARE(Outcome(copy), QString("running"));
        // Killing skips the copy's normal exit, so its lock file is left behind, as the next check
        // confirms.
        copy.kill();
        QVERIFY(copy.waitForFinished(30000));
        QVERIFY(lockFile.exists());
    } else {
        // This test program's own number, recorded as a copy of the program.
        QVERIFY(lockFile.open(QIODevice::WriteOnly));
        // Written as a pid line, a program file-name line and an empty line. The pid belongs to a
        // live process, but that process runs under another name.
        lockFile.write(QByteArray::number(QCoreApplication::applicationPid()) + "\n" +
                       QFileInfo(Program("a/vastrel")).fileName().toUtf8() + "\n\n");
        lockFile.close();
    }

    // b/vastrel has the same file name and so the same lock file, yet it must start in both cases.
    QCOMPARE(Outcome(StartCopy(Program("b/vastrel"), m_locks.path())), QString("running"));
}

void TestInstance::shutdownMakesOnePowerOffRequest()
{
    // The reference is taken before ownership moves into SetPowerControl, which hands back the
    // previous control so it can be restored.
    auto recording = std::make_unique<RecordingPowerControl>();
    const RecordingPowerControl &requests = *recording;
    std::unique_ptr<PowerControl> previous = SetPowerControl(std::move(recording));

    QVERIFY(ShutdownComputer());
    QCOMPARE(requests.Requests(), 1);

    // Putting the previous control back keeps the recording control out of any later test.
    SetPowerControl(std::move(previous));
}

int main(int argc, char *argv[])
{
    // A copy started by StartCopy takes this branch and never runs the tests.
    if (qEnvironmentVariableIsSet(ChildVariable))
        return RunChildCopy(argc, argv, qEnvironmentVariable(ChildVariable));
    // Nothing here may power off the machine the tests run on.
    qputenv("VASTREL_FAKE_POWEROFF", "1");
    // main is written by hand rather than with QTEST_MAIN because it must first branch off for
    // child copies and set the environment.
    QCoreApplication app(argc, argv);
    TestInstance test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_instance.moc"
