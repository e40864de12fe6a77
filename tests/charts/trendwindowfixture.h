// What the trend windows' tests share on top of the history windows' fixture:
// pu_data's samples, a working directory of the test's own, and a window of
// one of the designs made on first use, with the helpers that load a day and
// tick the timer.
#pragma once

#include "charts/graphdsus.h"
#include "charts/graphhardparams.h"
#include "charts/graphsusplevel.h"
#include "charts/levelgraph.h"
#include "charts/trendwindow.h"
#include "elements/setupmode.h"

#include "historywindowfixture.h"

#include "platform/formatdatetime.h"
#include "platform/formatfloat.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

enum class TrendKind
{
    HardParams,
    SuspLevel,
    Divider
};

Q_DECLARE_METATYPE(TrendKind)

// The base of a test class: its initTestCase calls CreateDatabase, its init
// (after VASTREL_REQUIRE_TEST_SERVER) StartLinks and the samples it wants,
// its cleanup Cleanup.
class TrendWindowFixture : public HistoryWindowFixture
{
protected:
    explicit TrendWindowFixture(TrendKind usual)
        : m_usual(usual)
    {
    }

    // The figures written with a point; the database.
    void CreateDatabase()
    {
        SetDecimalSeparator('.');
        HistoryWindowFixture::CreateDatabase();
    }

    // No samples; the clock at 12:00:10 on 15 May; a worker and an open
    // session; a working directory of the test's own, which holds the pens
    // file (relative to it), the settings and the printout's pictures.
    void StartLinks()
    {
        QVERIFY(m_db.Run("delete from pu_data").isActive());
        DefaultCalendar();
        InteractiveSetupMode = false;
        m_now = At(5, 15, 12, 0, 10);
        m_dir = std::make_unique<QTemporaryDir>();
        m_startDir = QDir::currentPath();
        QDir::setCurrent(m_dir->path());
        TempDir = m_dir->filePath("Temp");
        QDir().mkpath(TempDir);
        TemplateDir = "/templates";
        HistoryWindowFixture::StartLinks("TrendWindow", Session::Opened);
    }

    void Cleanup()
    {
        m_form.reset();
        StopLinks();
        InteractiveSetupMode = false;
        FirstChangeStart = 7;
        QDir::setCurrent(m_startDir);
        m_dir.reset();
    }

    // One process sample; the level columns are always 60, 55, 50, 30, 20.
    void Sample(const QString &moment, const QString &pls, const QString &plsz,
                const QString &voda1)
    {
        QVERIFY(m_db.Run(QString("insert into pu_data (RecMoment, PLS, PLSZ, VODA1, URKS, URNS, "
                                 "URNS2, VODA2, VODA22) values ('%1', %2, %3, %4, 60, 55, 50, 30, "
                                 "20)")
                             .arg(moment, pls, plsz, voda1))
                    .isActive());
    }

    // The process windows' samples. 14 May: ten samples from 07:00 (PLSZ
    // missing at 07:05), one in the last minute of shift 1, one in the last
    // minute of the day. 15 May: a sample a minute from 07:00 to 11:59.
    // 13 May: nothing.
    void ProcessSamples()
    {
        for (int i = 0; i < 10; ++i)
            Sample(SqlMoment(5, 14, 7, i), QString::number(1800 + i), i == 5 ? "NULL" : "1850",
                   "40.5");
        Sample(SqlMoment(5, 14, 18, 59, 30), "1900", "1850", "41");
        Sample(SqlMoment(5, 15, 6, 59, 30), "1910", "1850", "42");
        QStringList rows;
        for (int i = 0; i < 300; ++i)
            rows << QString("('%1', 1850, 1850, 40, 60, 55, 50, 30, 20)")
                        .arg(SqlMoment(5, 15, 7 + i / 60, i % 60));
        QVERIFY(m_db.Run("insert into pu_data (RecMoment, PLS, PLSZ, VODA1, URKS, URNS, URNS2, "
                         "VODA2, VODA22) values " +
                         rows.join(','))
                    .isActive());
    }

    // The flow divider's samples, 14 May around the middle of the day
    // (19:00): 20 % from 18:55, closed at 18:59, 37.5 % at 19:00, 55.4 % at
    // 19:01, then none until 19:10 (too far to bridge), 12 % from there. A
    // sample fills the steps from the one before up to its own time, so a
    // minute's slot shows the next minute's sample.
    void DividerSamples()
    {
        QStringList rows;
        const auto sample = [&rows](int hour, int minute, const char *dsus) {
            rows << QString("('%1', %2)").arg(SqlMoment(5, 14, hour, minute), dsus);
        };
        for (int minute = 55; minute < 59; ++minute)
            sample(18, minute, "20");
        sample(18, 59, "0");
        sample(19, 0, "37.5");
        sample(19, 1, "55.4");
        for (int minute = 10; minute < 15; ++minute)
            sample(19, minute, "12");
        QVERIFY(
            m_db.Run("insert into pu_data (RecMoment, DSUS) values " + rows.join(',')).isActive());
    }

    // The window, made of the kind given at its first use (the test class's
    // usual kind when none is).
    TTrendWindow &Form() { return Form(m_usual); }
    TTrendWindow &Form(TrendKind kind)
    {
        if (!m_form) {
            TTrendWindow::TLinks links;
            links.Worker = m_worker.get();
            links.Connection = m_connection.get();
            links.Binding = m_binding;
            links.Clock = [this] { return m_now; };
            links.ConfigDir = m_dir->filePath("config");
            switch (kind) {
            case TrendKind::HardParams:
                m_form = std::make_unique<TFormGraphHardParams>(links);
                break;
            case TrendKind::SuspLevel:
                m_form = std::make_unique<TFormGraphSuspLevel>(links);
                break;
            case TrendKind::Divider:
                m_form = std::make_unique<TFormGraphDSUS>(links);
                break;
            }
        }
        return *m_form;
    }

    TLevelGraph &Chart(int k) { return *Form().Chart(k); }
    template <typename T>
    T &Child(const char *name)
    {
        T *child = Form().findChild<T *>(name);
        if (!child)
            qFatal("no %s", name);
        return *child;
    }
    QDateEdit &Picker() { return Child<QDateEdit>("DateTimePicker1"); }
    QComboBox &Shift() { return Child<QComboBox>("ComboBoxShift"); }
    void SetPicker(TDateTime day) { Picker().setDate(DateTimeToQDateTime(day).date()); }

    [[nodiscard]] bool WaitLoaded()
    {
        QSignalSpy finished(&Form(), &TTrendWindow::LoadFinished);
        return finished.wait(10000);
    }

    // Enter on the day with the shift (2: both).
    [[nodiscard]] bool Load(TDateTime day, int shiftIndex = 2)
    {
        SetPicker(day);
        Shift().setCurrentIndex(shiftIndex);
        Form().ButReloadClick();
        return WaitLoaded();
    }

    // A tick: "R" for a full reload, "U" for an update (each awaited), "-"
    // for nothing.
    QString Tick()
    {
        Form().TimerUpdateTimer();
        const TTrendWindow::TLoad load = Form().Loading();
        if (load == TTrendWindow::TLoad::None)
            return "-";
        if (!WaitLoaded())
            return "timeout";
        return load == TTrendWindow::TLoad::Reload ? "R" : "U";
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    // Set before the window is made; may stay null.
    TTrendElementBinding *m_binding = nullptr;
    std::unique_ptr<TTrendWindow> m_form;

private:
    TrendKind m_usual;
    QString m_startDir;
};
