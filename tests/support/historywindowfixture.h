// What the tests of the history windows share: a private database on the
// test server, the clock the windows read, a loads worker and a connection
// on that database, the moments of 2024 the samples are written at, and a
// look at the program's event ring.
#pragma once

#include "core/connection.h"
#include "core/dbworker.h"
#include "core/eventlog.h"
#include "core/global.h"

#include "testdatabase.h"

#include "platform/csvexport.h"
#include "platform/datetime.h"

#include <QObject>
#include <QPushButton>
#include <QString>
#include <QtTest>

#include <memory>

// The base of a test class: its initTestCase calls CreateDatabase, its init
// (after VASTREL_REQUIRE_TEST_SERVER) StartWorker or StartLinks, its cleanup
// StopLinks once the window is gone.
class HistoryWindowFixture : public QObject
{
protected:
    enum class Session
    {
        Closed,
        Opened
    };

    static TDateTime Day(int month, int day) { return EncodeDate(2024, month, day); }
    static TDateTime At(int month, int day, int hour, int minute, int second = 0)
    {
        return Day(month, day) + EncodeTime(hour, minute, second, 0);
    }
    // The moment as MariaDB reads it, "2024-MM-dd HH:mm:ss".
    static QString SqlMoment(int month, int day, int hour, int minute, int second = 0)
    {
        return QString("2024-%1-%2 %3:%4:%5")
            .arg(month, 2, 10, QChar('0'))
            .arg(day, 2, 10, QChar('0'))
            .arg(hour, 2, 10, QChar('0'))
            .arg(minute, 2, 10, QChar('0'))
            .arg(second, 2, 10, QChar('0'));
    }

    // Creates the test's own database when a server is given; HasDatabase
    // tells whether it is there.
    void CreateDatabase()
    {
        const std::optional<TestServer> server = TestServer::FromEnvironment();
        if (!server)
            return;
        QString error;
        QVERIFY2(m_db.Create(*server, &error), qPrintable(error));
        m_params = {server->Host, server->Port, m_db.Name(), server->User, server->Password};
    }
    bool HasDatabase() const { return !m_params.Database.isEmpty(); }

    // Shift 1 from 07:00, the picked date taken as it is.
    static void DefaultCalendar()
    {
        FirstChangeStart = 7;
        DateIncrement = 0;
    }

    // A loads worker on the database, "<prefix>TestWorker".
    void StartWorker(const QString &prefix)
    {
        m_worker = std::make_unique<TDbWorker>(prefix + "TestWorker");
        m_worker->SetParams(m_params);
    }

    // The worker and a connection, "<prefix>TestConnection", with its session
    // opened or not.
    void StartLinks(const QString &prefix, Session session)
    {
        StartWorker(prefix);
        m_connection = std::make_unique<TSQLConnection>(prefix + "TestConnection");
        if (session == Session::Opened)
            m_connection->SessionOpened();
    }

    // The connection, the worker and any CSV file name hook go; the window
    // must be gone before.
    void StopLinks()
    {
        m_connection.reset();
        m_worker.reset();
        SetCsvFileNameHook({});
    }

    // Confirms the picked day as the operator does: "Return" or "Enter" (the
    // keypad's) on the picker, or a click on the window's button of that name.
    static void ConfirmDay(QWidget &form, QWidget &picker, const QString &how)
    {
        if (how == "Return")
            QTest::keyClick(&picker, Qt::Key_Return);
        else if (how == "Enter")
            QTest::keyClick(&picker, Qt::Key_Enter, Qt::KeypadModifier);
        else
            form.findChild<QPushButton *>(how)->click();
    }

    static int RingCount() { return ProgramEventRing().Count(); }
    static QString LastRingText()
    {
        const TEventFIFO &ring = ProgramEventRing();
        return ring.Count() > 0 ? ring.Entry(ring.Count() - 1).Text : QString();
    }

    TestDatabase m_db;
    TDbParams m_params;
    TDateTime m_now = 0;
    std::unique_ptr<TDbWorker> m_worker;
    std::unique_ptr<TSQLConnection> m_connection;
};
