// The flow divider's trend window against the private MariaDB server: the
// cursor bar under its chart (after a reload, stepped onto a closed divider
// and onto a gap, following a reload that brings nothing), the bar's centring
// and the scale dialog's press read in the set-up mode of the moment.
#include "trendwindowfixture.h"

#include "elements/outfield.h"

#include "platform/panel.h"

#include <QApplication>
#include <QTimer>

class TestGraphDSUS : public TrendWindowFixture
{
    Q_OBJECT

public:
    TestGraphDSUS()
        : TrendWindowFixture(TrendKind::Divider)
    {
    }

private:
    QString TimeText() { return Child<TOutField>("OutFieldCurTime").Caption(); }
    QString ValueText() { return Child<TOutField>("OutFieldCursorVal").Caption(); }

private Q_SLOTS:
    void initTestCase() { CreateDatabase(); }

    void init()
    {
        VASTREL_REQUIRE_TEST_SERVER(server);
        StartLinks();
        DividerSamples();
    }

    void cleanup() { Cleanup(); }

    // The day's period runs 07:00 to 07:00: the cursor starts at 19:00. The
    // arrows step it a minute at a time, each step landing in the slot it
    // is drawn in, not in the one before.
    void cursorBar_data()
    {
        QTest::addColumn<int>("arrows");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("value");
        QTest::newRow("after a reload, the middle") << 0 << "14.05.2024 19:00:00"
                                                    << "55.4 %";
        QTest::newRow("a minute back") << -1 << "14.05.2024 18:59:00"
                                       << "37.5 %";
        QTest::newRow("a closed divider is no gap") << -2 << "14.05.2024 18:58:00"
                                                    << "0.0 %";
        QTest::newRow("a slot without data") << 1 << "14.05.2024 19:01:00"
                                             << "";
        QTest::newRow("the gap's last slot") << 9 << "14.05.2024 19:09:00"
                                             << "";
        QTest::newRow("after the gap") << 10 << "14.05.2024 19:10:00"
                                       << "12.0 %";
    }

    void cursorBar()
    {
        QFETCH(int, arrows);
        QFETCH(QString, time);
        QFETCH(QString, value);
        QVERIFY(Load(Day(5, 14)));
        for (int i = 0; i < std::abs(arrows); ++i)
            Chart(0).KeyDown(arrows > 0 ? TLevelGraph::VK_RIGHT : TLevelGraph::VK_LEFT);
        QCOMPARE(TimeText(), time);
        QCOMPARE(ValueText(), value);
    }

    // After every load the bar shows the cursor's moment: a reload that
    // brings nothing moves it with the chart to the middle of the new
    // period (blank, no data there) and the status line says there is no
    // data; one that fails leaves the chart and the bar as they were and
    // says why.
    void barFollowsEveryLoad_data()
    {
        QTest::addColumn<bool>("serverGone");
        QTest::addColumn<QString>("ringText");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("value");
        // How the status line begins.
        QTest::addColumn<QString>("status");
        QTest::newRow("a day without samples") << false << QString() << "13.05.2024 19:00:00"
                                               << QString() << "Нет данных за 13.05.2024";
        QTest::newRow("the server gone") << true << "Ошибка в TFormGraphDSUS::Reload()"
                                         << "14.05.2024 18:58:00"
                                         << "0.0 %"
                                         << "Графики за 13.05.2024 не загружены: ";
    }

