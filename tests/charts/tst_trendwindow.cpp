// The trend windows against the private MariaDB server: what the timer loads
// and when, reloads that supersede, fail or find nothing, the production day,
// the periods' slots, the settings files, the set-up mode, the legend pens,
// the printout and the CSV export.
#include "trendwindowfixture.h"

#include "charts/levelgraph.h"
#include "charts/trendcharts.h"
#include "charts/trendloader.h"
#include "elements/arrow.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/csvexport.h"
#include "platform/dialogrecorder.h"
#include "platform/inifile.h"
#include "platform/label.h"
#include "platform/panel.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include <utility>

namespace {

// What the set-up mode asked of the editors.
class TRecordingBinding : public TTrendElementBinding
{
public:
    void BindEditorClick(TTrendWindow &, QWidget &element) override
    {
        Bound << element.objectName() + (InteractiveSetupMode ? "+" : "-");
    }
    // Gives the captions a font of SavedCaptionHeight pixels when set, as an
    // operator's saved font.
    void LoadCaptionFont(QWidget &label) override
    {
        Fonts << label.objectName();
        if (SavedCaptionHeight > 0 && label.objectName().startsWith("LabelLegend"))
            static_cast<TLabel &>(label).Font()->SetHeight(-SavedCaptionHeight);
    }
    void Clear()
    {
        Bound.clear();
        Fonts.clear();
        SavedCaptionHeight = 0;
    }

    QStringList Bound;
    QStringList Fonts;
    int SavedCaptionHeight = 0;
};

// Pixels of the picture within the rectangle that are not white.
int Ink(const QImage &picture, const QRect &rect)
{
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            ink += picture.pixel(x, y) != qRgb(255, 255, 255);
    }
    return ink;
}

// The pixels a text leaves on white in the font.
int Ink(const TFont &font, const QString &text)
{
    TBitmap bitmap(400, 100);
    TCanvas &canvas = *bitmap.Canvas();
    canvas.Font().Assign(font);
    canvas.TextOut(10, 10, text);
    return Ink(bitmap.Image(), bitmap.Image().rect());
}

} // namespace

class TestTrendWindow : public TrendWindowFixture
{
    Q_OBJECT

public:
    TestTrendWindow()
        : TrendWindowFixture(TrendKind::HardParams)
    {
        m_binding = &m_recorder;
    }

private:
    TRecordingBinding m_recorder;

    TPanel &WaitPanel() { return Child<TPanel>("PanelWait"); }

    // Whether series s of chart k holds a sample at the time.
    bool Shown(int k, int s, TDateTime time) { return Chart(k).GetPoint(s, time) >= 0; }

    void WriteFile(const QString &path, const QByteArray &content)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

private Q_SLOTS:
    void initTestCase() { CreateDatabase(); }

    void init()
    {
        VASTREL_REQUIRE_TEST_SERVER(server);
        m_recorder.Clear();
        StartLinks();
        ProcessSamples();
    }

    void cleanup() { Cleanup(); }

    void timerTicks_data()
    {
        QTest::addColumn<TDateTime>("day");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("ticks");
        // Ticks 30 s apart from 12:00:10 on 15 May; a new sample comes at
        // 12:01. An update is due when the last filled step is more than a
        // minute old; a sample bridged from the one before fills up to 10 s
        // before its own time.
        QTest::newRow("the running day: updates between the full reloads")
            << Day(5, 15) << true << "R U U - R U";
        QTest::newRow("a past day: the full reloads only") << Day(5, 14) << true << "R - - - R -";
        QTest::newRow("no connection: nothing") << Day(5, 15) << false << "- - -";
    }

    void timerTicks()
    {
        QFETCH(TDateTime, day);
        QFETCH(bool, connected);
        QFETCH(QString, ticks);
        if (!connected)
            m_connection->Close();
        SetPicker(day);
        QStringList done;
        for (qsizetype i = 0; i < ticks.split(' ').size(); ++i) {
            if (i == 2)
                Sample(SqlMoment(5, 15, 12, 1), "1860", "1850", "40");
            done << Tick();
            m_now += 30 / SecsPerDay;
        }
        QCOMPARE(done.join(' '), ticks);
        if (connected) {
            QCOMPARE(Form().PickedDate(), day);
            QCOMPARE(Shown(0, 0, At(5, 15, 12, 0, 50)), day == Day(5, 15));
        } else {
            QCOMPARE(Form().TickCount(), 0);
        }
    }

    // Each window's first tick, a full reload, comes later by its phase, so
    // the windows' full reloads never start together; the ticks after it
    // are 30 s apart.
    void timersAreStaggered_data()
    {
        QTest::addColumn<TrendKind>("kind");
        QTest::addColumn<int>("firstTick");
        QTest::newRow("process parameters, a period after the start")
            << TrendKind::HardParams << 30000;
        QTest::newRow("levels, 10 s later") << TrendKind::SuspLevel << 40000;
        QTest::newRow("flow divider, 10 s after the levels") << TrendKind::Divider << 50000;
    }

    void timersAreStaggered()
    {
        QFETCH(TrendKind, kind);
        QFETCH(int, firstTick);
        Form(kind);
        auto &timer = Child<QTimer>("TimerUpdate");
        QVERIFY(timer.isActive());
        QCOMPARE(timer.interval(), firstTick);
        QSignalSpy finished(&Form(), &TTrendWindow::LoadFinished);
        Form().TimerUpdateTimer();
        QCOMPARE(Form().Loading(), TTrendWindow::TLoad::Reload);
        QCOMPARE(timer.interval(), 30000);
        QVERIFY(finished.wait(10000));
    }

    void yMaxAfterALoad_data()
    {
        QTest::addColumn<double>("before");
        QTest::addColumn<TDateTime>("day");
        QTest::addColumn<double>("after");
        QTest::newRow("3 raised to 5") << 3.0 << Day(5, 14) << 5.0;
        QTest::newRow("2501 kept") << 2501.0 << Day(5, 14) << 2501.0;
        QTest::newRow("a day without samples leaves 3") << 3.0 << Day(5, 13) << 3.0;
    }

