// What the trend windows do around their charts: scale settings in the
// window's INI file, the cursor shared by the charts, the maximise buttons
// and the arrangement of the window.
#include "charts/trendcharts.h"

#include "charts/levelgraph.h"
#include "core/eventlog.h"
#include "platform/inifile.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// A two-chart trend window as the trend windows build theirs: a 41-pixel top
// panel and two charts with time labels, the upper one 100 pixels high.
class TFormGraphFixture : public QWidget
{
    Q_OBJECT

public:
    // Sizes the window and its children before TTrendCharts is made, so the arrangement it starts
    // from is the 41-pixel top panel, the 100-pixel upper chart and the lower chart below it.
    TFormGraphFixture()
    {
        // The outer height is then the height.
        setWindowFlag(Qt::FramelessWindowHint);
        resize(600, 400);
        top->resize(600, 41);
        upper->setObjectName(QStringLiteral("LevelGraphPLS"));
        lower->setObjectName(QStringLiteral("LevelGraphKlapan"));
        for (TLevelGraph *chart : {upper, lower}) {
            chart->resize(600, 100);
            chart->SetShowScaleX(true);
            chart->SetGraphSubHeight(10);
        }
        charts = new TTrendCharts(this, top, upper, lower);
    }

    // Members initialise in declaration order before the constructor body runs, so top, upper and
    // lower exist when the body resizes them; charts stays null until the body builds it.
    QWidget *top = new QWidget(this);
    TLevelGraph *upper = new TLevelGraph(this);
    TLevelGraph *lower = new TLevelGraph(this);
    TTrendCharts *charts = nullptr;
};

namespace {

// What the operator sees of a chart; the place only while it is shown.
struct ChartState
{
    bool shown = false;
    bool scaleX = false;
    int subHeight = 0;
    QRect rect;

