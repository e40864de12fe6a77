#include "core/eventlog.h"
#include "core/global.h"
#include "history/loadstate.h"

#include <QSignalSpy>
#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(TDateTime)

namespace {

// A worker that keeps the loads it was given and answers them when and in
// the order the test says, as a database worker may (a superseded load can
// answer before or after the one that superseded it).
class TFakeWorker
{
public:
    explicit TFakeWorker(TLoadState &state)
        : m_state(state)
    {
    }

    // The load `index` (0 = the first posted) answers; an empty error is a
    // good answer. Returns what the state made of it.
    bool Answer(int index, const QString &error = {})
    {
        const TLoadState::TTicket ticket = m_tickets.at(index);
        return error.isEmpty()
                   ? m_state.Succeeded(ticket)
                   : m_state.Failed(ticket, QStringLiteral("Ошибка в TTest::Load()"), error);
    }
    void Post() { m_tickets << m_state.Begin(); }

private:
    TLoadState &m_state;
    QList<TLoadState::TTicket> m_tickets;
};

int RingCount()
{
    return ProgramEventRing().Count();
}

// 2024-05-14 at a time of day.
TDateTime May14(int hour, int minute = 0)
{
    return EncodeDate(2024, 5, 14) + EncodeTime(std::uint16_t(hour), std::uint16_t(minute), 0, 0);
}

} // namespace