    void yMaxAfterALoad()
    {
        QFETCH(double, before);
        QFETCH(TDateTime, day);
        QFETCH(double, after);
        Chart(0).SetYMin(0);
        Chart(0).SetYMax(before);
        QVERIFY(Load(day));
        QCOMPARE(Chart(0).YMax(), after);
    }

    // A period without samples shows its empty charts and says so in the
    // status line; it is no fault (nothing in the event ring), and a period
    // with samples clears the line.
    void dayWithoutSamples_data()
    {
        QTest::addColumn<int>("shiftIndex");
        QTest::addColumn<TDateTime>("start");
        QTest::addColumn<QString>("status");
        QTest::newRow("both shifts") << 2 << At(5, 13, 7, 0) << "Нет данных за 13.05.2024";
        // The night before 14 May's first sample.
        QTest::newRow("shift 2") << 1 << At(5, 13, 19, 0) << "Нет данных за 13.05.2024, смена 2";
    }

    void dayWithoutSamples()
    {
        QFETCH(int, shiftIndex);
        QFETCH(TDateTime, start);
        QFETCH(QString, status);
        QVERIFY(Load(Day(5, 14)));
        const int ring = RingCount();
        QVERIFY(Load(Day(5, 13), shiftIndex));
        QCOMPARE(Form().PickedDate(), Day(5, 13));
        QCOMPARE(Form().PeriodStart(), start);
        for (int k = 0; k < 2; ++k) {
            for (int slot = 0; slot < Chart(k).IntervalPointCount(); ++slot)
                QVERIFY(!Chart(k).Slot(0, slot)->Present);
        }
        QCOMPARE(Form().StatusText(), status);
        QVERIFY(!Form().findChild<TLabel *>("LabelStatus")->isHidden());
        QCOMPARE(RingCount(), ring);
        QVERIFY(WaitPanel().isHidden());
        QVERIFY(!Form().CurvesIncomplete());

        QVERIFY(Load(Day(5, 14)));
        QCOMPARE(Form().StatusText(), QString());
        QVERIFY(Form().findChild<TLabel *>("LabelStatus")->isHidden());
    }

    // The running day without samples says so until an update brings its
    // first one.
    void firstSampleOfAnEmptyDay()
    {
        m_now = At(5, 13, 12, 0);
        QCOMPARE(Tick(), "R");
        QCOMPARE(Form().StatusText(), "Нет данных за 13.05.2024");
        m_now += 30 / SecsPerDay;
        QCOMPARE(Tick(), "U");
        QCOMPARE(Form().StatusText(), "Нет данных за 13.05.2024");
        Sample(SqlMoment(5, 13, 12, 0, 40), "1860", "1850", "40");
        m_now += 30 / SecsPerDay;
        QCOMPARE(Tick(), "U");
        QVERIFY(Shown(0, 0, At(5, 13, 12, 0, 40)));
        QCOMPARE(Form().StatusText(), QString());
    }

    // ▶ goes no further than the production day that holds now (before the
    // first shift begins the night still belongs to the day before): there,
    // or on a day typed in after it, it is disabled and refused. The timer's
    // tick enables it when the next production day begins.
    void nextDayStopsAtTheProductionDay_data()
    {
        QTest::addColumn<TDateTime>("now");
        QTest::addColumn<TDateTime>("picked");
        // The clock at a tick before the click; 0 for no tick.
        QTest::addColumn<TDateTime>("tick");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<TDateTime>("after");
        QTest::newRow("the day before")
            << At(5, 15, 12, 0) << Day(5, 14) << 0.0 << true << Day(5, 15);
        QTest::newRow("the production day")
            << At(5, 15, 12, 0) << Day(5, 15) << 0.0 << false << Day(5, 15);
        QTest::newRow("a day after it, typed in")
            << At(5, 15, 12, 0) << Day(5, 17) << 0.0 << false << Day(5, 17);
        QTest::newRow("the night before the first shift")
            << At(5, 16, 6, 30) << Day(5, 15) << 0.0 << false << Day(5, 15);
        QTest::newRow("the next production day begins")
            << At(5, 16, 6, 30) << Day(5, 15) << At(5, 16, 7, 0, 30) << true << Day(5, 16);
    }

    void nextDayStopsAtTheProductionDay()
    {
        QFETCH(TDateTime, now);
        QFETCH(TDateTime, picked);
        QFETCH(TDateTime, tick);
        QFETCH(bool, enabled);
        QFETCH(TDateTime, after);
        m_now = now;
        SetPicker(picked);
        const auto &next = *Form().findChild<QPushButton *>("ButNextDay");
        if (tick > 0) {
            QVERIFY(!next.isEnabled());
            m_now = tick;
            QCOMPARE(Tick(), "R");
        }
        QCOMPARE(next.isEnabled(), enabled);
        Form().ButNextDayClick();
        QCOMPARE(Picker().date(), DateTimeToQDateTime(after).date());
        QCOMPARE(Form().Loading() == TTrendWindow::TLoad::Reload, enabled);
        if (enabled) {
            QVERIFY(WaitLoaded());
            QCOMPARE(Form().PickedDate(), after);
        }
        QVERIFY(!next.isEnabled());
    }

    // Shown the first time, the window loads its period at once; later
    // shows load nothing more.
    void firstShowLoads()
    {
        QSignalSpy finished(&Form(), &TTrendWindow::LoadFinished);
        Form().show();
        QVERIFY(finished.wait(10000));
        QCOMPARE(Form().PickedDate(), Day(5, 15));
        Form().hide();
        Form().show();
        QTest::qWait(50);
        QCOMPARE(Form().Loading(), TTrendWindow::TLoad::None);
        QCOMPARE(finished.size(), 1);
    }

