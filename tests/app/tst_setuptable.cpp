// The constants model on its worker: what it takes while an answer is out,
// and a sending the server does not answer, against the private MariaDB
// server.
#include "app/setuptable.h"
#include "core/dbworker.h"

#include "testdatabase.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

// Each test starts in init from a fresh worker and table, opened on the rows KDens 1.5, Level 42
// and Zeta 7. Each test ends in cleanup with both torn down.
class TestSetupTable : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_db;
    // Kept whole so that a test can point the worker at a port where connecting fails and then
    // restore the real settings.
    TDbParams m_params;
    std::unique_ptr<TDbWorker> m_worker;
    std::unique_ptr<TSetupTable> m_table;

    // Reads the server through the test's own connection, not through the worker. The comparisons
    // therefore see what the server holds, not what the model shows, as "name|value" sorted by
    // name, e.g. "Level|42".
    QStringList ServerRows()
    {
        QStringList rows;
        QSqlQuery query = m_db.Run("select ConstName, ConstVal from setup order by ConstName");
        while (query.next())
            rows << query.value(0).toString() + "|" + query.value(1).toString();
        return rows;
    }

    // Rows are found by name, so the tests never depend on the model's row order; -1 when no row
    // has that name.
    int RowOf(const QString &name) const
    {
        for (int r = 0; r < m_table->rowCount(); ++r) {
            if (m_table->index(r, TSetupTable::ColConstName).data().toString() == name)
                return r;
        }
        return -1;
    }

    // The spy exists before Open is called, so an Opened emitted at once is still caught; true
    // only if Opened arrives within the spy's default wait and its first argument is true.
    [[nodiscard]] bool Open()
    {
        QSignalSpy opened(m_table.get(), &TSetupTable::Opened);
        m_table->Open();
        return opened.wait() && opened.first().at(0).toBool();
    }

    // Sends and waits for the answer: the refusal, empty when all went in.
    QString SendAndWait()
    {
        QSignalSpy sent(m_table.get(), &TSetupTable::Sent);
        // False means no request went out; a marker text is returned so that the caller's
        // comparison fails with a readable message.
        if (!m_table->Send())
            return "<nothing sent>";
        // Sent may already have been emitted inside Send, so the spy waits only when it has caught
        // nothing yet.
        if (sent.isEmpty() && !sent.wait())
            return "<no answer>";
        // The second argument of Sent is the refusal text.
        return sent.first().at(1).toString();
    }

    // Ends every session on the test database but this test's own.
    void KillOtherSessions()
    {
        // connection_id() excludes the test's own session, so the worker's session is among those
        // ended.
        QSqlQuery ids = m_db.Run("select id from information_schema.processlist where db = '" +
                                 m_db.Name() + "' and id <> connection_id()");
        QStringList kills;
        while (ids.next())
            kills << "kill " + ids.value(0).toString();
        // The ids are all read before any kill is run, so no other statement runs on this
        // connection while the id list is still being read.
        for (const QString &kill : kills)
            m_db.Run(kill);
    }