class TestLoadState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        FirstChangeStart = 7;
        DateIncrement = 0;
    }

    // Loads posted in a row, answered in the order given: only the newest
    // one's answer is taken, whenever it comes; the wait ends with it.
    void answersInAnyOrder_data()
    {
        QTest::addColumn<int>("posted");
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<QList<bool>>("taken");
        QTest::addColumn<int>("phase");

        const QString broken = QStringLiteral("Lost connection");
        QTest::newRow("one load, well") << 1 << QList<int>{0} << QStringList{QString()}
                                        << QList<bool>{true} << int(TLoadState::TPhase::Done);
        QTest::newRow("one load, failed") << 1 << QList<int>{0} << QStringList{broken}
                                          << QList<bool>{true} << int(TLoadState::TPhase::Failed);
        QTest::newRow("the superseded answers first")
            << 2 << QList<int>{0, 1} << QStringList{QString(), QString()}
            << QList<bool>{false, true} << int(TLoadState::TPhase::Done);
        QTest::newRow("the superseded answers last, after the newer")
            << 2 << QList<int>{1, 0} << QStringList{QString(), QString()}
            << QList<bool>{true, false} << int(TLoadState::TPhase::Done);
        QTest::newRow("a superseded failure says nothing")
            << 2 << QList<int>{0, 1} << QStringList{broken, QString()} << QList<bool>{false, true}
            << int(TLoadState::TPhase::Done);
        QTest::newRow("a late good answer does not hide the newer failure")
            << 2 << QList<int>{1, 0} << QStringList{broken, QString()} << QList<bool>{true, false}
            << int(TLoadState::TPhase::Failed);
        QTest::newRow("three, the middle one answers first")
            << 3 << QList<int>{1, 2, 0} << QStringList{QString(), QString(), QString()}
            << QList<bool>{false, true, false} << int(TLoadState::TPhase::Done);
        QTest::newRow("the newest still out: the wait goes on")
            << 3 << QList<int>{0, 1} << QStringList{QString(), QString()}
            << QList<bool>{false, false} << int(TLoadState::TPhase::Out);
    }
    void answersInAnyOrder()
    {
        QFETCH(int, posted);
        QFETCH(QList<int>, order);
        QFETCH(QStringList, errors);
        QFETCH(QList<bool>, taken);
        QFETCH(int, phase);

        TLoadState state(Now);
        TFakeWorker worker(state);
        QSignalSpy waiting(&state, &TLoadState::WaitingChanged);
        for (int i = 0; i < posted; ++i)
            worker.Post();
        for (int k = 0; k < order.size(); ++k)
            QCOMPARE(worker.Answer(order.at(k), errors.at(k)), taken.at(k));
        QCOMPARE(int(state.Phase()), phase);
        QCOMPARE(waiting.constLast().at(0).toBool(), phase == int(TLoadState::TPhase::Out));
        QCOMPARE(state.LoadedOnce(), phase == int(TLoadState::TPhase::Done));
        // A failure leaves a reload for the timer, a success none.
        QCOMPARE(state.ReloadDue(), phase == int(TLoadState::TPhase::Failed));
    }

    // The status line says a fault every time; the event ring has it once
    // until a load succeeds, or another fault comes between.
    void faultsGoIntoTheRingOnce()
    {
        TLoadState state(Now);
        TFakeWorker worker(state);
        QSignalSpy said(&state, &TLoadState::FaultChanged);
        const int before = RingCount();
        const QString lost = QStringLiteral("Lost connection");

        worker.Post();
        worker.Answer(0, lost);
        worker.Post();
        worker.Answer(1, lost);
        QCOMPARE(RingCount() - before, 1);
        QCOMPARE(state.FaultWords(), lost);
        QCOMPARE(said.count(), 2);

        state.Fault(QStringLiteral("Ошибка в TTest::Timer"), lost);
        QCOMPARE(RingCount() - before, 2);

        worker.Post();
        worker.Answer(2);
        QVERIFY(state.FaultWords().isEmpty());
        QCOMPARE(said.constLast().at(0).toString(), QString());
        worker.Post();
        worker.Answer(3, lost);
        QCOMPARE(RingCount() - before, 3);

        // Cleared without a load (the link answers again): reported anew.
        state.ClearFault();
        state.Fault(QStringLiteral("Ошибка в TTest::Load()"), lost);
        QCOMPARE(RingCount() - before, 4);
    }

    // A reload owed is paid by the next load that goes out, and one asked
    // for while a load is out (a new production day, say) outlives it.
    void reloadOwed_data()
    {
        QTest::addColumn<bool>("askedWhileOut");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("owed");
        QTest::newRow("paid by the load") << false << QString() << false;
        QTest::newRow("asked while out, the load goes well") << true << QString() << true;
        QTest::newRow("the load fails") << false << QStringLiteral("Lost connection") << true;
    }
    void reloadOwed()
    {
        QFETCH(bool, askedWhileOut);
        QFETCH(QString, error);
        QFETCH(bool, owed);
        TLoadState state(Now);
        TFakeWorker worker(state);
        state.SetReloadDue();
        worker.Post();
        QVERIFY(!state.ReloadDue());
        if (askedWhileOut)
            state.SetReloadDue();
        worker.Answer(0, error);
        QCOMPARE(state.ReloadDue(), owed);
    }

    void abandonEndsTheWait()
    {
        TLoadState state(Now);
        TFakeWorker worker(state);
        QSignalSpy waiting(&state, &TLoadState::WaitingChanged);
        worker.Post();
        state.Abandon();
        QCOMPARE(state.Phase(), TLoadState::TPhase::None);
        QCOMPARE(waiting.constLast().at(0).toBool(), false);
        QVERIFY(!worker.Answer(0));

        worker.Post();
        worker.Answer(1);
        worker.Post();
        state.Abandon();
        QCOMPARE(state.Phase(), TLoadState::TPhase::Done);
    }

    void firstLoad_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<int>("answered"); // -1: a load out; 0: none; 1: one ended well
        QTest::addColumn<bool>("wanted");

        QTest::newRow("shown, connected, nothing yet") << true << true << 0 << true;
        QTest::newRow("never shown") << false << true << 0 << false;
        QTest::newRow("no connection") << true << false << 0 << false;
        QTest::newRow("a load is out") << true << true << -1 << false;
        QTest::newRow("loaded before") << true << true << 1 << false;
    }
    void firstLoad()
    {
        QFETCH(bool, shown);
        QFETCH(bool, connected);
        QFETCH(int, answered);
        QFETCH(bool, wanted);

        TLoadState state(Now);
        if (shown)
            state.SetShown();
        if (answered != 0) {
            const TLoadState::TTicket ticket = state.Begin();
            if (answered > 0)
                state.Succeeded(ticket);
        }
        QCOMPARE(state.FirstLoadWanted(connected), wanted);
    }

    // The confirmed day follows the production day while it is the running
    // one and the picker still shows it.
    void rollOver_data()
    {
        QTest::addColumn<TDateTime>("confirmedAt");
        QTest::addColumn<TDateTime>("confirmed");
        QTest::addColumn<TDateTime>("picked");
        QTest::addColumn<bool>("evenWhenPicked");
        QTest::addColumn<TDateTime>("now");
        QTest::addColumn<std::optional<TDateTime>>("rolled");

        const TDateTime day = EncodeDate(2024, 5, 14);
        const std::optional<TDateTime> none;
        QTest::newRow("the day runs on") << May14(8) << day << day << false << May14(23) << none;
        QTest::newRow("the night before the next day's first shift")
            << May14(8) << day << day << false << May14(8) + 0.9 << none;
        QTest::newRow("the next day begins")
            << May14(8) << day << day << false << May14(7) + 1 << std::optional<TDateTime>(day + 1);
        QTest::newRow("the operator picked another day: his to confirm")
            << May14(8) << day << day - 3 << false << May14(7) + 1 << none;
        QTest::newRow("picked another day, the window follows all the same")
            << May14(8) << day << day - 3 << true << May14(7) + 1
            << std::optional<TDateTime>(day + 1);
        QTest::newRow("a past day stays")
            << May14(8) << day - 1 << day - 1 << false << May14(7) + 1 << none;
        QTest::newRow("confirmed in the night, it was the day before's")
            << May14(3) << day - 1 << day - 1 << false << May14(7) << std::optional<TDateTime>(day);
    }
    void rollOver()
    {
        QFETCH(TDateTime, confirmedAt);
        QFETCH(TDateTime, confirmed);
        QFETCH(TDateTime, picked);
        QFETCH(bool, evenWhenPicked);
        QFETCH(TDateTime, now);
        QFETCH(std::optional<TDateTime>, rolled);

        TDateTime clock = confirmedAt;
        TLoadState state([&clock] { return clock; });
        state.Confirm(confirmed);
        clock = now;
        QCOMPARE(state.RollOver(picked, evenWhenPicked), rolled);
        QCOMPARE(state.ReloadDue(), rolled.has_value());
        QCOMPARE(state.ConfirmedDay(), rolled.value_or(confirmed));
    }

    // A shift start that is no hour: no day is followed, and "today" is the
    // calendar date.
    void shiftStartNoHour()
    {
        FirstChangeStart = 25;
        TLoadState state([] { return May14(3); });
        state.Confirm(EncodeDate(2024, 5, 13));
        QVERIFY(!state.FollowsToday());
        QCOMPARE(state.RollOver(EncodeDate(2024, 5, 13)), std::nullopt);
        QCOMPARE(state.Today(), EncodeDate(2024, 5, 14));
    }
};

QTEST_GUILESS_MAIN(TestLoadState)
#include "tst_loadstate.moc"