    // In the main window's frame every window is shown at start and one of
    // them is put in front: the window behind loads nothing until it is
    // brought forward itself, then at once, and only the first time.
    void loadsWhenBroughtForward()
    {
        QMainWindow main;
        auto *area = new QMdiArea(&main);
        main.setCentralWidget(area);
        main.resize(1000, 700);
        const auto unparent = qScopeGuard([this] { Form().setParent(nullptr); });
        // Added last, the trend window is the last one the frame activates
        // while it shows them.
        QMdiSubWindow *menu = area->addSubWindow(new QWidget, Qt::FramelessWindowHint);
        menu->showMaximized();
        QMdiSubWindow *frame = area->addSubWindow(&Form(), Qt::FramelessWindowHint);
        frame->showMaximized();
        QSignalSpy finished(&Form(), &TTrendWindow::LoadFinished);
        main.show();
        area->setActiveSubWindow(menu);
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QTest::qWait(200);
        QCOMPARE(finished.size(), 0);
        QVERIFY(Form().Statement().isEmpty());

        frame->showMaximized();
        area->setActiveSubWindow(frame);
        frame->raise();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        QCOMPARE(Form().PickedDate(), Day(5, 15));
        area->setActiveSubWindow(menu);
        area->setActiveSubWindow(frame);
        QTest::qWait(100);
        QCOMPARE(finished.size(), 1);
    }

    void comboOutOfRangeLoadsBothShifts()
    {
        SetPicker(Day(5, 14));
        Shift().setCurrentIndex(-1);
        Form().ButReloadClick();
        QCOMPARE(Shift().currentIndex(), 2);
        QVERIFY(WaitLoaded());
        QCOMPARE(Form().PickedShift(), 3);
        QCOMPARE(Form().PeriodStop(), At(5, 15, 6, 59, 59));
    }

    void periodsAndSlots_data()
    {
        QTest::addColumn<int>("shiftIndex");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("slots");
        QTest::addColumn<int>("labelHours");
        // Each period's last minute has a sample (18:59:30, 06:59:30).
        QTest::newRow("shift 1") << 0 << "2024-05-14 07:00:00"
                                 << "2024-05-14 18:59:59" << 720 << 1;
        QTest::newRow("shift 2") << 1 << "2024-05-14 19:00:00"
                                 << "2024-05-15 06:59:59" << 720 << 1;
        QTest::newRow("both shifts") << 2 << "2024-05-14 07:00:00"
                                     << "2024-05-15 06:59:59" << 1440 << 2;
    }

    void periodsAndSlots()
    {
        QFETCH(int, shiftIndex);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(int, slots);
        QFETCH(int, labelHours);
        QVERIFY(Load(Day(5, 14), shiftIndex));
        QCOMPARE(Form().Statement(), "select * from pu_data where RecMoment >= '" + first +
                                         "' and RecMoment <= '" + last + "' order by RecMoment");
        for (int k = 0; k < 2; ++k) {
            QCOMPARE(Chart(k).IntervalPointCount(), slots);
            QCOMPARE(qRound(Chart(k).XLabelStep() * 24), labelHours);
            QVERIFY(Chart(k).Slot(0, slots - 1)->Present);
            // The cursor stands in the middle.
            QCOMPARE(qRound((Chart(k).CursorTime() - Chart(k).StartTime()) * SecsPerDay),
                     slots * 30);
        }
    }

    void newerRequestSupersedes_data()
    {
        QTest::addColumn<bool>("updateOut");
        QTest::newRow("a reload out") << false;
        QTest::newRow("an update out") << true;
    }

    void newerRequestSupersedes()
    {
        QFETCH(bool, updateOut);
        QSignalSpy finished(&Form(), &TTrendWindow::LoadFinished);
        if (updateOut) {
            QVERIFY(Load(Day(5, 15)));
            finished.clear();
            m_now += 120 / SecsPerDay;
            Form().TimerUpdateTimer();
            QCOMPARE(Form().Loading(), TTrendWindow::TLoad::Update);
        } else {
            SetPicker(Day(5, 13));
            Form().ButReloadClick();
        }
        SetPicker(Day(5, 14));
        Form().ButReloadClick();
        QCOMPARE(Form().Loading(), TTrendWindow::TLoad::Reload);
        QVERIFY(finished.wait(10000));
        QTest::qWait(300);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(Form().PickedDate(), Day(5, 14));
        QVERIFY(Shown(0, 0, At(5, 14, 7, 5)));
        QCOMPARE(Form().Loading(), TTrendWindow::TLoad::None);
        QVERIFY(WaitPanel().isHidden());
    }

    void failedLoadKeepsThePicture_data()
    {
        QTest::addColumn<bool>("update");
        QTest::addColumn<bool>("serverGone");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("ringText");
        const QString reload = "Ошибка в TFormGraphHardParams::Reload()";
        const QString update = "Ошибка в TFormGraphHardParams::CheckForUpdates().";
        QTest::newRow("reload, table missing") << false << false << "doesn't exist" << reload;
        QTest::newRow("reload, server gone") << false << true << "не отвечает" << reload;
        QTest::newRow("update, table missing") << true << false << "doesn't exist" << update;
    }