    void barFollowsEveryLoad()
    {
        QFETCH(bool, serverGone);
        QFETCH(QString, ringText);
        QFETCH(QString, time);
        QFETCH(QString, value);
        QFETCH(QString, status);
        QVERIFY(Load(Day(5, 14)));
        QCOMPARE(Form().StatusText(), QString());
        Chart(0).KeyDown(TLevelGraph::VK_LEFT);
        Chart(0).KeyDown(TLevelGraph::VK_LEFT);
        QCOMPARE(ValueText(), "0.0 %");
        const int ring = ProgramEventRing().Count();
        if (serverGone) {
            TDbParams dead = m_params;
            dead.Port = 1;
            m_worker->SetParams(dead);
        }
        QVERIFY(Load(Day(5, 13)));
        QCOMPARE(TimeText(), time);
        QCOMPARE(TimeText(), FormatDateTime("dd.mm.yyyy hh:nn:ss", Chart(0).CursorTime()));
        QCOMPARE(ValueText(), value);
        QVERIFY2(Form().StatusText().startsWith(status), qPrintable(Form().StatusText()));
        if (serverGone) {
            QCOMPARE(ProgramEventRing().Count(), ring + 1);
            QCOMPARE(LastRingText(), ringText);
        } else {
            QCOMPARE(Form().PickedDate(), Day(5, 13));
            QCOMPARE(ProgramEventRing().Count(), ring);
        }
    }

    // The bar lies across the chart's bottom; its spacers take
    // (width - 630)/2 each, and what remains holds the fields.
    void barIsCentred_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("side");
        QTest::newRow("the window's own width") << 882 << 126;
        QTest::newRow("an odd surplus") << 1001 << 185;
        QTest::newRow("narrower than the fields") << 600 << 0;
    }

    void barIsCentred()
    {
        QFETCH(int, width);
        QFETCH(int, side);
        Form().setWindowFlag(Qt::FramelessWindowHint);
        Form().resize(width, 600);
        Form().show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form()));
        const auto &bar = Child<TPanel>("PanelBottom");
        QCOMPARE(bar.geometry(), QRect(0, Chart(0).height() - 27, width, 27));
        QCOMPARE(Child<TPanel>("PanelBottomLeft").geometry(), QRect(0, 0, side, 27));
        QCOMPARE(Child<TPanel>("PanelBottomRight").geometry(), QRect(width - side, 0, side, 27));
        QCOMPARE(Child<TPanel>("PanelBottomCentre").geometry(),
                 QRect(side, 0, width - 2 * side, 27));
        // The chart's time labels keep clear of the bar.
        QVERIFY(Chart(0).PlotRect().bottom() < bar.y() - 20);
    }

    // The scale dialog's handler stays on the chart and asks the set-up mode
    // at the press: out of it, the right button moves the cursor as the left
    // one does and the bar follows.
    void rightPressAsksTheSetupMode_data()
    {
        QTest::addColumn<bool>("setupMode");
        QTest::newRow("out of the set-up mode: the cursor") << false;
        QTest::newRow("in the set-up mode: the scale dialog") << true;
    }

    void rightPressAsksTheSetupMode()
    {
        QFETCH(bool, setupMode);
        Form().resize(882, 600);
        Form().show();
        QVERIFY(QTest::qWaitForWindowExposed(&Form()));
        QVERIFY(Load(Day(5, 14)));
        const TDateTime before = Chart(0).CursorTime();
        const QString shownBefore = TimeText();
        // Switched without the window being told: the press reads it.
        InteractiveSetupMode = setupMode;
        QString dialog;
        QTimer::singleShot(0, this, [&dialog] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                dialog = modal->metaObject()->className();
                modal->close();
            }
        });
        const int x = int(Chart(0).TimeToScreenX(Day(5, 14) + EncodeTime(10, 0, 0, 0)));
        QTest::mouseClick(&Chart(0), Qt::RightButton, {}, QPoint(x, Chart(0).height() / 2));
        if (setupMode) {
            QCOMPARE(dialog, "TFormEditGraph");
            QCOMPARE(Chart(0).CursorTime(), before);
            QCOMPARE(TimeText(), shownBefore);
        } else {
            QTest::qWait(50);
            QCOMPARE(dialog, QString());
            QVERIFY(qAbs(Chart(0).CursorTime() - (Day(5, 14) + 10.0 / 24)) < 3.0 / 1440);
            QCOMPARE(TimeText(), FormatDateTime("dd.mm.yyyy hh:nn:ss", Chart(0).CursorTime()));
        }
    }
};

QTEST_MAIN(TestGraphDSUS)
#include "tst_graphdsus.moc"
