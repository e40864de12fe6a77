// The point windows of the trend windows: which curve each field reads, what
// a slot shows (its lowest sample, a blank without data, 0 as a number), the
// stepping of the cursor within the period, the frames in the curves' pens,
// and the window's life beside its trend window: made on the first popup
// command, shown again by the next, hidden once another child window is
// brought up.
#include "charts/graphhardparams.h"
#include "charts/graphsusplevel.h"
#include "charts/graphsusplevelpoint.h"
#include "charts/hardparamspoint.h"
#include "charts/levelgraph.h"
#include "charts/pointwindow.h"
#include "core/connection.h"
#include "core/dbworker.h"
#include "elements/outfield.h"

#include "platform/formatdatetime.h"
#include "platform/formatfloat.h"
#include "platform/label.h"
#include "platform/pen.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

enum class Kind
{
    HardParams,
    SuspLevel
};

// Shift 1 of 14 May 2024: 07:00:00 to 19:00:00, 720 slots of a minute.
const TDateTime Start = EncodeDate(2024, 5, 14) + EncodeTime(7, 0, 0, 0);
const TDateTime Stop =
    TTrendWindow::ChartStopTime(Start, EncodeDate(2024, 5, 14) + EncodeTime(18, 59, 59, 0));
constexpr TDateTime Minute = 60 / SecsPerDay;
constexpr int SlotCount = 720;