    void failedLoadKeepsThePicture()
    {
        QFETCH(bool, update);
        QFETCH(bool, serverGone);
        QFETCH(QString, reason);
        QFETCH(QString, ringText);
        const TDateTime day = update ? Day(5, 15) : Day(5, 14);
        const TDateTime sample = update ? At(5, 15, 9, 0) : At(5, 14, 7, 5);
        QVERIFY(Load(day));
        const double shown = Chart(0).GetPoint(0, sample);
        QVERIFY(shown > 0);

        TDbParams dead = m_params;
        dead.Port = 1;
        if (serverGone)
            m_worker->SetParams(dead);
        else
            QVERIFY(m_db.Run("rename table pu_data to pu_data_away").isActive());
        const int ring = RingCount();
        if (update) {
            m_now += 120 / SecsPerDay;
            QCOMPARE(Tick(), "U");
        } else {
            QVERIFY(Load(Day(5, 13)));
        }
        QCOMPARE(Form().PickedDate(), day);
        QCOMPARE(Form().PeriodStart(), day + 7.0 / 24);
        QCOMPARE(Chart(0).GetPoint(0, sample), shown);
        QVERIFY2(Form().StatusText().contains(reason), qPrintable(Form().StatusText()));
        if (!update)
            QVERIFY2(Form().StatusText().contains("13.05.2024"), qPrintable(Form().StatusText()));
        QCOMPARE(RingCount(), ring + 1);
        QCOMPARE(LastRingText(), ringText);
        QVERIFY(WaitPanel().isHidden());
        QVERIFY(!Form().findChild<TLabel *>("LabelStatus")->isHidden());

        // The same fault again is not written again; what was asked for is
        // loaded by the next tick once the server answers.
        m_now += 120 / SecsPerDay;
        QCOMPARE(Tick(), update ? "U" : "R");
        QCOMPARE(RingCount(), ring + 1);
        if (serverGone)
            m_worker->SetParams(m_params);
        else
            QVERIFY(m_db.Run("rename table pu_data_away to pu_data").isActive());
        m_now += 120 / SecsPerDay;
        QCOMPARE(Tick(), update ? "U" : "R");
        // The fault is gone; 13 May has no samples.
        QCOMPARE(Form().StatusText(), update ? QString() : "Нет данных за 13.05.2024");
        QCOMPARE(Form().PickedDate(), update ? day : Day(5, 13));
    }

    // Before the first shift begins the night belongs to the day before: the
    // charts start on it, follow its new samples and move on at 07:00.
    void productionDayBeforeTheFirstShift()
    {
        m_now = At(5, 16, 6, 30);
        QCOMPARE(Picker().date(), QDate(2024, 5, 15));
        QCOMPARE(Tick(), "R");
        QCOMPARE(Form().PickedDate(), Day(5, 15));
        QVERIFY(Shown(0, 0, At(5, 15, 9, 0)));
        Sample(SqlMoment(5, 16, 6, 30), "1870", "1850", "40");
        m_now += 30 / SecsPerDay;
        QCOMPARE(Tick(), "U");
        QVERIFY(Shown(0, 0, At(5, 16, 6, 30)));
        m_now = At(5, 16, 7, 0, 30);
        QCOMPARE(Tick(), "R");
        QCOMPARE(Form().PickedDate(), Day(5, 16));
        QCOMPARE(Picker().date(), QDate(2024, 5, 16));
    }

    // The timer's reload does not interrupt the operator's: it comes at the
    // next tick, so the new production day is not lost.
    void rollOverWhileAReloadIsOut()
    {
        m_now = At(5, 16, 6, 59);
        QVERIFY(Load(Day(5, 15)));
        m_now = At(5, 16, 7, 0, 30);
        Form().ButReloadClick();
        Form().TimerUpdateTimer();
        QVERIFY(Form().ReloadRequested());
        QVERIFY(WaitLoaded());
        QCOMPARE(Form().PickedDate(), Day(5, 15));
        QCOMPARE(Tick(), "R");
        QCOMPARE(Form().PickedDate(), Day(5, 16));
    }

