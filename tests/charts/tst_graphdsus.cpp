// The flow divider's trend window against the private MariaDB server: the
// cursor bar under its chart (after a reload, stepped onto a closed divider
// and onto a gap, following a reload that brings nothing), the bar's centring,
// the scale dialog's press read in the set-up mode of the moment, the timer's
// phase and the one-picture printout.
#include "charts/graphdsus.h"
#include "charts/levelgraph.h"
#include "core/connection.h"
#include "core/dbworker.h"
#include "core/eventlog.h"
#include "core/global.h"
#include "elements/outfield.h"
#include "elements/setupmode.h"

#include "testdatabase.h"

#include "platform/formatdatetime.h"
#include "platform/formatfloat.h"
#include "platform/panel.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

TDateTime Day(int month, int day)
{
    return EncodeDate(2024, month, day);
}

QString SqlMoment(int day, int hour, int minute)
{
    return QString("2024-05-%1 %2:%3:00")
        .arg(day, 2, 10, QChar('0'))
        .arg(hour, 2, 10, QChar('0'))
        .arg(minute, 2, 10, QChar('0'));
}

} // namespace

class TestGraphDSUS : public QObject
{
    Q_OBJECT

private:
    TestDatabase m_db;
    TDbParams m_params;
    TDateTime m_now = 0;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_startDir;
    std::unique_ptr<TDbWorker> m_worker;
    std::unique_ptr<TSQLConnection> m_connection;
    std::unique_ptr<TFormGraphDSUS> m_form;