    // Defaulted comparison of all four fields lets QCOMPARE check a whole chart state at once;
    // rect stays empty for hidden charts, so their old geometry never counts.
    bool operator==(const ChartState &) const = default;
};

ChartState Shown(bool scaleX, int subHeight, QRect rect)
{
    return {true, scaleX, subHeight, rect};
}

ChartState Hidden(bool scaleX, int subHeight)
{
    return {false, scaleX, subHeight, {}};
}

ChartState StateOf(const TLevelGraph &chart)
{
    const bool shown = !chart.isHidden();
    // The place is read only for a shown chart, which matches how Shown and Hidden build the
    // expected states.
    return {shown, chart.ShowScaleX(), chart.GraphSubHeight(), shown ? chart.geometry() : QRect()};
}

// QCOMPARE finds this QTest::toString overload and prints both sides when two ChartState values
// differ.
char *toString(const ChartState &state)
{
    return QTest::toString(QStringLiteral("%1 scaleX=%2 sub=%3 (%4,%5 %6x%7)")
                               .arg(state.shown ? "shown" : "hidden")
                               .arg(state.scaleX)
                               .arg(state.subHeight)
                               .arg(state.rect.x())
                               .arg(state.rect.y())
                               .arg(state.rect.width())
                               .arg(state.rect.height()));
}

// A step of a click sequence that is no chart index: the main window's
// show-all.
constexpr int ByMainWindow = 1000;

// Each step is either a maximise click on that chart index or, for ByMainWindow, the main window's
// show-all; the steps run in order.
void Run(TFormGraphFixture &window, const QList<int> &steps)
{
    for (int step : steps) {
        if (step == ByMainWindow)
            window.charts->ShowAll();
        else
            window.charts->InverseZoom(step);
    }
}

// In the 600 x 400 fixture.
const ChartState UpperAtStart = Shown(true, 10, {0, 41, 600, 100});
// The lower chart fills the space below the upper one: 41 + 100 = 141, and 400 - 141 = 259.
const ChartState LowerAtStart = Shown(true, 10, {0, 141, 600, 259});
// h = (400 - 41 - 20) / 2 = 169.
const ChartState UpperOfTwo = Shown(false, 10, {0, 41, 600, 169});
// The lower chart starts under the upper one at 41 + 169 = 210 and fills to the bottom, 400 - 210
// = 190. That is 169 plus the 20 pixels for its time labels plus the pixel lost in halving 339. It
// shows those labels with a sub height of 30, while the upper chart hides them.
const ChartState LowerOfTwo = Shown(true, 30, {0, 210, 600, 190});
// A maximised chart fills everything under the panel, 400 - 41 = 359, with its time labels shown.
const ChartState Maximized = Shown(true, 30, {0, 41, 600, 359});
// The chart put aside is hidden, with its time labels off and its sub height back at 10.
const ChartState Aside = Hidden(false, 10);

// Six values of a chart's scale, in the order of the file's keys.
using Scale = QList<double>;

// The order matches ChartScale and the file keys YMin, YMax, YLabelStep, RightYMin, RightYMax and
// RightScaleStep.
Scale ScaleOf(const TLevelGraph &chart)
{
    return {chart.YMin(),      chart.YMax(),      chart.YLabelStep(),
            chart.RightYMin(), chart.RightYMax(), chart.RightScaleStep()};
}

void SetScale(TLevelGraph &chart, const Scale &scale)
{
    chart.SetYMax(scale[1]);
    chart.SetYMin(scale[0]);
    chart.SetYLabelStep(scale[2]);
    chart.SetRightYMin(scale[3]);
    chart.SetRightYMax(scale[4]);
    chart.SetRightScaleStep(scale[5]);
}

// Differs from every value in the file rows, so a key that is read shows up in the result, and a
// key that is ignored leaves the value given here.
const Scale ChartScale = {1700, 2501, 100, 5, 50, 10};

// The file as the tests give it, or a directory in its place.
const QByteArray NoFile;
// A marker that is never written as content: PlaceFile makes a directory at the file's path, so
// opening that path as a file fails.
const QByteArray DirectoryInstead = "<directory>";

QString PlaceFile(const QTemporaryDir &dir, const QByteArray &content)
{
    const QString path = dir.filePath(QStringLiteral("config/FormGraphHardParams.INI"));
    // With no content nothing is created, not even the config directory, so the save rows check
    // that SaveScaleSettings makes it.
    if (content.isEmpty())
        return path;
    QDir().mkpath(dir.filePath(QStringLiteral("config")));
    if (content == DirectoryInstead) {
        QDir().mkpath(path);
        return path;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write the fixture file");
    return path;
}

// The chart LevelGraphPLS at ChartScale, and its window's settings file as
// a row gives it.
struct ScaleFixture
{
    // path is initialised from dir, which works only because dir is declared before path and so is
    // constructed first.
    ScaleFixture(const QByteArray &file, bool rightScale)
        : path(PlaceFile(dir, file))
    {
        chart.setObjectName(QStringLiteral("LevelGraphPLS"));
        SetScale(chart, ChartScale);
        chart.SetShowRightScale(rightScale);
    }

    QTemporaryDir dir;
    QString path;
    TLevelGraph chart;
};

// CRLF line ends and a comma in 0,5, which the right-scale row expects to load as 0.5.
const QByteArray SixKeys = "[LevelGraphPLSLimits]\r\nYMin=0\r\nYMax=101\r\nYLabelStep=20\r\n"
                           "RightYMin=1\r\nRightYMax=2\r\nRightScaleStep=0,5\r\n";

} // namespace

Q_DECLARE_METATYPE(ChartState)

class TestTrendCharts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadScaleSettings_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("rightScale");
        QTest::addColumn<Scale>("expected");