TDateTime SlotTime(int slot, int second = 0)
{
    return Start + slot * Minute + second / SecsPerDay;
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestPointWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_startDir;
    std::unique_ptr<TDbWorker> m_worker;
    std::unique_ptr<TSQLConnection> m_connection;
    // The main window and the child window it shows.
    std::unique_ptr<QWidget> m_main;
    QWidget *m_other = nullptr;
    QWidget *m_active = nullptr;
    TTrendWindow *m_trend = nullptr;
    TPointWindowLink *m_link = nullptr;

    // A trend window of the main window, never connected, its charts set to
    // the shift as a reload sets them, its point window attached.
    TTrendWindow &Trend(Kind kind)
    {
        TTrendWindow::TLinks links;
        links.Worker = m_worker.get();
        links.Connection = m_connection.get();
        links.ConfigDir = m_dir->filePath("config");
        const TActiveChild active = [this] { return m_active; };
        if (kind == Kind::HardParams) {
            m_trend = new TFormGraphHardParams(links, m_main.get());
            m_link = TFormHardParamsPoint::Attach(*m_trend, m_main.get(), active);
        } else {
            m_trend = new TFormGraphSuspLevel(links, m_main.get());
            m_link = TFormSuspLevelPoint::Attach(*m_trend, m_main.get(), active);
        }
        for (int k = 0; k < m_trend->ChartCount(); ++k) {
            TLevelGraph *chart = m_trend->Chart(k);
            chart->SetNewIntervalAccepted(false);
            chart->SetNewStartTime(Start);
            chart->SetNewStopTime(Stop);
            chart->SetNewCursorTime((Start + Stop) / 2);
            chart->SetNewIntervalAccepted(true);
            chart->ResetData();
            chart->CalcRegion();
        }
        m_active = m_trend;
        return *m_trend;
    }

    // The popup command of the trend window.
    TPointWindow &Popup()
    {
        m_trend->CmdShowSatelliteClick();
        return *m_link->Window();
    }

    static QString Shown(const TPointWindow &window, const QString &field)
    {
        return window.findChild<TOutField *>(field)->Caption();
    }

    static QTimer &Timer1(TPointWindow &window) { return *window.findChild<QTimer *>("Timer1"); }

    void SetCursor(TDateTime time)
    {
        for (int k = 0; k < m_trend->ChartCount(); ++k)
            m_trend->Chart(k)->SetCursorTime(time);
    }

private Q_SLOTS:
    void initTestCase() { SetDecimalSeparator('.'); }

    void init()
    {
        // The charts' pens file is relative to the working directory.
        m_dir = std::make_unique<QTemporaryDir>();
        m_startDir = QDir::currentPath();
        QDir::setCurrent(m_dir->path());
        m_worker = std::make_unique<TDbWorker>("PointWindowTestWorker");
        m_connection = std::make_unique<TSQLConnection>("PointWindowTestConnection");
        m_main = std::make_unique<QWidget>();
        m_main->resize(1000, 700);
        m_other = new QWidget(m_main.get());
        m_main->show();
    }

    void cleanup()
    {
        m_main.reset();
        m_trend = nullptr;
        m_link = nullptr;
        m_active = nullptr;
        m_connection.reset();
        m_worker.reset();
        QDir::setCurrent(m_startDir);
        m_dir.reset();
    }

    void rowsReadTheirCurves_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("label");
        QTest::addColumn<TColor>("frame");
        QTest::addColumn<int>("chart");
        QTest::addColumn<int>("series");
        // Every series of the window holds its own value at the cursor:
        // 1000 × chart + 100 × series + 12.5.
        QTest::addColumn<QString>("shown");
        const auto row = [](const char *tag, Kind kind, const char *field, const char *label,
                            TColor frame, int chart, int series, const char *shown) {
            QTest::newRow(tag) << kind << QString(field) << QString(label) << frame << chart
                               << series << QString(shown);
        };
        row("density", Kind::HardParams, "OutFieldVAL10",
            "Текущая плотность суспензии, кг/м3:", clRed, 0, 0, "12.5");
        row("density set-point", Kind::HardParams, "OutFieldVAL11",
            "Заданная плотность суспензии, кг/м3:", clBlue, 0, 1, "112.5");
        row("dilution valve", Kind::HardParams, "OutFieldVAL20",
            "Положение клапана разбавления, %:", clBlue, 1, 0, "1 012.5");
        row("level КС", Kind::SuspLevel, "OutFieldVAL10", "Уровень КС,%:", clRed, 0, 0, "12.5");
        row("level НС", Kind::SuspLevel, "OutFieldVAL11", "Уровень НС, %:", clBlue, 0, 1, "112.5");
        row("level НС2", Kind::SuspLevel, "OutFieldVAL12", "Текущий уровень НС2, %:", clGreen, 0, 2,
            "212.5");
        row("valve НС", Kind::SuspLevel, "OutFieldVAL20", "Положение клапана НС, %:", clBlue, 1, 0,
            "1 012.5");
        row("valve НС2", Kind::SuspLevel, "OutFieldVAL21", "Положение клапана НС2, %:", clBlue, 1,
            1, "1 112.5");
    }

    void rowsReadTheirCurves()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, field);
        QFETCH(QString, label);
        QFETCH(TColor, frame);
        QFETCH(int, chart);
        QFETCH(int, series);
        QFETCH(QString, shown);
        TTrendWindow &trend = Trend(kind);
        const TDateTime cursor = trend.Chart(0)->CursorTime();
        for (int k = 0; k < trend.ChartCount(); ++k)
            for (int s = 0; s < trend.Chart(k)->GraphCount(); ++s)
                trend.Chart(k)->AddPoint(s, cursor, 1000 * k + 100 * s + 12.5, false);

        // Built, not yet shown: the frames of the layout.
        std::unique_ptr<TPointWindow> window;
        if (kind == Kind::HardParams)
            window = std::make_unique<TFormHardParamsPoint>(trend, [this] { return m_active; });
        else
            window = std::make_unique<TFormSuspLevelPoint>(trend, [this] { return m_active; });
        auto *value = window->findChild<TOutField *>(field);
        QVERIFY(value);
        QCOMPARE(
            window->findChild<TLabel *>(QString(field).replace("OutField", "Label"))->Caption(),
            label);
        QCOMPARE(value->Pen()->Color(), frame);
        QCOMPARE(value->Pen()->Width(), TPointWindow::FrameWidth);
        QCOMPARE(value->size(), QSize(TPointWindow::FieldWidth, TPointWindow::FieldHeight));

        window->Refresh();
        QCOMPARE(value->Caption(), shown);
        // The frame takes the curve's pen, and follows it when it changes.
        TPen &pen = *trend.Chart(chart)->GetGraphPen(series);
        QVERIFY(value->Pen()->SameAs(pen));
        pen.SetColor(clFuchsia);
        pen.SetWidth(5);
        pen.SetStyle(psDash);
        window->Refresh();
        QVERIFY(value->Pen()->SameAs(pen));
        QCOMPARE(value->Pen()->Color(), clFuchsia);
    }

    void shownValue_data()
    {
        QTest::addColumn<QList<double>>("samples");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no sample: blank") << QList<double>{} << "";
        QTest::newRow("a closed valve: 0.0") << QList<double>{0} << "0.0";
        QTest::newRow("-1 is a value, not a gap") << QList<double>{-1} << "-1.0";
        QTest::newRow("a spread: its lowest") << QList<double>{42.5, 17.25, 80} << "17.3";
        QTest::newRow("a spread down to 0: 0.0") << QList<double>{35, 0, 12} << "0.0";
        QTest::newRow("tenths rounded") << QList<double>{99.96} << "100.0";
        QTest::newRow("thousands grouped") << QList<double>{1952} << "1 952.0";
    }

    // The dilution valve's field at a cursor in the middle of its slot.
    void shownValue()
    {
        QFETCH(QList<double>, samples);
        QFETCH(QString, shown);
        TTrendWindow &trend = Trend(Kind::HardParams);
        SetCursor(SlotTime(300, 30));
        // Samples at the slot's start, middle and last second.
        const int seconds[] = {0, 30, 59};
        for (qsizetype i = 0; i < samples.size(); ++i)
            trend.Chart(1)->AddPoint(0, SlotTime(300, seconds[i]), samples[i], false);
        // The slots either side hold another value.
        trend.Chart(1)->AddPoint(0, SlotTime(299), 55, false);
        trend.Chart(1)->AddPoint(0, SlotTime(301), 55, false);

        TPointWindow &window = Popup();
        QCOMPARE(Shown(window, "OutFieldVAL20"), shown);
        QCOMPARE(Shown(window, "OutFieldDateTime"), "14.05.2024 12:00:30");
    }

    void stepping_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<int>("to");
        QTest::newRow("back at the start: nothing") << Kind::HardParams << 0 << "<" << 0;
        QTest::newRow("back onto the start, then nothing") << Kind::HardParams << 2 << "<<<" << 0;
        QTest::newRow("forth from the start, slot by slot")
            << Kind::HardParams << 0 << ">>>>>>>" << 7;
        QTest::newRow("forth onto the stop, then nothing")
            << Kind::HardParams << SlotCount - 1 << ">>" << SlotCount;
        QTest::newRow("back from the stop")
            << Kind::HardParams << SlotCount << "<" << SlotCount - 1;
        QTest::newRow("forth and back") << Kind::HardParams << 360 << ">><" << 361;
        QTest::newRow("levels: forth onto the stop")
            << Kind::SuspLevel << SlotCount - 2 << ">>>" << SlotCount;
        QTest::newRow("levels: back to the start") << Kind::SuspLevel << 3 << "<<<<" << 0;
    }

    // Slot i holds i in the upper chart's first curve and 1000 + i in the
    // lower one's; the fields show the slot under the line.
    void stepping()
    {
        QFETCH(Kind, kind);
        QFETCH(int, from);
        QFETCH(QString, clicks);
        QFETCH(int, to);
        TTrendWindow &trend = Trend(kind);
        for (int i = 0; i < SlotCount; ++i) {
            trend.Chart(0)->AddPoint(0, SlotTime(i), i, false);
            trend.Chart(1)->AddPoint(0, SlotTime(i), 1000 + i, false);
        }
        SetCursor(SlotTime(from));
        TPointWindow &window = Popup();
        auto *left = window.findChild<QToolButton *>("ButGoLeft");
        auto *right = window.findChild<QToolButton *>("ButGoRight");
        QCOMPARE(left->toolTip(), "На минуту назад");
        QCOMPARE(right->toolTip(), "На минуту вперед");

        for (QChar click : clicks)
            QTest::mouseClick(click == '<' ? left : right, Qt::LeftButton);

        const TDateTime cursor = SlotTime(to);
        for (int k = 0; k < trend.ChartCount(); ++k)
            QCOMPARE(FormatDateTime("dd.mm.yyyy hh:nn:ss.zzz", trend.Chart(k)->CursorTime()),
                     FormatDateTime("dd.mm.yyyy hh:nn:ss.zzz", cursor));
        QCOMPARE(Shown(window, "OutFieldDateTime"), FormatDateTime("dd.mm.yyyy hh:nn:ss", cursor));
        // The stop's slot lies past the last one in use: blanks.
        const bool atStop = to == SlotCount;
        QCOMPARE(Shown(window, "OutFieldVAL10"),
                 atStop ? QString() : FormatFloat("# ### ##0.0", to));
        QCOMPARE(Shown(window, "OutFieldVAL20"),
                 atStop ? QString() : FormatFloat("# ### ##0.0", 1000 + to));
    }

    void lifecycle_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QString>("name");
        QTest::newRow("process parameters")
            << Kind::HardParams << QSize(375, 163) << "FormHardParamsPoint";
        QTest::newRow("levels") << Kind::SuspLevel << QSize(306, 184) << "FormSuspLevelPoint";
    }

    // Made on the first popup command, a tool window of the main window;
    // closed, it is only hidden; the next command shows the same window;
    // it goes with its trend window.
    void lifecycle()
    {
        QFETCH(Kind, kind);
        QFETCH(QSize, client);
        QFETCH(QString, name);
        Trend(kind);
        QVERIFY(!m_link->Window());

        TPointWindow &window = Popup();
        QVERIFY(window.isVisible());
        QCOMPARE(window.objectName(), name);
        QCOMPARE(window.windowTitle(), "Текущая точка графика");
        QCOMPARE(window.size(), client);
        QCOMPARE(window.parentWidget(), m_main.get());
        QCOMPARE(window.windowType(), Qt::Tool);
        QCOMPARE(window.Owner(), m_trend);

        QVERIFY(window.close());
        QVERIFY(!window.isVisible());
        QCOMPARE(&Popup(), &window);
        QVERIFY(window.isVisible());
        QCOMPARE(m_main->findChildren<TPointWindow *>().size(), 1);

        const QPointer<TPointWindow> gone = &window;
        delete m_trend;
        m_trend = nullptr;
        QVERIFY(gone.isNull());
    }

    // While the trend window is the active child the timer refreshes the
    // values; once another child window is brought up the next tick hides
    // the window, and only the popup command shows it again.
    void followsTheActiveChild()
    {
        TTrendWindow &trend = Trend(Kind::HardParams);
        TPointWindow &window = Popup();
        QTimer &timer = Timer1(window);
        QCOMPARE(timer.interval(), 100);
        QVERIFY(timer.isActive());

        QCOMPARE(Shown(window, "OutFieldVAL10"), "");
        trend.Chart(0)->AddPoint(0, trend.Chart(0)->CursorTime(), 1900, false);
        QTRY_COMPARE(Shown(window, "OutFieldVAL10"), "1 900.0");

        QSignalSpy ticks(&timer, &QTimer::timeout);
        m_active = m_other;
        QTRY_VERIFY(!window.isVisible());
        QCOMPARE(ticks.size(), 1);
        QVERIFY(!timer.isActive());

        m_active = m_trend;
        QTest::qWait(350);
        QVERIFY(!window.isVisible());

        QCOMPARE(&Popup(), &window);
        QVERIFY(window.isVisible());
        QVERIFY(timer.isActive());
    }
};

QTEST_MAIN(TestPointWindow)
#include "tst_pointwindow.moc"