private Q_SLOTS:
    void initTestCase()
    {
        const std::optional<TestServer> server = TestServer::FromEnvironment();
        // Without a configured server the database is not created; init then stops each test at
        // VASTREL_REQUIRE_TEST_SERVER.
        if (!server)
            return;
        QString error;
        QVERIFY2(m_db.Create(*server, &error), qPrintable(error));
        m_params = {server->Host, server->Port, m_db.Name(), server->User, server->Password};
    }

    void init()
    {
        VASTREL_REQUIRE_TEST_SERVER(server);
        // Every test sees the same three rows, each with a null third column.
        QVERIFY(m_db.Run("delete from setup").isActive());
        QVERIFY(m_db.Run("insert into setup values ('KDens', 1.5, null), ('Level', 42, null), "
                         "('Zeta', 7, null)")
                    .isActive());
        m_worker = std::make_unique<TDbWorker>(QStringLiteral("SetupTableTestWorker"));
        m_worker->SetParams(m_params);
        m_table = std::make_unique<TSetupTable>(*m_worker);
        // The table must be loaded before any test edits or sends.
        QVERIFY(Open());
    }

    void cleanup()
    {
        // The table is reset before the worker it was made from.
        m_table.reset();
        m_worker.reset();
    }

    void takesNothingWhileBusy_data()
    {
        QTest::addColumn<bool>("sending");
        QTest::newRow("while the table is read") << false;
        QTest::newRow("while changes are sent") << true;
    }

    void takesNothingWhileBusy()
    {
        QFETCH(bool, sending);
        QSignalSpy busy(m_table.get(), &TSetupTable::BusyChanged);
        // Opened ends a read and Sent ends a sending, so the spy waits on whichever signal ends
        // the busy phase.
        QSignalSpy answered(m_table.get(), sending ? &TSetupTable::Sent : &TSetupTable::Opened);
        if (sending) {
            // Column 1 holds the value: Level goes from 42 to 50 once this is sent.
            QVERIFY(m_table->setData(m_table->index(RowOf("Level"), 1), "50"));
            QVERIFY(m_table->Send());
            QVERIFY(m_table->Sending());
        } else {
            m_table->Open();
            QVERIFY(m_table->Loading());
        }
        // Starting the work emits BusyChanged exactly once, with true.
        QCOMPARE(busy.size(), 1);
        QCOMPARE(busy.first().at(0).toBool(), true);

        // Nothing of this reaches the rows until the answer is in.
        const int zeta = RowOf("Zeta");
        const QModelIndex cell = m_table->index(zeta, TSetupTable::ColComment);
        // Only while sending are cell edits and row removal checked; while reading, only the
        // insert and the second Send below are.
        if (sending) {
            QVERIFY(!(m_table->flags(cell) & Qt::ItemIsEditable));
            QVERIFY(!m_table->setData(cell, "typed"));
            QVERIFY(!m_table->removeRow(zeta));
        }
        QVERIFY(!m_table->insertRow(0));
        QVERIFY(!m_table->Send());

        QVERIFY(answered.wait());
        QCOMPARE(answered.size(), 1);
        QVERIFY(answered.first().at(0).toBool());
        QCOMPARE(busy.size(), 2);
        QCOMPARE(busy.last().at(0).toBool(), false);
        // Level reads 50 only in the sending row; the comment refused on Zeta is not in these
        // columns, so only the values are checked here.
        QCOMPARE(ServerRows(),
                 (QStringList{"KDens|1.5", "Level|" + QString(sending ? "50" : "42"), "Zeta|7"}));
        // The refused edits left nothing queued.
        QVERIFY(!m_table->HasPendingChanges());
        const QModelIndex again = m_table->index(RowOf("Zeta"), TSetupTable::ColComment);
        // Once idle, the same cell is editable again and takes text.
        QVERIFY(m_table->flags(again) & Qt::ItemIsEditable);
        QVERIFY(m_table->setData(again, "typed"));
    }

    void lostLinkIsSaidInWords_data()
    {
        QTest::addColumn<bool>("unreachable");
        QTest::newRow("server not reachable") << true;
        QTest::newRow("session ended by the server") << false;
    }

    // Nothing typed is lost, and the operator is told why in words; once the
    // link is back the changes go in the order they were made.
    void lostLinkIsSaidInWords()
    {
        QFETCH(bool, unreachable);
        QVERIFY(m_table->setData(m_table->index(RowOf("Level"), 1), "50"));
        QVERIFY(m_table->setData(m_table->index(RowOf("Zeta"), 1), "8"));
        if (unreachable) {
            TDbParams nowhere = m_params;
            // A port where the connection is expected to fail, so the first statement cannot reach
            // the server.
            nowhere.Port = 1;
            m_worker->SetParams(nowhere);
        } else {
            // This ends the worker's open session, so its next statement fails on a dead link.
            KillOtherSessions();
        }

        const QString refusal = SendAndWait();
        const QString head = "Константа \"Level\" не изменена:\n"
                             "сервер базы данных не отвечает или связь с ним потеряна";
        // The refusal names the first change, Level; only the start is compared, since more text
        // may follow.
        QVERIFY2(refusal.startsWith(head), qPrintable(refusal));
        // Neither change reached the server: Zeta, queued after Level, was not written either.
        QCOMPARE(ServerRows(), (QStringList{"KDens|1.5", "Level|42", "Zeta|7"}));
        // A "*" in a row's vertical header marks a change still pending, and both rows keep it.
        QCOMPARE(m_table->headerData(RowOf("Level"), Qt::Vertical).toString(), "*");
        QCOMPARE(m_table->headerData(RowOf("Zeta"), Qt::Vertical).toString(), "*");
        QCOMPARE(m_table->index(RowOf("Level"), 1).data().toString(), "50");

        // Saved again as the operator would: the worker opens a new session
        // at its own pace, and until then says the same.
        if (unreachable)
            m_worker->SetParams(m_params);
        // Each retry is 100 ms apart, for at most 10 s, and every failure before success must
        // carry the same head.
        QDeadlineTimer deadline(10000);
        QString again = SendAndWait();
        while (!again.isEmpty() && !deadline.hasExpired()) {
            QVERIFY2(again.startsWith(head), qPrintable(again));
            QTest::qWait(100);
            again = SendAndWait();
        }
        QVERIFY2(again.isEmpty(), qPrintable(again));
        // Both queued changes arrive once the link is back.
        QCOMPARE(ServerRows(), (QStringList{"KDens|1.5", "Level|50", "Zeta|8"}));
        QVERIFY(!m_table->HasPendingChanges());
    }
};

QTEST_MAIN(TestSetupTable)
#include "tst_setuptable.moc"