    // 14 May, around the middle of the day (19:00): samples of the divider
    // at 20 % from 18:55, closed at 18:59, 37.5 % at 19:00, 55.4 % at 19:01,
    // then none until 19:10 (too far to bridge), 12 % from there. A sample
    // fills the steps from the one before up to its own time, so a minute's
    // slot shows the next minute's sample. 13 May: nothing.
    void ResetSamples()
    {
        QVERIFY(m_db.Run("delete from pu_data").isActive());
        QStringList rows;
        const auto sample = [&rows](int hour, int minute, const char *dsus) {
            rows << QString("('%1', %2)").arg(SqlMoment(14, hour, minute), dsus);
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

    TFormGraphDSUS &Form()
    {
        if (!m_form) {
            TTrendWindow::TLinks links;
            links.Worker = m_worker.get();
            links.Connection = m_connection.get();
            links.Clock = [this] { return m_now; };
            links.ConfigDir = m_dir->filePath("config");
            m_form = std::make_unique<TFormGraphDSUS>(links);
        }
        return *m_form;
    }

    TLevelGraph &Chart() { return *Form().Chart(0); }
    template <typename T>
    T &Child(const char *name)
    {
        T *child = Form().findChild<T *>(name);
        if (!child)
            qFatal("no %s", name);
        return *child;
    }
    QString TimeText() { return Child<TOutField>("OutFieldCurTime").Caption(); }
    QString ValueText() { return Child<TOutField>("OutFieldCursorVal").Caption(); }

    [[nodiscard]] bool Load(TDateTime day)
    {
        Child<QDateEdit>("DateTimePicker1").setDate(DateTimeToQDateTime(day).date());
        Child<QComboBox>("ComboBoxShift").setCurrentIndex(2);
        QSignalSpy finished(&Form(), &TTrendWindow::LoadFinished);
        Form().ButReloadClick();
        return finished.wait(10000);
    }

    static QString LastRingText()
    {
        const TEventFIFO &ring = ProgramEventRing();
        return ring.Count() > 0 ? ring.Entry(ring.Count() - 1).Text : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        SetDecimalSeparator('.');
        const std::optional<TestServer> server = TestServer::FromEnvironment();
        if (!server)
            return;
        QString error;
        QVERIFY2(m_db.Create(*server, &error), qPrintable(error));
        m_params = {server->Host, server->Port, m_db.Name(), server->User, server->Password};
    }

    void init()
    {
        VASTREL_REQUIRE_TEST_SERVER(server);
        ResetSamples();
        FirstChangeStart = 7;
        DateIncrement = 0;
        InteractiveSetupMode = false;
        m_now = Day(5, 15) + EncodeTime(12, 0, 10, 0);
        // The pens file is relative to the working directory.
        m_dir = std::make_unique<QTemporaryDir>();
        m_startDir = QDir::currentPath();
        QDir::setCurrent(m_dir->path());
        TempDir = m_dir->filePath("Temp");
        QDir().mkpath(TempDir);
        TemplateDir = "/templates";
        m_worker = std::make_unique<TDbWorker>("GraphDSUSTestWorker");
        m_worker->SetParams(m_params);
        m_connection = std::make_unique<TSQLConnection>("GraphDSUSTestConnection");
        m_connection->SessionOpened();
    }

    void cleanup()
    {
        m_form.reset();
        m_connection.reset();
        m_worker.reset();
        InteractiveSetupMode = false;
        QDir::setCurrent(m_startDir);
        m_dir.reset();
    }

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
            Chart().KeyDown(arrows > 0 ? TLevelGraph::VK_RIGHT : TLevelGraph::VK_LEFT);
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
        Chart().KeyDown(TLevelGraph::VK_LEFT);
        Chart().KeyDown(TLevelGraph::VK_LEFT);
        QCOMPARE(ValueText(), "0.0 %");
        const int ring = ProgramEventRing().Count();
        if (serverGone) {
            TDbParams dead = m_params;
            dead.Port = 1;
            m_worker->SetParams(dead);
        }
        QVERIFY(Load(Day(5, 13)));
        QCOMPARE(TimeText(), time);
        QCOMPARE(TimeText(), FormatDateTime("dd.mm.yyyy hh:nn:ss", Chart().CursorTime()));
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
        QCOMPARE(bar.geometry(), QRect(0, Chart().height() - 27, width, 27));
        QCOMPARE(Child<TPanel>("PanelBottomLeft").geometry(), QRect(0, 0, side, 27));
        QCOMPARE(Child<TPanel>("PanelBottomRight").geometry(), QRect(width - side, 0, side, 27));
        QCOMPARE(Child<TPanel>("PanelBottomCentre").geometry(),
                 QRect(side, 0, width - 2 * side, 27));
        // The chart's time labels keep clear of the bar.
        QVERIFY(Chart().PlotRect().bottom() < bar.y() - 20);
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
        const TDateTime before = Chart().CursorTime();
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
        const int x = int(Chart().TimeToScreenX(Day(5, 14) + EncodeTime(10, 0, 0, 0)));
        QTest::mouseClick(&Chart(), Qt::RightButton, {}, QPoint(x, Chart().height() / 2));
        if (setupMode) {
            QCOMPARE(dialog, "TFormEditGraph");
            QCOMPARE(Chart().CursorTime(), before);
            QCOMPARE(TimeText(), shownBefore);
        } else {
            QTest::qWait(50);
            QCOMPARE(dialog, QString());
            QVERIFY(qAbs(Chart().CursorTime() - (Day(5, 14) + 10.0 / 24)) < 3.0 / 1440);
            QCOMPARE(TimeText(), FormatDateTime("dd.mm.yyyy hh:nn:ss", Chart().CursorTime()));
        }
    }

    // Ten seconds after the levels' window, twenty after the process
    // parameters': the three full reloads never start together.
    void firstTickComesLast()
    {
        auto &timer = Child<QTimer>("TimerUpdate");
        QCOMPARE(timer.interval(), 50000);
        QSignalSpy finished(&Form(), &TTrendWindow::LoadFinished);
        Form().TimerUpdateTimer();
        QCOMPARE(Form().Loading(), TTrendWindow::TLoad::Reload);
        QCOMPARE(timer.interval(), 30000);
        QVERIFY(finished.wait(10000));
    }

    void printout()
    {
        Form().resize(882, 600);
        QVERIFY(Load(Day(5, 14)));
        // Picked but not loaded: the page is of 14 May.
        Child<QDateEdit>("DateTimePicker1").setDate(QDate(2024, 5, 13));
        QString path;
        QStringList names;
        QStringList values;
        QVERIFY(Form().Print(
            [&](const QString &templatePath, const QStringList *n, const QStringList *v) {
                path = templatePath;
                names = *n;
                values = *v;
                return true;
            }));
        QCOMPARE(path, "/templates/PrintWeb1.html");
        const QString picture = TempDir + "/DIV_pic0.bmp";
        QCOMPARE(names, (QStringList{"QRLabelTitle", "QRLabelDate", "pic1.BMP"}));
        QCOMPARE(values,
                 (QStringList{"График работы делителя потока суспензии", "14.05.2024", picture}));
        QCOMPARE(QDir(TempDir).entryList(QDir::Files), QStringList{"DIV_pic0.bmp"});
        const QImage image(picture);
        QCOMPARE(image.size(), QSize(1000, 500));
        // The curve is drawn with the divider's blue pen, not the red one the
        // process windows' first series start with.
        int blue = 0;
        int red = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                blue += pixel == qRgb(0, 0, 255);
                red += pixel == qRgb(255, 0, 0);
            }
        }
        QVERIFY(blue > 0);
        QCOMPARE(red, 0);
    }
};

QTEST_MAIN(TestGraphDSUS)
#include "tst_graphdsus.moc"