    void confirmingADay_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<TDateTime>("day");
        QTest::newRow("Return") << "Return" << Day(5, 14);
        QTest::newRow("Enter") << "Enter" << Day(5, 14);
        // The chart takes the keys that are characters, and lets Enter pass.
        QTest::newRow("Return on a chart") << "Return on a chart" << Day(5, 14);
        QTest::newRow("day before") << "ButPrevDay" << Day(5, 13);
        QTest::newRow("day after") << "ButNextDay" << Day(5, 15);
    }

    void confirmingADay()
    {
        QFETCH(QString, how);
        QFETCH(TDateTime, day);
        Form().resize(1000, 700);
        Form().show();
        QVERIFY(QTest::qWaitForWindowActive(&Form()));
        SetPicker(Day(5, 14));
        Picker().setFocus();
        if (how == "Return on a chart") {
            Chart(1).setFocus();
            QTest::keyClick(&Chart(1), Qt::Key_Return);
        } else
            ConfirmDay(Form(), Picker(), how);
        QCOMPARE(Form().Loading(), TTrendWindow::TLoad::Reload);
        QVERIFY(WaitPanel().isVisible());
        QCOMPARE(WaitPanel().Caption(), "Дождитесь загрузки данных");
        QVERIFY(WaitLoaded());
        QVERIFY(!WaitPanel().isVisible());
        QCOMPARE(Form().PickedDate(), day);
    }

    // The charts share the height below the top panel as ShowAll leaves
    // them, before and after a chart is maximised and shown with the other.
    void chartHeights()
    {
        Form().setWindowFlag(Qt::FramelessWindowHint);
        Form().resize(1000, 700);
        Form().show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form()));
        const int h = (700 - 41 - 20) / 2;
        const auto heights = [this] {
            return QList<int>{Chart(0).isHidden() ? 0 : Chart(0).height(),
                              Chart(1).isHidden() ? 0 : Chart(1).height()};
        };
        QCOMPARE(heights(), (QList<int>{h, 700 - 41 - h}));
        Form().ShowAll();
        QCOMPARE(heights(), (QList<int>{h, 700 - 41 - h}));
        Form().TrendCharts()->InverseZoom(1);
        QCOMPARE(heights(), (QList<int>{0, 700 - 41}));
        Form().resize(1000, 800);
        QTRY_COMPARE(heights(), (QList<int>{0, 800 - 41}));
        Form().TrendCharts()->InverseZoom(1);
        const int h2 = (800 - 41 - 20) / 2;
        QCOMPARE(heights(), (QList<int>{h2, 800 - 41 - h2}));
        // The legend keeps beside the plot (5 pixels right of it), the
        // title spans the chart.
        QCOMPARE(Form().findChild<TArrow *>("ArrowLegend12")->x(), 1000 - 80 + 5);
        QCOMPARE(Form().findChild<TLabel *>("LabelName2")->width(), 1000);
    }

    void scaleSettingsAndPensFiles()
    {
        const QString settings = m_dir->filePath("config/FormGraphHardParams.INI");
        // A right-scale key of a chart without its right scale stays as it is.
        WriteFile(settings, "[LevelGraphPLSLimits]\r\nRightYMin=99\r\n");
        // A pen no legend arrow sets comes from the pens file.
        WriteFile(m_dir->filePath("GraphColors.INI"), "[LevelGraphPLS]\r\npc5=32768\r\npw5=2\r\n");
        QCOMPARE(Form().SettingsPath(), settings);
        QCOMPARE(Chart(0).GetGraphPen(5)->Color(), clGreen);
        QCOMPARE(Chart(0).GetGraphPen(5)->Width(), 2);
        Chart(0).SetYMin(1500);
        Chart(0).SetYMax(2600);
        Chart(0).SetYLabelStep(50);
        Chart(1).SetShowRightScale(true);
        Chart(1).SetRightYMin(5);
        Chart(1).SetRightYMax(7);
        Chart(1).SetRightScaleStep(2);
        m_form.reset();

        const TIniFile ini(settings);
        QCOMPARE(ini.ReadSection("LevelGraphPLSLimits"),
                 (QStringList{"RightYMin", "YMin", "YMax", "YLabelStep"}));
        QCOMPARE(ini.ReadFloat("LevelGraphPLSLimits", "RightYMin", 0), 99.0);
        QCOMPARE(ini.ReadFloat("LevelGraphPLSLimits", "YMax", 0), 2600.0);
        QCOMPARE(ini.ReadSection("LevelGraphKlapanLimits"),
                 (QStringList{"YMin", "YMax", "YLabelStep", "RightYMin", "RightYMax",
                              "RightScaleStep"}));
        const TIniFile pens(m_dir->filePath("GraphColors.INI"));
        QCOMPARE(pens.ReadInteger("LevelGraphPLS", "pc1", 0), clBlue);
        QCOMPARE(pens.ReadInteger("LevelGraphPLS", "pw1", 0), 3);
        QCOMPARE(pens.ReadInteger("LevelGraphPLS", "pc5", 0), clGreen);

        QCOMPARE(Chart(0).YMin(), 1500.0);
        QCOMPARE(Chart(0).YMax(), 2600.0);
        QCOMPARE(Chart(0).YLabelStep(), 50.0);
        QCOMPARE(Chart(1).YMax(), 101.0);
    }

    void setupModeBindsTheElements()
    {
        // The arrows read their saved looks from the window's settings file.
        WriteFile(m_dir->filePath("config/FormGraphHardParams.INI"),
                  "[ArrowLegend12]\r\nColor=32768\r\nArrowWidth=5\r\n");
        auto *arrow = Form().findChild<TArrow *>("ArrowLegend12");
        QCOMPARE(arrow->ConfigName(), Form().SettingsPath());
        QCOMPARE(arrow->Color(), clGreen);
        QCOMPARE(Chart(0).GetGraphPen(1)->Color(), clGreen);

        const QStringList elements = {"LabelLeft",     "LabelTitle",    "LabelName1",
                                      "LabelLegend11", "ArrowLegend11", "LabelLegend12",
                                      "ArrowLegend12", "LabelName2"};
        const QStringList captions = {"LabelLeft",     "LabelTitle",    "LabelName1",
                                      "LabelLegend11", "LabelLegend12", "LabelName2"};
        for (bool on : {true, false}) {
            m_recorder.Clear();
            SwitchInteractiveSetupMode(on, {&Form()});
            QStringList bound;
            for (const QString &element : elements)
                bound << element + (on ? "+" : "-");
            QCOMPARE(m_recorder.Bound, bound);
            QCOMPARE(m_recorder.Fonts, captions);
        }
    }

    // The charts' handler stays and asks the set-up mode at the press, as in
    // the flow divider's window: in it the right button opens the scale
    // dialog, owned by the main window; out of it the press moves the
    // cursor of both charts.
    void rightPressAsksTheSetupMode_data()
    {
        QTest::addColumn<TrendKind>("kind");
        QTest::addColumn<bool>("setupMode");
        QTest::newRow("process parameters, out of the set-up mode")
            << TrendKind::HardParams << false;
        QTest::newRow("process parameters, in the set-up mode") << TrendKind::HardParams << true;
        QTest::newRow("levels, out of the set-up mode") << TrendKind::SuspLevel << false;
        QTest::newRow("levels, in the set-up mode") << TrendKind::SuspLevel << true;
    }

    void rightPressAsksTheSetupMode()
    {
        QFETCH(TrendKind, kind);
        QFETCH(bool, setupMode);
        Form(kind);
        QMainWindow main;
        auto *area = new QMdiArea(&main);
        main.setCentralWidget(area);
        main.resize(1000, 700);
        const auto unparent = qScopeGuard([this] { Form().setParent(nullptr); });
        area->addSubWindow(&Form(), Qt::FramelessWindowHint)->showMaximized();
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QVERIFY(Load(Day(5, 14)));
        const TDateTime before = Chart(0).CursorTime();
        // Switched without the window being told: the press reads it.
        InteractiveSetupMode = setupMode;
        QString dialog;
        QWidget *owner = nullptr;
        QTimer::singleShot(0, this, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                dialog = modal->metaObject()->className();
                owner = modal->parentWidget();
                modal->close();
            }
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        });
        const int x = int(Chart(0).TimeToScreenX(At(5, 14, 10, 0)));
        QTest::mouseClick(&Chart(0), Qt::RightButton, {}, QPoint(x, Chart(0).height() / 2));
        QTest::qWait(50);
        if (setupMode) {
            QCOMPARE(dialog, "TFormEditGraph");
            QCOMPARE(owner, &main);
            QCOMPARE(Chart(0).CursorTime(), before);
        } else {
            QCOMPARE(dialog, QString());
            QVERIFY(qAbs(Chart(0).CursorTime() - At(5, 14, 10, 0)) < 3.0 / 1440);
            QCOMPARE(Chart(1).CursorTime(), Chart(0).CursorTime());
        }
    }

    void legendPensFollowTheArrows_data()
    {
        QTest::addColumn<TrendKind>("kind");
        QTest::addColumn<QString>("recoloured");
        // "chart.series colour/width" for every legend series and the first
        // series of each chart.
        QTest::addColumn<QStringList>("pens");
        QTest::newRow("process parameters")
            << TrendKind::HardParams << QString()
            << QStringList{"0.0 255/3", "0.1 16711680/3", "1.0 255/3"};
        // The valve's curve, without an arrow of its own, is red with the
        // width of the last arrow before it.
        QTest::newRow("process parameters, second arrow green and wide")
            << TrendKind::HardParams << "ArrowLegend12"
            << QStringList{"0.0 255/3", "0.1 32768/5", "1.0 255/5"};
        QTest::newRow("levels") << TrendKind::SuspLevel << QString()
                                << QStringList{"0.0 255/3", "0.1 16711680/3", "0.2 32768/3",
                                               "1.0 255/3", "1.1 16711680/3"};
        QTest::newRow("levels, first valve arrow green and wide")
            << TrendKind::SuspLevel << "ArrowLegend21"
            << QStringList{"0.0 255/3", "0.1 16711680/3", "0.2 32768/3", "1.0 32768/5",
                           "1.1 16711680/3"};
    }

    void legendPensFollowTheArrows()
    {
        QFETCH(TrendKind, kind);
        QFETCH(QString, recoloured);
        QFETCH(QStringList, pens);
        Form(kind);
        if (!recoloured.isEmpty()) {
            auto *arrow = Form().findChild<TArrow *>(recoloured);
            arrow->SetColor(clGreen);
            arrow->SetArrowWidth(5);
            Form().SetLegendPens();
        }
        QStringList shown;
        for (const QString &pen : pens) {
            const int k = pen.at(0).digitValue();
            const int s = pen.at(2).digitValue();
            const TPen *graphPen = Chart(k).GetGraphPen(s);
            shown << QString("%1.%2 %3/%4")
                         .arg(k)
                         .arg(s)
                         .arg(graphPen->Color())
                         .arg(graphPen->Width());
        }
        QCOMPARE(shown, pens);
    }

    // Every window prints its charts of the day loaded, a picture each,
    // into its template: the two-chart windows with the charts' titles and
    // their legends drawn in, the flow divider's without either.
    void printout_data()
    {
        QTest::addColumn<TrendKind>("kind");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("names");
        // The values before the pictures'.
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("pictures");
        // An arrow of the upper chart's legend; empty for none.
        QTest::addColumn<QString>("legendArrow");
        // The pen of the upper chart's only curve, found in its plot, and a
        // colour that is nowhere there; invalid for a chart of several
        // curves, whose other lines share the colours.
        QTest::addColumn<QColor>("pen");
        QTest::addColumn<QColor>("notPen");
        const QStringList twoCharts = {"QRLabelTitle", "QRLabelDate", "LabelName1",
                                       "LabelName2",   "pic1.BMP",    "pic2.BMP"};
        QTest::newRow("process parameters")
            << TrendKind::HardParams << "/templates/PrintWeb2.html" << twoCharts
            << QStringList{"Графики параметров процесса обогащения в тяжелых средах", "14.05.2024",
                           "Плотность суспензии, кг/м3",
                           "Положение  клапана разбавления суспензии, %"}
            << QStringList{"HP_pic0.bmp", "HP_pic1.bmp"} << "ArrowLegend12" << QColor() << QColor();
        QTest::newRow("levels") << TrendKind::SuspLevel << "/templates/PrintWeb2.html" << twoCharts
                                << QStringList{"Графики изменения уровней в сборниках суспензии",
                                               "14.05.2024", "Уровни в сборниках суспензии, %",
                                               "Положение  клапана регулятора уровня, %"}
                                << QStringList{"SL_pic0.bmp", "SL_pic1.bmp"} << "ArrowLegend13"
                                << QColor() << QColor();
        // The divider's curve has a blue pen of its own, not the red one the
        // process windows' first curves start with.
        QTest::newRow("flow divider")
            << TrendKind::Divider << "/templates/PrintWeb1.html"
            << QStringList{"QRLabelTitle", "QRLabelDate", "pic1.BMP"}
            << QStringList{"График работы делителя потока суспензии", "14.05.2024"}
            << QStringList{"DIV_pic0.bmp"} << QString() << QColor(Qt::blue) << QColor(Qt::red);
    }

    void printout()
    {
        QFETCH(TrendKind, kind);
        QFETCH(QString, page);
        QFETCH(QStringList, names);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, pictures);
        QFETCH(QString, legendArrow);
        QFETCH(QColor, pen);
        QFETCH(QColor, notPen);
        // 14 May holds the divider's samples beside the process ones.
        DividerSamples();
        Form(kind).resize(1100, 700);
        QVERIFY(Load(Day(5, 14)));
        // Picked but not loaded: the page is of 14 May.
        SetPicker(Day(5, 13));
        QString path;
        QStringList filled;
        QStringList values;
        QVERIFY(Form().Print(
            [&](const QString &templatePath, const QStringList *n, const QStringList *v) {
                path = templatePath;
                filled = *n;
                values = *v;
                return true;
            }));
        QCOMPARE(path, page);
        QCOMPARE(filled, names);
        QStringList files;
        for (const QString &picture : pictures)
            files << TempDir + "/" + picture;
        QCOMPARE(values, texts + files);
        QCOMPARE(QDir(TempDir).entryList(QDir::Files), pictures);
        for (const QString &file : std::as_const(files))
            QCOMPARE(QImage(file).size(), QSize(1000, 500));

        // The plot: left of the chart's margin, which it keeps in the
        // picture.
        const QImage upper(files.at(0));
        if (pen.isValid()) {
            int drawn = 0;
            int foreign = 0;
            for (int y = 0; y < upper.height(); ++y) {
                for (int x = 0; x < 1000 - Chart(0).GraphSubWidth(); ++x) {
                    const QRgb pixel = upper.pixel(x, y);
                    drawn += pixel == pen.rgb();
                    foreign += pixel == notPen.rgb();
                }
            }
            QVERIFY(drawn > 0);
            QCOMPARE(foreign, 0);
        }
        // The legend is drawn into the picture where it stands on the chart,
        // measured from the right edge.
        if (!legendArrow.isEmpty()) {
            const auto &arrow = Child<TArrow>(qPrintable(legendArrow));
            const QPoint middle(1000 - Chart(0).width() + arrow.x() + arrow.width() / 2,
                                arrow.y() + arrow.height() / 2);
            QCOMPARE(upper.pixelColor(middle), ColorToQColor(arrow.Color()));
        }
    }

    // Every legend caption fits whole beside the plot: on the screen in its
    // label, which lies right of the plot's frame inside the chart, and in
    // the printed picture, where it keeps that place measured from the
    // picture's right edge (the picture keeps the chart's margins). A
    // caption font the operator made too big is drawn smaller.
    void legendFitsBesideThePlot_data()
    {
        QTest::addColumn<TrendKind>("kind");
        QTest::addColumn<int>("width");
        // The pixels of the operator's font, "saved" (read in the set-up
        // mode) or "chosen" (changed as the font dialog does); 0 for the
        // window's own.
        QTest::addColumn<int>("fontPixels");
        QTest::addColumn<QString>("how");
        QTest::newRow("process parameters") << TrendKind::HardParams << 1000 << 0 << QString();
        QTest::newRow("process parameters, a wide screen")
            << TrendKind::HardParams << 1920 << 0 << QString();
        QTest::newRow("levels") << TrendKind::SuspLevel << 1000 << 0 << QString();
        QTest::newRow("levels, a wide screen") << TrendKind::SuspLevel << 1920 << 0 << QString();
        QTest::newRow("levels, a saved 20-pixel font")
            << TrendKind::SuspLevel << 1920 << 20 << "saved";
        QTest::newRow("process parameters, a 20-pixel font chosen")
            << TrendKind::HardParams << 1000 << 20 << "chosen";
    }

    void legendFitsBesideThePlot()
    {
        QFETCH(TrendKind, kind);
        QFETCH(int, width);
        QFETCH(int, fontPixels);
        QFETCH(QString, how);
        m_recorder.SavedCaptionHeight = how == "saved" ? fontPixels : 0;
        Form(kind).setWindowFlag(Qt::FramelessWindowHint);
        Form().resize(width, 700);
        // Shown, the window loads its day; it prints once that is in.
        QSignalSpy finished(&Form(), &TTrendWindow::LoadFinished);
        Form().show();
        QVERIFY(finished.wait(10000));
        QList<TLabel *> labels;
        for (TLabel *label : Form().findChildren<TLabel *>()) {
            if (label->objectName().startsWith("LabelLegend"))
                labels << label;
        }
        QCOMPARE(labels.size(), kind == TrendKind::HardParams ? 2 : 5);
        if (how == "chosen") {
            for (TLabel *label : labels)
                label->Font()->SetHeight(-fontPixels);
            QTest::qWait(0);
        }
        QStringList pictures;
        QVERIFY(Form().Print([&](const QString &, const QStringList *n, const QStringList *v) {
            for (qsizetype i = 0; i < n->size(); ++i) {
                if (n->at(i).startsWith("pic"))
                    pictures << v->at(i);
            }
            return true;
        }));
        QCOMPARE(pictures.size(), 2);
        for (const TLabel *label : std::as_const(labels)) {
            const QByteArray nameText = label->objectName().toUtf8();
            const char *name = nameText.constData();
            const auto *chart = qobject_cast<const TLevelGraph *>(label->parentWidget());
            QVERIFY2(chart, name);
            const QString text = label->ShownText();
            const QFontMetrics metrics(label->Font()->ToQFont());
            if (fontPixels > 0)
                QVERIFY2(-label->Font()->Height() < fontPixels, name);
            // On the screen.
            QVERIFY2(label->x() > chart->width() - chart->GraphSubWidth(), name);
            QVERIFY2(chart->rect().contains(label->geometry()), name);
            QVERIFY2(metrics.horizontalAdvance(text) <= label->width(), name);
            QVERIFY2(metrics.height() <= label->height(), name);
            // In the printed picture: all of the caption's ink inside its
            // place, none of it cut off.
            const QImage picture(pictures.at(chart == &Chart(0) ? 0 : 1));
            const QRect place = label->geometry().translated(1000 - chart->width(), 0);
            QVERIFY2(place.left() > 1000 - chart->GraphSubWidth(), name);
            QVERIFY2(picture.rect().contains(place), name);
            const int ink = Ink(*label->Font(), text);
            QVERIFY2(ink > 0, name);
            QCOMPARE(Ink(picture, place), ink);
        }
    }

    void csvOfTheShownPeriod()
    {
        QVERIFY(Load(Day(5, 14)));
        QString offered;
        SetCsvFileNameHook([&](QWidget *, const QString &suggested) {
            offered = suggested;
            return m_dir->filePath("data.csv");
        });
        QSignalSpy finished(&Form(), &TTrendWindow::CsvFinished);
        Form().findChild<QAction *>("CmdSaveCsv")->trigger();
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.at(0).at(0).toString(), QString());
        QCOMPARE(offered, "Параметры процесса обогащения в тяжелых средах 2024-05-14.csv");
        QString expected = "Время;Плотность суспензии, кг/м3: Текущая (PLS);"
                           "Плотность суспензии, кг/м3: Заданная (PLSZ);"
                           "Положение клапана разбавления суспензии, % (VODA1)\r\n";
        for (int i = 0; i < 10; ++i)
            expected += QString("14.05.2024 07:0%1:00;%2;%3;40,5\r\n")
                            .arg(i)
                            .arg(1800 + i)
                            .arg(i == 5 ? "" : "1850");
        expected += "14.05.2024 18:59:30;1900;1850;41\r\n15.05.2024 06:59:30;1910;1850;42\r\n";
        QFile file(m_dir->filePath("data.csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF") + expected.toUtf8());
    }

    // Another day arrives while the file dialog is open: the file holds the
    // samples of the day its offered name gives.
    void csvOfTheNamedPeriod()
    {
        QVERIFY(Load(Day(5, 14)));
        QString offered;
        bool loaded = false;
        SetCsvFileNameHook([&](QWidget *, const QString &suggested) {
            offered = suggested;
            loaded = Load(Day(5, 15));
            return m_dir->filePath("data.csv");
        });
        QSignalSpy finished(&Form(), &TTrendWindow::CsvFinished);
        Form().findChild<QAction *>("CmdSaveCsv")->trigger();
        QVERIFY(finished.wait(10000));
        QVERIFY(loaded);
        QCOMPARE(Form().PickedDate(), Day(5, 15));
        QCOMPARE(offered, "Параметры процесса обогащения в тяжелых средах 2024-05-14.csv");
        QFile file(m_dir->filePath("data.csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.contains("\r\n14.05.2024 07:00:00;1800;1850;40,5\r\n"));
        QVERIFY(text.endsWith("\r\n15.05.2024 06:59:30;1910;1850;42\r\n"));
    }

    // The print asked for while a reload is out, its rows half in the
    // charts under the new date: a message, no picture, no page.
    void printWhileALoadIsOut()
    {
        Form().resize(1100, 700);
        QVERIFY(Load(Day(5, 14)));
        int pages = 0;
        QStringList values;
        const TTrendWindow::TFillTemplate fill = [&](const QString &, const QStringList *,
                                                     const QStringList *v) {
            ++pages;
            values = *v;
            return true;
        };
        DialogRecorder recorder;
        bool printed = true;
        TDateTime shown = 0;
        QObject context;
        connect(Form().findChild<TTrendLoader *>("ChartsLoader"), &TTrendLoader::Rows, &context,
                [&] {
                    shown = Form().PickedDate();
                    printed = Form().Print(fill);
                });
        SetPicker(Day(5, 15));
        Form().ButReloadClick();
        QVERIFY(!Form().Print(fill));
        QVERIFY(WaitLoaded());
        QCOMPARE(shown, Day(5, 15));
        QVERIFY(!printed);
        QCOMPARE(pages, 0);
        QVERIFY(!QFileInfo::exists(TempDir + "/HP_pic0.bmp"));
        // Before the rows, and with every batch of them.
        QVERIFY(recorder.Messages().size() >= 2);
        for (const DialogRecorder::Message &message : recorder.Messages()) {
            QCOMPARE(message.Text, "Графики за 15.05.2024 ещё загружаются.\n"
                                   "Напечатайте их, когда загрузка закончится.");
            QCOMPARE(message.Icon, mtWarning);
        }

        QVERIFY(Form().Print(fill));
        QCOMPARE(pages, 1);
        QCOMPARE(values.at(1), "15.05.2024");
    }

    // A reload superseded after its first rows are in the charts, and the
    // reload that superseded it fails: the status line says that the curves
    // shown are incomplete, and they are not printed, until a reload ends
    // well.
    void supersededCurvesAreMarked()
    {
        Form().resize(1100, 700);
        bool superseded = false;
        QObject context;
        connect(Form().findChild<TTrendLoader *>("ChartsLoader"), &TTrendLoader::Rows, &context,
                [&] {
                    if (std::exchange(superseded, true))
                        return;
                    QVERIFY(m_db.Run("rename table pu_data to pu_data_away").isActive());
                    SetPicker(Day(5, 15));
                    Form().ButReloadClick();
                });
        QSignalSpy finished(&Form(), &TTrendWindow::LoadFinished);
        QVERIFY(Load(Day(5, 14)));
        QVERIFY(m_db.Run("rename table pu_data_away to pu_data").isActive());
        QVERIFY(superseded);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(Form().PickedDate(), Day(5, 14));
        QVERIFY(Shown(0, 0, At(5, 14, 7, 5)));
        QVERIFY(Form().CurvesIncomplete());
        QVERIFY2(Form().StatusText().startsWith("Графики за 15.05.2024 не загружены: ") &&
                     Form().StatusText().endsWith("; на экране неполные графики за 14.05.2024"),
                 qPrintable(Form().StatusText()));

        DialogRecorder recorder;
        int pages = 0;
        QVERIFY(!Form().Print([&](const QString &, const QStringList *, const QStringList *) {
            ++pages;
            return true;
        }));
        QCOMPARE(pages, 0);
        QCOMPARE(recorder.Messages().size(), 1);
        QCOMPARE(recorder.Messages().at(0).Text, "Графики за 14.05.2024 загружены не полностью.\n"
                                                 "Напечатайте их после новой загрузки.");

        QVERIFY(Load(Day(5, 14)));
        QVERIFY(!Form().CurvesIncomplete());
        QCOMPARE(Form().StatusText(), QString());
    }
};

QTEST_MAIN(TestTrendWindow)
#include "tst_trendwindow.moc"
