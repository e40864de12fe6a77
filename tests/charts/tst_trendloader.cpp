// The trend windows' data path: the loader against the private MariaDB
// server (statement, rows and columns, batches during a long load, stale
// loads, failures in words) and the fill rule on charts of 10-second slots.
#include "charts/levelgraph.h"
#include "charts/trendfill.h"
#include "charts/trendloader.h"
#include "core/dbworker.h"

#include "paintcounter.h"
#include "testdatabase.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// `seconds` after 1 May 2024 00:00, as the platform encodes the moment.
TDateTime May1Plus(int seconds)
{
    return EncodeDate(2024, 5, 1 + seconds / 86400) +
           EncodeTime(seconds % 86400 / 3600, seconds / 60 % 60, seconds % 60, 0);
}

TDateTime May1(int hour, int minute, int second = 0)
{
    return May1Plus((hour * 60 + minute) * 60 + second);
}

// 2 May 2024 07:00, where the samples of a day at one a second begin.
const int May2Start = 86400 + 7 * 3600;

// What a loader handed over, batch by batch, and how it ended.
struct TReceived
{
    TTrendRows All;
    int Batches = 0;
    // Batches that came while the load was still out.
    int WhileLoading = 0;
    QStringList Errors;
    QList<qint64> Counts;

    explicit TReceived(TTrendLoader &loader)
    {
        QObject::connect(&loader, &TTrendLoader::Rows, &loader,
                         [this, &loader](const TTrendRows &rows) {
                             All.Columns = rows.Columns;
                             All.Times += rows.Times;
                             All.Values += rows.Values;
                             ++Batches;
                             if (loader.Loading())
                                 ++WhileLoading;
                         });
        QObject::connect(&loader, &TTrendLoader::Finished, &loader,
                         [this](const QString &error, qint64 count) {
                             Errors << error;
                             Counts << count;
                         });
    }

    [[nodiscard]] bool WaitFinished(int finishes = 1)
    {
        return QTest::qWaitFor([this, finishes] { return Counts.size() >= finishes; }, 60000);
    }
};

// A chart of `slots` 10-second slots from `start`, two series.
void MakeChart(TLevelGraph &chart, TDateTime start, int slots)
{
    chart.resize(400, 200);
    chart.SetGraphCount(2);
    chart.SetStartTime(start);
    chart.SetStopTime(start + slots * 10 / SecsPerDay);
    chart.SetSecondStep(10);
    chart.SetYMin(0);
    chart.SetYMax(10);
    chart.SetYLabelStep(5);
    chart.SetXLabelStep(1.0 / 1440);
    chart.ExportImage(400, 200, false);
}

// The first `count` slots of a series: "." for an empty one, else its lowest
// value followed by its highest when it holds two.
QString SlotPicture(const TLevelGraph &chart, int series, int count)
{
    QStringList slots;
    for (int i = 0; i < count; ++i) {
        const PointSlot *slot = chart.Slot(series, i);
        if (!slot->Present)
            slots << ".";
        else
            slots << QString::number(slot->Low) +
                         (slot->HasHigh ? QString::number(slot->High) : QString());
    }
    return slots.join(' ');
}

} // namespace

// The first line of a test of the loader.
#define REQUIRE_SERVER()                                                                           \
    do {                                                                                           \
        VASTREL_REQUIRE_TEST_SERVER(server);                                                       \
    } while (false)

class TestTrendLoader : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_db;
    // The test database's session parameters, when a server is given.
    std::optional<TDbParams> m_params;

    // A loads worker, as the program has it.
    static std::unique_ptr<TDbWorker> Worker(const TDbParams &params)
    {
        auto worker = std::make_unique<TDbWorker>(QStringLiteral("loads"), nullptr,
                                                  TDbWorker::LoadReadTimeoutSeconds);
        worker->SetParams(params);
        return worker;
    }

    // 2 May 2024 from 07:00 at one sample a second: PLS 1700 + i % 800,
    // VODA1 i % 101 and NULL for i % 1000 = 7.
    void SecondsOfMay2(int seconds)
    {
        QVERIFY(m_db.Run(QString("insert into pu_data (RecMoment, PLS, PLSZ, VODA1) "
                                 "select '2024-05-02 07:00:00' + interval seq second, "
                                 "1700 + seq % 800, 2000, if(seq % 1000 = 7, NULL, seq % 101) "
                                 "from seq_0_to_%1")
                             .arg(seconds - 1))
                    .isActive());
    }