        // Without a readable file the chart keeps ChartScale unchanged.
        QTest::newRow("no file") << NoFile << true << ChartScale;
        QTest::newRow("a directory instead") << DirectoryInstead << true << ChartScale;
        QTest::newRow("right scale shown") << SixKeys << true << Scale{0, 101, 20, 1, 2, 0.5};
        // With the right scale hidden only the first three keys are read; the right values stay 5,
        // 50 and 10.
        QTest::newRow("right scale off: its keys not read")
            << SixKeys << false << Scale{0, 101, 20, 5, 50, 10};
        QTest::newRow("missing keys keep the values")
            << QByteArray("[LevelGraphPLSLimits]\nYMax=3000\n") << true
            << Scale{1700, 3000, 100, 5, 50, 10};
        // Only a section named after the chart with the Limits suffix counts:
        // LevelGraphKlapanLimits belongs to another chart, and LevelGraphPLS lacks the suffix.
        QTest::newRow("other sections are not the chart's")
            << QByteArray("[LevelGraphKlapanLimits]\nYMin=0\n[LevelGraphPLS]\nYMin=0\n") << true
            << ChartScale;
        // YMin pushes YMax up first, and the pushed value is the default.
        QTest::newRow("minimum above the old maximum")
            << QByteArray("[LevelGraphPLSLimits]\nYMin=3000\n") << true
            << Scale{3000, 3000 + 0.001, 100, 5, 50, 10};
        QTest::newRow("a step of 0 or below keeps the designed one")
            << QByteArray("[LevelGraphPLSLimits]\nYLabelStep=0\nRightScaleStep=-5\n") << true
            << ChartScale;
        // YMin 10 is read first; YMax 10 then leaves no span, so YMin moves down to 9.999 and YMax
        // keeps 10.
        QTest::newRow("no span: YMax wins")
            << QByteArray("[LevelGraphPLSLimits]\nYMin=10\nYMax=10\n") << true
            << Scale{10 - 0.001, 10, 100, 5, 50, 10};
    }

    void loadScaleSettings()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, rightScale);
        QFETCH(Scale, expected);
        ScaleFixture fixture(file, rightScale);

        LoadScaleSettings(fixture.path, {&fixture.chart});
        QCOMPARE(ScaleOf(fixture.chart), expected);
    }

    void saveScaleSettings_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("rightScale");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QStringList>("keys");

        // The left-scale keys as ChartScale writes them; the chart's values replace whatever the
        // file held for these keys.
        const QStringList three = {"YMin=1700", "YMax=2501", "YLabelStep=100"};
        QTest::newRow("right scale shown: six keys, config made")
            << NoFile << true << true
            << (three + QStringList{"RightYMin=5", "RightYMax=50", "RightScaleStep=10"});
        QTest::newRow("right scale off: three keys") << NoFile << false << true << three;
        // The file's YMin=1 becomes 1700, while the right keys 7, 8 and 9 remain, because they are
        // not written while the right scale is off.
        QTest::newRow("right scale off: old right keys stay")
            << QByteArray("[LevelGraphPLSLimits]\r\nYMin=1\r\nRightYMin=7\r\nRightYMax=8\r\n"
                          "RightScaleStep=9\r\n")
            << false << true
            << (three + QStringList{"RightYMin=7", "RightYMax=8", "RightScaleStep=9"});
        // SaveScaleSettings reports false, and reading the directory as an INI file finds no keys.
        QTest::newRow("a directory instead") << DirectoryInstead << true << false << QStringList();
    }

    void saveScaleSettings()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, rightScale);
        QFETCH(bool, written);
        QFETCH(QStringList, keys);
        ScaleFixture fixture(file, rightScale);

        QCOMPARE(SaveScaleSettings(fixture.path, {&fixture.chart}), written);
        const TIniFile ini(fixture.path);
        QStringList found;
        const QString section = QStringLiteral("LevelGraphPLSLimits");
        // Each key is listed with its value, so a wrong number fails the compare; a key that does
        // not read as a number shows as nan.
        for (const QString &key : ini.ReadSection(section))
            found << key + "=" + QString::number(ini.ReadFloat(section, key, qQNaN()));
        // Both lists are sorted because the order of keys in the section is not part of the check.
        found.sort();
        keys.sort();
        QCOMPARE(found, keys);
    }

    // Two charts in one file, values that decimal text must carry exactly.
    void scaleSettingsRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = PlaceFile(dir, NoFile);
        TLevelGraph upper;
        TLevelGraph lower;
        upper.setObjectName(QStringLiteral("LevelGraphPLS"));
        lower.setObjectName(QStringLiteral("LevelGraphKlapan"));
        upper.SetShowRightScale(true);
        lower.SetShowRightScale(true);
        // Both charts go into the same file, each under its own section, and the loaded copies
        // must equal the originals in all six values, including 0.1, 2501.1 and 1e-7.
        SetScale(upper, {1700.25, 2501.1, 0.1, -3.5, 1e-7, 12.125});
        SetScale(lower, {0, 101, 20, 7, 8, 9});
        QVERIFY(SaveScaleSettings(path, {&upper, &lower}));

        TLevelGraph upperAgain;
        TLevelGraph lowerAgain;
        upperAgain.setObjectName(upper.objectName());
        lowerAgain.setObjectName(lower.objectName());
        // The right scale must be on in the fresh charts too, or their right keys would not be
        // read.
        upperAgain.SetShowRightScale(true);
        lowerAgain.SetShowRightScale(true);
        LoadScaleSettings(path, {&upperAgain, &lowerAgain});
        QCOMPARE(ScaleOf(upperAgain), ScaleOf(upper));
        QCOMPARE(ScaleOf(lowerAgain), ScaleOf(lower));
    }

    void cursorFollows_data()
    {
        QTest::addColumn<int>("moved");
        QTest::newRow("upper moved") << 0;
        QTest::newRow("lower moved") << 1;
    }

    // The user moves one chart's cursor: the other follows and raises nothing.
    void cursorFollows()
    {
        QFETCH(int, moved);
        TFormGraphFixture window;
        QList<TLevelGraph *> raised;
        for (TLevelGraph *chart : window.charts->Charts()) {
            // TTrendCharts has installed its own change handler on each chart; the wrapper records
            // each sender and then calls that handler, so the cursor sharing still runs.
            const TLevelGraph::TNotifyEvent installed = chart->OnChange();
            QVERIFY(installed);
            chart->SetOnChange([&raised, installed](TLevelGraph *sender) {
                raised << sender;
                installed(sender);
            });
        }
        TLevelGraph *sender = window.charts->Chart(moved);
        TLevelGraph *other = window.charts->Chart(1 - moved);

        sender->SetCursorTime(45000.5);
        // Only the moved chart raises its change; the list then holds it alone, so setting the
        // other chart's cursor raised no further change.
        sender->Change();
        QCOMPARE(other->CursorTime(), 45000.5);
        QCOMPARE(raised, QList<TLevelGraph *>{sender});
    }

    void inverseZoom_data()
    {
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<ChartState>("upper");
        QTest::addColumn<ChartState>("lower");
        QTest::addColumn<QList<bool>>("flags");

        // The rows trace one rule. A click inverts the chart's flag: it maximises the chart when
        // the flag turns true and shows both charts when the flag turns false. The main window's
        // show-all changes the layout but not the flags.
        QTest::newRow("upper maximised")
            << QList<int>{0} << Maximized << Aside << QList<bool>{true, false};
        QTest::newRow("upper twice: two charts")
            << QList<int>{0, 0} << UpperOfTwo << LowerOfTwo << QList<bool>{false, false};
        QTest::newRow("lower maximised")
            << QList<int>{1} << Aside << Maximized << QList<bool>{false, true};
        QTest::newRow("lower twice: two charts")
            << QList<int>{1, 1} << UpperOfTwo << LowerOfTwo << QList<bool>{false, false};
        // Clicking the lower chart while the upper one is maximised maximises the lower chart and
        // leaves the upper chart's flag set.
        QTest::newRow("upper, then lower maximised")
            << QList<int>{0, 1} << Aside << Maximized << QList<bool>{true, true};
        // Indexes outside the charts change nothing and leave the layout as the fixture built it.
        QTest::newRow("index -1") << QList<int>{-1} << UpperAtStart << LowerAtStart
                                  << QList<bool>{false, false};
        QTest::newRow("index past the charts")
            << QList<int>{2} << UpperAtStart << LowerAtStart << QList<bool>{false, false};
        QTest::newRow("index past the list")
            << QList<int>{10} << UpperAtStart << LowerAtStart << QList<bool>{false, false};
        QTest::newRow("main window's show all")
            << QList<int>{ByMainWindow} << UpperOfTwo << LowerOfTwo << QList<bool>{false, false};
        QTest::newRow("show all keeps the flag")
            << QList<int>{0, ByMainWindow} << UpperOfTwo << LowerOfTwo << QList<bool>{true, false};
        // The upper chart's flag is still true after show-all, so this click turns it false and
        // shows both charts, which are already shown.
        QTest::newRow("after show all a click only clears the flag")
            << QList<int>{0, ByMainWindow, 0} << UpperOfTwo << LowerOfTwo
            << QList<bool>{false, false};
        QTest::newRow("and the next one maximises")
            << QList<int>{0, ByMainWindow, 0, 0} << Maximized << Aside << QList<bool>{true, false};
    }

    void inverseZoom()
    {
        QFETCH(QList<int>, steps);
        QFETCH(ChartState, upper);
        QFETCH(ChartState, lower);
        QFETCH(QList<bool>, flags);
        TFormGraphFixture window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        Run(window, steps);
        QCOMPARE(StateOf(*window.upper), upper);
        QCOMPARE(StateOf(*window.lower), lower);
        QCOMPARE((QList<bool>{window.charts->Maximized(0), window.charts->Maximized(1)}), flags);
        // The top panel never moves.
        QCOMPARE(window.top->geometry(), QRect(0, 0, 600, 41));
    }

    void arrangementOnResize_data()
    {
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<int>("upperHeight");
        QTest::addColumn<ChartState>("upper");
        QTest::addColumn<ChartState>("lower");

        // -1 means the charts are not resized by hand after the window grows.
        const int untouched = -1;
        // Grown to 800 x 500, the upper chart keeps its height of 169, and the lower chart takes
        // 500 - 210 = 290.
        QTest::newRow("two charts: the upper keeps its height")
            << QList<int>{ByMainWindow} << untouched << Shown(false, 10, {0, 41, 800, 169})
            << Shown(true, 30, {0, 210, 800, 290});
        // Both charts are set 80 high; the upper keeps it, and the lower fills from 41 + 80 = 121
        // down, 500 - 121 = 379, ignoring its own 80.
        QTest::newRow("the window sets the upper height")
            << QList<int>{ByMainWindow} << 80 << Shown(false, 10, {0, 41, 800, 80})
            << Shown(true, 30, {0, 121, 800, 379});
        // The maximised chart fills 500 - 41 = 459.
        QTest::newRow("upper maximised")
            << QList<int>{0} << untouched << Shown(true, 30, {0, 41, 800, 459}) << Aside;
        // A filling chart ignores a height it is given.
        QTest::newRow("lower maximised")
            << QList<int>{1} << 80 << Aside << Shown(true, 30, {0, 41, 800, 459});
    }

    void arrangementOnResize()
    {
        QFETCH(QList<int>, steps);
        QFETCH(int, upperHeight);
        QFETCH(ChartState, upper);
        QFETCH(ChartState, lower);
        TFormGraphFixture window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Run(window, steps);

        window.resize(800, 500);
        if (upperHeight >= 0) {
            window.upper->resize(window.upper->width(), upperHeight);
            window.lower->resize(window.lower->width(), upperHeight);
        }
        QCOMPARE(window.top->geometry(), QRect(0, 0, 800, 41));
        QCOMPARE(StateOf(*window.upper), upper);
        QCOMPARE(StateOf(*window.lower), lower);
        for (int ix = 0; ix < 2; ++ix) {
            const TLevelGraph *chart = window.charts->Chart(ix);
            if (!chart->isHidden())
                QCOMPARE(window.charts->ZoomButton(ix)->pos(), QPoint(800 - 23 - 16, 0));
        }
    }

    void zoomButtons()
    {
        TFormGraphFixture window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int ix = 0; ix < 2; ++ix) {
            const QToolButton *button = window.charts->ZoomButton(ix);
            QCOMPARE(button->parentWidget(), window.charts->Chart(ix));
            QCOMPARE(button->text(), QStringLiteral("[]"));
            QCOMPARE(button->toolTip(), QStringLiteral("Развернуть график на весь экран"));
            // Tag holds the index of the button's chart.
            QCOMPARE(button->property("Tag").toInt(), ix);
            // x = 600 - 23 - 16 = 561 for a 23 x 22 button.
            QCOMPARE(button->geometry(), QRect(600 - 23 - 16, 0, 23, 22));
            QVERIFY(button->isVisible());
        }

        // Two clicks on the lower button act like InverseZoom(1) twice: the chart is maximised,
        // then both charts are shown again.
        QTest::mouseClick(window.charts->ZoomButton(1), Qt::LeftButton);
        QCOMPARE(StateOf(*window.lower), Maximized);
        QVERIFY(window.charts->Maximized(1));
        QTest::mouseClick(window.charts->ZoomButton(1), Qt::LeftButton);
        QCOMPARE(StateOf(*window.lower), LowerOfTwo);
        QVERIFY(!window.charts->Maximized(1));
    }

    // The outer height of a window in a sub-window includes its frame.
    void showAllInSubWindow()
    {
        QMdiArea area;
        area.resize(800, 600);
        auto *window = new TFormGraphFixture;
        window->setWindowFlag(Qt::FramelessWindowHint, false);
        QMdiSubWindow *frame = area.addSubWindow(window);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        // The frame takes part of the 430 pixels, so the widget itself ends up less than 430 high.
        frame->resize(600, 430);
        QVERIFY(window->height() < 430);

        window->charts->ShowAll();
        // (430 - 41 - 20) / 2 = 184, while the lower chart still ends at the widget's last row.
        QCOMPARE(window->upper->geometry(), QRect(0, 41, window->width(), (430 - 41 - 20) / 2));
        QCOMPARE(window->lower->geometry().bottom(), window->height() - 1);
    }

    // A fast double click: the second click waits in the queue while the
    // first one's show-all runs, and comes after it, so the flag agrees
    // with what is shown.
    void doubleClickKeepsTheFlag_data()
    {
        QTest::addColumn<int>("ix");
        QTest::newRow("upper") << 0;
        QTest::newRow("lower") << 1;
    }

    void doubleClickKeepsTheFlag()
    {
        QFETCH(int, ix);
        TFormGraphFixture window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QToolButton *button = window.charts->ZoomButton(ix);
        button->click();
        QVERIFY(window.charts->Maximized(ix));
        // The queued click runs only when the event loop next runs, which is after the direct
        // click below has cleared the flag and shown both charts.
        QMetaObject::invokeMethod(button, &QToolButton::click, Qt::QueuedConnection);
        button->click();
        QVERIFY(!window.charts->Maximized(ix));
        // QTRY_VERIFY spins the event loop, so the queued click now runs and maximises the chart
        // again.
        QTRY_VERIFY(window.charts->Maximized(ix));
        QCOMPARE(StateOf(*window.charts->Chart(ix)), Maximized);
        QCOMPARE(StateOf(*window.charts->Chart(1 - ix)), Aside);
    }

    // A chart destroyed meanwhile: the step that needs it reports, the
    // layout stays as far as it got and the flag is inverted all the same.
    void chartGoneBeforeShowAll()
    {
        TFormGraphFixture window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.charts->InverseZoom(0);
        delete window.lower;
        // Only entries added from here on are counted, whatever earlier tests logged.
        const int events = ProgramEventRing().Count();

        // The upper chart's flag turns false, and the show-all needs the deleted lower chart, so
        // one entry is logged naming the fixture's class, and the upper chart stays maximised.
        window.charts->InverseZoom(0);
        QCOMPARE(ProgramEventRing().Count(), events + 1);
        QCOMPARE(ProgramEventRing().Entry(events).Text,
                 QStringLiteral("Ошибка в TFormGraphFixture::InverseZoom( int ix )"));
        QVERIFY(!window.charts->Maximized(0));
        QCOMPARE(StateOf(*window.upper), Maximized);
        // The deleted chart has left the list, so index 1 is now past it, and the next click keeps
        // flag 1 false.
        QCOMPARE(window.charts->Charts(), QList<TLevelGraph *>{window.upper});

        window.charts->InverseZoom(1);
        QVERIFY(!window.charts->Maximized(1));
        window.charts->ShowAll();
        // ShowAll logs its own entry after the first one.
        QCOMPARE(ProgramEventRing().Entry(events + 1).Text,
                 QStringLiteral("Ошибка в TFormGraphFixture::ShowAll()"));
    }
};

QTEST_MAIN(TestTrendCharts)
#include "tst_trendcharts.moc"
