// plantsim: the acquisition side of a heavy-medium section, simulated, for
// the demo, for training and for tests of the operator's client.
#include "simulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <random>

namespace {

// Set by the signal handler and read by the watch timer. Volatile sig_atomic_t is the type the C
// and C++ standards let a handler write.
volatile std::sig_atomic_t g_stop = 0;

// The handler only raises the flag; quitting the event loop is left to the timer in main, outside
// the handler.
void OnSignal(int)
{
    g_stop = 1;
}

// Prints the message and returns 1, so main can return Fail(...) directly as its exit code.
int Fail(const QString &text)
{
    QTextStream(stderr) << "plantsim: " << text << '\n';
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("plantsim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Plays the acquisition side of the section against a MySQL database: "
        "history, live samples, the controller state and the answer to set-point commands."));
    parser.addHelpOption();
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("Server address."),
                                  QStringLiteral("host"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Server port."),
                                  QStringLiteral("port"), QStringLiteral("3306"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Database user."),
                                  QStringLiteral("user"), QStringLiteral("root"));
    const QCommandLineOption password(QStringLiteral("password"), QStringLiteral("Password."),
                                      QStringLiteral("password"));
    const QCommandLineOption database(QStringLiteral("database"),
                                      QStringLiteral("Database, created when missing."),
                                      QStringLiteral("name"), QStringLiteral("vastrel"));
    const QCommandLineOption seed(QStringLiteral("seed"),
                                  QStringLiteral("Seed of the random process (repeatable runs)."),
                                  QStringLiteral("n"));
    const QCommandLineOption backfillDays(
        QStringLiteral("backfill-days"),
        QStringLiteral("Days of history written first, one sample a minute."),
        QStringLiteral("days"), QStringLiteral("0"));
    const QCommandLineOption backfillOnly(QStringLiteral("backfill-only"),
                                          QStringLiteral("End after the history."));
    const QCommandLineOption interval(
        QStringLiteral("interval"),
        QStringLiteral("Seconds between live samples; 1 for load tests."), QStringLiteral("s"),
        QStringLiteral("60"));
    const QCommandLineOption stallAfter(
        QStringLiteral("stall-after"),
        QStringLiteral("Stop refreshing the controller state after this many live seconds."),
        QStringLiteral("s"));
    const QCommandLineOption duration(QStringLiteral("duration"),
                                      QStringLiteral("End the live run after this many seconds."),
                                      QStringLiteral("s"));
    parser.addOptions({host, port, user, password, database, seed, backfillDays, backfillOnly,
                       interval, stallAfter, duration});
    // process prints the help or an error and ends the program on --help or an unknown option.
    parser.process(app);

    TSimulatorOptions options;
    bool ok = true;
    // Every numeric option goes through here, so all bad values are reported before the run ends
    // with exit code 2. A value that is not a whole number yields 0 and is only reported.
    const auto number = [&](const QCommandLineOption &option, int minimum) {
        bool valid = false;
        const int value = parser.value(option).toInt(&valid);
        if (!valid || value < minimum) {
            ok = false;
            Fail(QStringLiteral("--%1 wants a whole number of at least %2")
                     .arg(option.names().constFirst())
                     .arg(minimum));
        }
        return value;
    };
    options.Host = parser.value(host);
    options.Port = number(port, 1);
    options.User = parser.value(user);
    options.Password = parser.value(password);
    options.Database = parser.value(database);
    // Without --seed a fresh seed comes from std::random_device, so runs differ. --seed accepts 0
    // and up.
    options.Seed = parser.isSet(seed) ? quint32(number(seed, 0)) : std::random_device()();
    options.BackfillDays = number(backfillDays, 0);
    options.IntervalSeconds = number(interval, 1);
    if (parser.isSet(stallAfter))
        options.StallAfterSeconds = number(stallAfter, 0);
    // -1 means no end, so the run goes on until a signal arrives.
    const int runSeconds = parser.isSet(duration) ? number(duration, 1) : -1;
    if (!ok)
        return 2;

    TSimulator simulator(options);
    QString error;
    if (!simulator.Connect(&error))
        return Fail(error);
    // History is written before any live sample, with the current time passed to it; 0 days skips
    // it.
    if (options.BackfillDays > 0 && !simulator.Backfill(QDateTime::currentDateTime(), &error))
        return Fail(error);
    if (parser.isSet(backfillOnly))
        return 0;

    // The handlers are installed only after connecting and backfilling, so an interrupt during
    // those steps still ends the program in the default way.
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &app, [] {
        if (g_stop)
            QCoreApplication::quit();
    });
    // The flag is checked every 200 ms, so a stop takes effect within a fifth of a second.
    watch.start(200);
    // --duration quits the event loop after that many seconds, just as a signal does.
    if (runSeconds > 0)
        QTimer::singleShot(runSeconds * 1000, &app, &QCoreApplication::quit);
    // exec runs until one of the quits above.
    simulator.Start();
    return QCoreApplication::exec();
}