private Q_SLOTS:
    // The fill's tests run without a server.
    void initTestCase()
    {
        const std::optional<TestServer> server = TestServer::FromEnvironment();
        if (!server)
            return;
        QString error;
        QVERIFY2(m_db.Create(*server, &error), qPrintable(error));
        m_params =
            TDbParams{server->Host, server->Port, m_db.Name(), server->User, server->Password};
    }

    void init()
    {
        if (m_params)
            QVERIFY(m_db.Run(QStringLiteral("delete from pu_data")).isActive());
    }

    // The period's rows in time order, whatever order they were written in,
    // both bounds inclusive, the wanted columns in the order asked for (names
    // as the server compares them), NULL as NaN, the moment to the second.
    void rowsOfThePeriod()
    {
        REQUIRE_SERVER();
        QVERIFY(m_db.Run(QStringLiteral("insert into pu_data (RecMoment, PLS, PLSZ, VODA1) values "
                                        "('2024-05-01 18:59:59', 2010.5, 2000, 30), "
                                        "('2024-05-01 07:00:00', 1950, NULL, 12.25), "
                                        "('2024-05-01 06:59:59', 1, 1, 1), "
                                        "('2024-05-01 12:34:56', NULL, 1990, -0.5), "
                                        "('2024-05-01 19:00:00', 2, 2, 2)"))
                    .isActive());
        auto worker = Worker(*m_params);
        TTrendLoader loader(
            *worker, {QStringLiteral("voda1"), QStringLiteral("PLS"), QStringLiteral("PLSZ")});
        TReceived received(loader);
        loader.Load(May1(7, 0), May1(18, 59, 59));
        QCOMPARE(loader.Statement(),
                 QStringLiteral("select * from pu_data where RecMoment >= '2024-05-01 07:00:00' "
                                "and RecMoment <= '2024-05-01 18:59:59' order by RecMoment"));
        QVERIFY(loader.Loading());
        QVERIFY(received.WaitFinished());
        QVERIFY(!loader.Loading());
        QCOMPARE(received.Errors, QStringList({QString()}));
        QCOMPARE(received.Counts, QList<qint64>({3}));
        const TTrendRows &rows = received.All;
        QCOMPARE(rows.Columns, 3);
        QCOMPARE(rows.Count(), 3);
        // Exactly the values the platform encodes for these moments.
        QVERIFY(rows.Times.at(0) == May1(7, 0));
        QVERIFY(rows.Times.at(1) == May1(12, 34, 56));
        QVERIFY(rows.Times.at(2) == May1(18, 59, 59));
        QCOMPARE(rows.Value(0, 0), 12.25);
        QCOMPARE(rows.Value(0, 1), 1950.0);
        QVERIFY(std::isnan(rows.Value(0, 2)));
        QCOMPARE(rows.Value(1, 0), -0.5);
        QVERIFY(std::isnan(rows.Value(1, 1)));
        QCOMPARE(rows.Value(1, 2), 1990.0);
        QCOMPARE(rows.Value(2, 0), 30.0);
        QCOMPARE(rows.Value(2, 1), 2010.5);

        // A period without samples: no rows, no error.
        loader.Load(May1(20, 0), May1(21, 0));
        QVERIFY(received.WaitFinished(2));
        QCOMPARE(received.Errors.last(), QString());
        QCOMPARE(received.Counts.last(), 0);
        QCOMPARE(received.Batches, 1);
    }

    // A day at one sample a second comes in several batches while it is
    // read, and together they are the whole day in order.
    void batchesDuringALongLoad()
    {
        REQUIRE_SERVER();
        SecondsOfMay2(86400);
        auto worker = Worker(*m_params);
        TTrendLoader loader(*worker, {QStringLiteral("PLS"), QStringLiteral("VODA1")});
        loader.SetBatchInterval(20);
        TReceived received(loader);
        loader.Load(May1Plus(May2Start), May1Plus(May2Start + 86399));
        QVERIFY(received.WaitFinished());
        QCOMPARE(received.Errors, QStringList({QString()}));
        QCOMPARE(received.Counts, QList<qint64>({86400}));
        QVERIFY2(received.WhileLoading > 1, qPrintable(QString::number(received.WhileLoading)));
        const TTrendRows &rows = received.All;
        QCOMPARE(rows.Count(), 86400);
        for (int i = 0; i < 86400; ++i) {
            const bool voda1 =
                i % 1000 == 7 ? std::isnan(rows.Value(i, 1)) : rows.Value(i, 1) == i % 101;
            if (rows.Times.at(i) != May1Plus(May2Start + i) || rows.Value(i, 0) != 1700 + i % 800 ||
                !voda1)
                QFAIL(qPrintable(QStringLiteral("row %1 differs").arg(i)));
        }
    }

    // Once a newer load is posted (here from the slot of the old load's
    // first batch) or the load is cancelled, nothing more of the old one
    // arrives; the newer one comes whole, on the same worker.
    void supersededLoad_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("newer load") << false;
        QTest::newRow("cancelled, then a newer load") << true;
    }

    void supersededLoad()
    {
        REQUIRE_SERVER();
        QFETCH(bool, cancel);
        SecondsOfMay2(86400);
        QVERIFY(m_db.Run(QStringLiteral("insert into pu_data (RecMoment, PLS, VODA1) values "
                                        "('2024-05-01 08:00:00', 1, 2), "
                                        "('2024-05-01 08:01:00', 3, 4)"))
                    .isActive());
        auto worker = Worker(*m_params);
        TTrendLoader loader(*worker, {QStringLiteral("PLS"), QStringLiteral("VODA1")});
        loader.SetBatchInterval(5);
        TReceived received(loader);
        int oldBatches = 0;
        qsizetype oldRows = 0;
        bool switched = false;
        connect(&loader, &TTrendLoader::Rows, this, [&](const TTrendRows &rows) {
            if (switched)
                return;
            switched = true;
            ++oldBatches;
            oldRows = rows.Count();
            if (cancel) {
                loader.Cancel();
                QVERIFY(!loader.Loading());
            }
            loader.Load(May1(7, 0), May1(18, 59, 59));
        });
        const TDateTime start = May1Plus(May2Start);
        loader.Load(start, start + 1);
        QVERIFY(received.WaitFinished());
        QTest::qWait(100);
        QCOMPARE(oldBatches, 1);
        QCOMPARE(received.Errors, QStringList({QString()}));
        QCOMPARE(received.Counts, QList<qint64>({2}));
        QCOMPARE(received.All.Count(), oldRows + 2);
        QVERIFY(received.All.Times.at(oldRows) == May1(8, 0));
        QVERIFY(received.All.Times.at(oldRows + 1) == May1(8, 1));
        QCOMPARE(received.All.Value(oldRows + 1, 0), 3.0);

        // The old answer was read off the link: the session is in step for
        // the worker's other requests.
        std::optional<TDbResult> answer;
        worker->Post([](TDbSession &session) { session.Exec("select count(*) from pu_data"); },
                     this, [&answer](const TDbResult &result) { answer = result; });
        QTRY_VERIFY(answer.has_value());
        QVERIFY2(answer->Ok, qPrintable(answer->Error));
        QCOMPARE(answer->Sets.first().Rows.first().first().toInt(), 86402);
    }

    // A failed load says why in words and hands over no rows.
    void failedLoad_data()
    {
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("words");
        QTest::newRow("missing column") << QStringList({"PLS", "NoSuch"}) << ""
                                        << "в таблице pu_data нет столбцов: NoSuch";
        QTest::newRow("missing table")
            << QStringList({"PLS"}) << "rename table pu_data to pu_data_away"
            << "doesn't exist";
        QTest::newRow("no server") << QStringList({"PLS"}) << "port 1"
                                   << "сервер базы данных не отвечает или связь с ним потеряна (";
    }

    void failedLoad()
    {
        REQUIRE_SERVER();
        QFETCH(QStringList, columns);
        QFETCH(QString, setup);
        QFETCH(QString, words);
        QVERIFY(m_db.Run(QStringLiteral("insert into pu_data (RecMoment, PLS) values "
                                        "('2024-05-01 08:00:00', 1)"))
                    .isActive());
        TDbParams params = *m_params;
        if (setup == "port 1")
            params.Port = 1;
        else if (!setup.isEmpty())
            QVERIFY(m_db.Run(setup).isActive());
        const auto restore = qScopeGuard([&] {
            if (setup.startsWith("rename"))
                m_db.Run(QStringLiteral("rename table pu_data_away to pu_data"));
        });
        auto worker = Worker(params);
        TTrendLoader loader(*worker, columns);
        TReceived received(loader);
        loader.Load(May1(7, 0), May1(18, 59, 59));
        QVERIFY(received.WaitFinished());
        QCOMPARE(received.Errors.size(), 1);
        QVERIFY2(received.Errors.first().contains(words), qPrintable(received.Errors.first()));
        QCOMPARE(received.Batches, 0);
        QCOMPARE(received.Counts.first(), 0);
    }

    // The link breaks in the middle of a long load: the rows read so far
    // stay handed over, the load ends in words, and the next load opens the
    // session again.
    void linkBrokenDuringALoad()
    {
        REQUIRE_SERVER();
        SecondsOfMay2(86400);
        auto worker = Worker(*m_params);
        TTrendLoader loader(*worker, {QStringLiteral("PLS")});
        loader.SetBatchInterval(5);
        TReceived received(loader);
        bool killed = false;
        connect(&loader, &TTrendLoader::Rows, this, [&] {
            if (killed)
                return;
            killed = true;
            QSqlQuery query =
                m_db.Run("select id from information_schema.processlist where info like "
                         "'select * from pu_data where%'");
            QVERIFY(query.next());
            m_db.Run("kill " + query.value(0).toString());
        });
        const TDateTime start = May1Plus(May2Start);
        loader.Load(start, start + 1);
        QVERIFY(received.WaitFinished());
        QVERIFY(killed);
        QVERIFY2(received.Errors.first().startsWith(
                     "сервер базы данных не отвечает или связь с ним потеряна ("),
                 qPrintable(received.Errors.first()));
        QVERIFY(received.Counts.first() < 86400);
        QCOMPARE(received.Counts.first(), received.All.Count());

        loader.Load(start, start + 1 / 24.0);
        QVERIFY(received.WaitFinished(2));
        QCOMPARE(received.Errors.last(), QString());
        QCOMPARE(received.Counts.last(), 3601);
    }

    // The fill rule, on 10-second slots from the first sample: samples as
    // "seconds:value" ("n" for NULL), "|" starts a new fill (an update);
    // slots as SlotPicture draws them; the last fill time in seconds. Each
    // case runs with all rows in one batch per fill and one row a batch.
    void fill_data()
    {
        QTest::addColumn<QString>("samples");
        QTest::addColumn<QString>("slots");
        QTest::addColumn<int>("lastFill");
        QTest::newRow("first row at its own time") << "30:1"
                                                   << ". . . 1 ." << 30;
        QTest::newRow("one a minute: six steps a slot, the later sample's value")
            << "0:1 60:2 120:3"
            << "12 2 2 2 2 23 3 3 3 3 3 3 ." << 110;
        QTest::newRow("samples closer than a step") << "0:1 5:2 12:3"
                                                    << "13 3 ." << 10;
        QTest::newRow("5 minutes from the first row are bridged")
            << "0:1 300:2"
            << "12 " + QString("2 ").repeated(29) + "." << 290;
        QTest::newRow("6 minutes are not bridged")
            << "0:1 360:2"
            << "1 " + QString(". ").repeated(35) + "2 ." << 360;
        QTest::newRow("5 minutes after a run: the last step is 10 s behind, not bridged")
            << "0:1 60:2 360:3"
            << "12 2 2 2 2 2 " + QString(". ").repeated(30) + "3 ." << 360;
        QTest::newRow("4:50 after a run is bridged")
            << "0:1 60:2 350:3"
            << "12 2 2 2 2 23 " + QString("3 ").repeated(29) + "." << 340;
        QTest::newRow("NULL values are left out") << "0:1 60:n 120:3"
                                                  << "1 . . . . 3 3 3 3 3 3 3 ." << 110;
        QTest::newRow("an update starts again at its own time")
            << "0:1 60:2 | 60:3 120:4"
            << "12 2 2 2 2 2 34 4 4 4 4 4 ." << 110;
    }

    void fill()
    {
        QFETCH(QString, samples);
        QFETCH(QString, slots);
        QFETCH(int, lastFill);
        const TDateTime start = May1(7, 0);
        const int count = int(slots.split(' ').size());
        for (const bool oneByOne : {false, true}) {
            TLevelGraph chart;
            MakeChart(chart, start, 90);
            TTrendFill fill({{&chart, 1, 0}});
            fill.Start();
            TTrendRows rows{1, {}, {}};
            const auto flush = [&] {
                fill.Add(rows);
                rows = TTrendRows{1, {}, {}};
            };
            for (const QString &sample : samples.split(' ')) {
                if (sample == "|") {
                    flush();
                    fill.Start();
                    continue;
                }
                const QStringList parts = sample.split(':');
                rows.Times << start + parts.at(0).toInt() / SecsPerDay;
                rows.Values << (parts.at(1) == "n" ? NaN : parts.at(1).toDouble());
                if (oneByOne)
                    flush();
            }
            flush();
            QCOMPARE(SlotPicture(chart, 1, count), slots);
            QCOMPARE(SlotPicture(chart, 0, count), QString(". ").repeated(count - 1) + ".");
            QCOMPARE(std::llround((fill.LastFillTime() - start) * SecsPerDay), lastFill);
        }
    }

    // A day at one sample a minute keeps its steps on the 10-second grid to
    // the last bit: every last fill time is the moment as the platform
    // encodes it, 10 s before the sample.
    void stepsStayOnTheGrid()
    {
        TLevelGraph chart;
        MakeChart(chart, May1(7, 0), 90);
        TTrendFill fill({{&chart, 0, 0}});
        fill.Start();
        for (int minute = 0; minute < 1440; ++minute) {
            const int sample = 7 * 3600 + minute * 60;
            fill.Add({1, {May1Plus(sample)}, {1}});
            if (minute > 0 && fill.LastFillTime() != May1Plus(sample - 10))
                QFAIL(qPrintable(QStringLiteral("off the grid at minute %1").arg(minute)));
        }
    }

    // Every target takes its own column, and each chart is repainted once
    // a batch so that the curves grow while a load runs.
    void targetsAndRepaints()
    {
        const TDateTime start = May1(7, 0);
        TLevelGraph upper;
        TLevelGraph lower;
        MakeChart(upper, start, 90);
        MakeChart(lower, start, 90);
        TTrendFill fill({{&upper, 0, 2}, {&upper, 1, 0}, {&lower, 0, 1}});
        fill.Start();
        const TTrendRows rows{3, {start, start + 10 / SecsPerDay}, {1, 2, 3, 4, 5, 6}};
        QCOMPARE(PaintsOnChange(upper, [&] { fill.Add(rows); }), 1);
        QCOMPARE(SlotPicture(upper, 0, 2), "36 .");
        QCOMPARE(SlotPicture(upper, 1, 2), "14 .");
        QCOMPARE(SlotPicture(lower, 0, 2), "25 .");
        QCOMPARE(PaintsOnChange(lower, [&] { fill.Add(rows); }), 1);
        QCOMPARE(PaintsOnChange(lower, [&] { fill.Add({3, {}, {}}); }), 0);
    }
};

QTEST_MAIN(TestTrendLoader)
#include "tst_trendloader.moc"
