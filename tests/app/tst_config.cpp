// The configuration window: its pages, the colours file, the shift calendar,
// the connection settings and test, the set-up mode switch, and the
// constants table against the private MariaDB server.
#include "app/config.h"
#include "app/setuptable.h"
#include "core/connection.h"
#include "core/dbworker.h"
#include "core/eventlog.h"
#include "core/global.h"
#include "core/settings.h"

#include "elements/outfield.h"
#include "elements/setupmode.h"

#include "platform/dialogrecorder.h"
#include "platform/formatfloat.h"
#include "platform/inifile.h"

#include "testdatabase.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <deque>

#include <memory>

namespace {

// A window that notes each request to bind its elements, with the mode it
// saw at that moment.
class RecordingTarget : public TSetupModeTarget
{
public:
    // The log is held by reference, so the list must outlive the target; in
    // setupModeAsksTheWindowsInOrder the list is declared before the targets and so is destroyed
    // after them.
    RecordingTarget(const QString &name, QStringList &log)
        : m_name(name)
        , m_log(log)
    {
    }

    // Reads the global InteractiveSetupMode when the form calls it, so each entry records the mode
    // the form had already set before asking this window, for example "divider:on".
    void ApplySetupMode() override { m_log << m_name + (InteractiveSetupMode ? ":on" : ":off"); }

private:
    QString m_name;
    // Not owned: every target of one test appends to the same list, which makes the order of the
    // calls visible.
    QStringList &m_log;
};

// Looks up a colour sample by its Tag among all the form's TOutField descendants, on every page,
// and returns the first match. Returns nullptr when no sample carries the tag. Tags follow 10 × (i
// + 1) for medium i while running and one more while stopped, so tag 80 is medium 7 running and
// tag 91 is medium 8 stopped.
TOutField *Sample(const TFormConfig &form, int tag)
{
    const QList<TOutField *> samples = form.findChildren<TOutField *>();
    for (TOutField *sample : samples) {
        if (sample->Tag() == tag)
            return sample;
    }
    return nullptr;
}

// A set with some entries changed, as a list for the test tables.
QList<int> SetWith(const TColorSet &base, std::initializer_list<std::pair<int, int>> changes)
{
    // Copies the nine colours into a list and overwrites one entry per pair. For example,
    // SetWith(BaselineOn, {{0, 255}, {2, 0xFFFF00}}) gives {255, 2, 0xFFFF00, 4, 5, 6, 7, 8, 9}.
    QList<int> set(base.begin(), base.end());
    for (const auto &[index, value] : changes)
        set[index] = value;
    return set;
}

// Turns the set into a QList so that QCOMPARE and QTEST can compare it and print it on failure.
QList<int> ListOf(const TColorSet &set)
{
    return QList<int>(set.begin(), set.end());
}

// A "current" state different from the initial one, so that a key that is
// not read shows.
const TColorSet BaselineOn = {1, 2, 3, 4, 5, 6, 7, 8, 9};
// Its values, 101 to 109, differ from BaselineOn's. A key read into the wrong section therefore
// shows up as a mismatch.
const TColorSet BaselineOff = {101, 102, 103, 104, 105, 106, 107, 108, 109};

} // namespace

// Each test slot builds its forms through MakeForm. Before every slot, init recreates the
// temporary directory, the dialog recorder and the worker and resets the globals. After every
// slot, cleanup releases any row lock held on the test database and then destroys those objects.
// Slots with a _data twin run once per data row.
class TestConfig : public QObject
{
    Q_OBJECT

private:
    // A fresh directory per test, so every test starts without a settings file unless it writes
    // one.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Records every message box and colour dialog the forms open, and answers them with what
    // AnswerMessage or AnswerColor set beforehand. It is recreated per test, so Messages() and
    // ColorDialogs() count from zero.
    std::unique_ptr<DialogRecorder> m_dialogs;
    // Reset in init. The forms receive it by reference, so applying the general page writes
    // straight into it, as generalPageIsAppliedOnlyOnRequest checks.
    TMainSettings m_settings;
    // A deque, because emplace_back never invalidates references to elements already there. The
    // TColorSettings handed to an earlier form stays valid while later forms of the same test are
    // made. It is never cleared, so it grows over the run.
    std::deque<TColorSettings> m_colorSettings;
    // Created once in initTestCase. Its own connection is used for seeding, reading back and
    // locking rows, apart from the form's connection.
    TestDatabase m_db;
    // The program's connection: to the test server, or to a port where
    // nothing listens.
    TSQLConnection m_online{QStringLiteral("config-online")};
    // Its port is set to 1 in initTestCase, so every attempt through it fails and the form has to
    // work without a server.
    TSQLConnection m_offline{QStringLiteral("config-offline")};
    // The loads worker of the forms of one test, with the parameters of the
    // last connection a form was made for.
    std::unique_ptr<TDbWorker> m_worker;

    // Valid only between init and cleanup, because it lives inside m_dir.
    QString IniPath() const { return m_dir->filePath(QStringLiteral("vastrel.INI")); }

    // Replaces the settings file with the given text, with no added line endings.
    void WriteIni(const QString &text)
    {
        QFile file(IniPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The text is encoded as windows-1251, so Cyrillic values land in the file as single-byte
        // characters. A failed open stops the calling test through QVERIFY.
        QStringEncoder encoder("windows-1251");
        file.write(encoder(text));
    }

    QByteArray Ini() const
    {
        QFile file(IniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    // Points the shared worker at the given connection's session before building the form. The
    // form's loads of the constants table then reach the same server as its connection.
    std::unique_ptr<TFormConfig> MakeForm(TSQLConnection &connection)
    {
        m_worker->SetParams(connection.SessionParams());
        // Each window its own colour settings, as each program has.
        TColorSettings &colors = m_colorSettings.emplace_back();
        // Each form gets its own new TColorSettings from the deque, so a second form in the same
        // test starts from what it reads itself and not from the first form's accepted colours.
        return std::make_unique<TFormConfig>(m_settings, colors, connection, *m_worker, IniPath());
    }

    // Waits until the constants table has its answer, if a request is out.
    [[nodiscard]] static bool Settled(const TFormConfig &form)
    {
        // QTest::qWaitFor keeps processing events and polls until the table is idle, or until its
        // default timeout of five seconds runs out, and then returns false. With no request out it
        // returns true at once.
        return QTest::qWaitFor([&form] { return !form.SetupTable->Busy(); });
    }

    // Keeps only the messages captioned "Ошибка". Confirmations and success notices are left out,
    // so a count here counts error reports only.
    QStringList Errors() const
    {
        QStringList errors;
        for (const DialogRecorder::Message &message : m_dialogs->Messages()) {
            if (message.Caption == "Ошибка")
                errors << message.Text;
        }
        return errors;
    }

    // The rows of setup as "name|value|comment", by name.
    QStringList ServerRows()
    {
        // Read through the test database's own connection, so it shows what the server holds
        // whatever the grid shows. Values go through FloatToStr with the ',' separator set in
        // initTestCase, so 1.5 reads "1,5". A null prints as "null". After SeedConstants, row 1 is
        // always Level, because of the name order.
        QStringList rows;
        QSqlQuery query =
            m_db.Run("select ConstName, ConstVal, Comment from setup order by ConstName");
        while (query.next()) {
            rows << query.value(0).toString() + "|" +
                        (query.value(1).isNull() ? "null" : FloatToStr(query.value(1).toDouble())) +
                        "|" + (query.value(2).isNull() ? "null" : query.value(2).toString());
        }
        return rows;
    }

    // The grid's rows as shown, with "*" before a row that is not sent yet.
    static QStringList GridRows(const TFormConfig &form)
    {
        // Each row is the vertical header text followed by the cells joined by '|'. The header is
        // empty for a sent row and "*" for an unsent one, which gives "KDens|1,5|Плотность" or
        // "*Alpha|2,5|новая". A null comment shows as an empty cell.
        QStringList rows;
        const TSetupTable *table = form.SetupTable;
        for (int r = 0; r < table->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < table->columnCount(); ++c)
                cells << table->index(r, c).data().toString();
            rows << table->headerData(r, Qt::Vertical).toString() + cells.join('|');
        }
        return rows;
    }

    // Searches column 0 row by row for an exact name match. Returns -1 when the name is absent,
    // which the delete checks use.
    static int GridRowOf(const TFormConfig &form, const QString &name)
    {
        for (int r = 0; r < form.SetupTable->rowCount(); ++r) {
            if (form.SetupTable->index(r, 0).data().toString() == name)
                return r;
        }
        return -1;
    }

    static void Edit(TFormConfig &form, int row, int column, const QString &text)
    {
        // The cell is made current before it is written, as a user's edit would be, so the grid's
        // current row is the row being edited.
        form.GridConst->setCurrentIndex(form.SetupTable->index(row, column));
        // setData returns false when the model refuses the edit; the QVERIFY then stops the
        // calling test.
        QVERIFY(form.SetupTable->setData(form.SetupTable->index(row, column), text));
    }

    // Three constants, not in name order.
    void SeedConstants()
    {
        // Inserted out of name order, so the grid's sorting is actually tested. Level has a null
        // comment, which the grid shows empty and ServerRows shows as "null".
        QVERIFY(m_db.Run("insert into setup values ('Zeta', -0.001, 'последняя'), "
                         "('KDens', 1.5, 'Плотность'), ('Level', 42, null)")
                    .isActive());
    }

    // A form on the server's connection showing the seeded constants.
    std::unique_ptr<TFormConfig> ShowConstants()
    {
        // Seeds first, so the form's first load of the table already finds the three rows.
        SeedConstants();
        auto form = MakeForm(m_online);
        form->show();
        // Switches to the constants page. Callers still wait with Settled, because the table's
        // answer comes back asynchronously.
        form->PageControl1->setCurrentWidget(form->TabSheet2);
        return form;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Every expected text in these tests uses a comma, for example "1,5" in the grid and "2,5"
        // typed into it.
        SetDecimalSeparator(',');
        m_offline.Port = 1;
        // Without a server described in the environment, setup stops here and m_online stays
        // closed. The server tests then do not run their bodies, and init skips the schema reload.
        const std::optional<TestServer> server = TestServer::FromEnvironment();
        if (!server)
            return;
        QString error;
        // Creates a database for this run. Its name is what the program's connection is then
        // pointed at.
        QVERIFY2(m_db.Create(*server, &error), qPrintable(error));
        SetConnectionParam("HostName", server->Host, m_online);
        SetConnectionParam("User_Name", server->User, m_online);
        SetConnectionParam("Password", server->Password, m_online);
        SetConnectionParam("Database", m_db.Name(), m_online);
        m_online.Port = server->Port;
        // Opened once for the whole run. init checks Connected() to decide whether to reset the
        // table.
        QVERIFY2(m_online.Open(), qPrintable(m_online.LastError()));
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_dialogs = std::make_unique<DialogRecorder>();
        m_worker = std::make_unique<TDbWorker>(QStringLiteral("ConfigTestWorker"));
        m_settings = TMainSettings();
        // The globals a form reads and writes are reset here, because the tests change them: hour
        // 7, day offset 0, no shutdown, setup mode off.
        FirstChangeStart = 7;
        DateIncrement = 0;
        ShutdownOnExit = false;
        InteractiveSetupMode = false;
        if (m_online.Connected()) {
            // A test may have dropped the table.
            QString error;
            // Reloads the schema because windowOpensWithoutTheTable drops the setup table.
            QVERIFY2(m_db.LoadSchema(&error), qPrintable(error));
            // Empties the table, so each test sees only what it inserts itself.
            QVERIFY(m_db.Run("delete from setup").isActive());
        }
    }

    void cleanup()
    {
        // A test that failed while it held a row lets it go before the
        // worker that may wait for it ends.
        if (m_online.Connected())
            m_db.Connection().rollback();
        // The worker goes before the recorder and the directory. Any request it still runs ends
        // while the objects the forms use still exist.
        m_worker.reset();
        m_dialogs.reset();
        m_dir.reset();
    }

    void looksAsDesigned()
    {
        // The offline connection is enough here: no assertion in this test needs the constants
        // table.
        auto form = MakeForm(m_offline);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(form->windowTitle(), "Конфигурация программы");
        // Equal minimum and maximum sizes make a fixed-size window of 696 × 484.
        QCOMPARE(form->size(), QSize(696, 484));
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QCOMPARE(form->font().family(), "MS Sans Serif");
        QCOMPARE(form->font().pixelSize(), 13);
        QVERIFY(form->font().bold());
        QCOMPARE(form->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        QStringList pages;
        for (int i = 0; i < form->PageControl1->count(); ++i)
            pages << form->PageControl1->tabText(i);
        QCOMPARE(pages, (QStringList{"Общие", "Константы", "Оформление"}));
        QCOMPARE(form->ButClose->text(), "Закрыть");

        // The password is masked with "$" and editable only while remembered.
        QCOMPARE(form->EditMySQL_Password->echoMode(), QLineEdit::Password);
        // One mask character per typed character: "abc" displays as "$$$".
        form->EditMySQL_Password->setText("abc");
        QCOMPARE(form->EditMySQL_Password->displayText(), "$$$");
        // Disabled at first, because the freshly reset settings leave "save password" unchecked.
        // The checkbox toggles the field both ways.
        QVERIFY(!form->EditMySQL_Password->isEnabled());
        form->CheckBoxSavePassword->setChecked(true);
        QVERIFY(form->EditMySQL_Password->isEnabled());
        form->CheckBoxSavePassword->setChecked(false);
        QVERIFY(!form->EditMySQL_Password->isEnabled());

        const QList<std::pair<QToolButton *, QString>> hints = {
            {form->NavFirst, "Первая запись"},    {form->NavPrior, "Предыдущая запись"},
            {form->NavNext, "Следующая запись"},  {form->NavLast, "Последняя запись"},
            {form->NavInsert, "Добавить запись"}, {form->NavDelete, "Удалить запись"},
        };
        for (const auto &[button, hint] : hints)
            QCOMPARE(button->toolTip(), hint);
        QCOMPARE(form->ButSaveConst->text(), "Сохранить изменения");
        QCOMPARE(form->ButSaveConst->toolTip(), "Сохранить новые константы");
        const QStringList titles = {"Краткое имя", "Значение", "Описание"};
        // The grid's column widths, in the order of the titles above.
        const QList<int> widths = {195, 98, 350};
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(form->SetupTable->headerData(c, Qt::Horizontal).toString(), titles.at(c));
            QCOMPARE(form->GridConst->columnWidth(c), widths.at(c));
        }

        // Two samples a medium, tagged 10 (i + 1) running and one more stopped.
        QList<int> tags;
        // findChildren searches the whole tree, so the samples on the colours page are found while
        // another page is current.
        const QList<TOutField *> samples = form->findChildren<TOutField *>();
        for (const TOutField *sample : samples) {
            tags << sample->Tag();
            QVERIFY(sample->objectName().startsWith("OutField"));
            QCOMPARE(sample->toolTip(), "Выбрать другой цвет...");
            QCOMPARE(sample->cursor().shape(), Qt::PointingHandCursor);
        }
        // Sorted because findChildren returns the samples in creation order, not by tag.
        std::sort(tags.begin(), tags.end());
        QCOMPARE(tags, (QList<int>{10, 11, 20, 21, 30, 31, 40, 41, 50, 51, 60, 61, 70, 71, 80, 81,
                                   90, 91}));

        // Every caption fits its control and every control its page.
        for (QWidget *page : {form->TabSheet1, form->TabSheet2, form->TabSheet3}) {
            // Making the page current before measuring gives its controls their laid-out geometry.
            form->PageControl1->setCurrentWidget(page);
            const QList<QWidget *> controls = page->findChildren<QWidget *>();
            for (QWidget *control : controls) {
                // The grid's own children, its viewport, scroll bars and headers, are skipped:
                // they are sized by the grid, not by the page layout.
                if (form->GridConst->isAncestorOf(control))
                    continue;
                // Maps the control's top-left corner into page coordinates, so nested controls are
                // checked against the page rectangle too.
                const QRect inPage(control->mapTo(page, QPoint(0, 0)), control->size());
                QVERIFY2(page->rect().contains(inPage), qPrintable(control->objectName()));
                // Only texts on a single line are checked against their width: non-wrapping labels
                // and buttons. A wrapping label may grow downwards instead.
                const bool captioned = (qobject_cast<QLabel *>(control) &&
                                        !qobject_cast<QLabel *>(control)->wordWrap()) ||
                                       qobject_cast<QAbstractButton *>(control);
                if (captioned)
                    QVERIFY2(control->sizeHint().width() <= control->width(),
                             qPrintable(QString("\"%1\" needs %2, has %3")
                                            .arg(control->property("text").toString())
                                            .arg(control->sizeHint().width())
                                            .arg(control->width())));
            }
        }

        // Nothing to save: closing asks nothing.
        form->ButClose->click();
        // With no edits and no pending constants, the close takes effect at once and no message
        // box is recorded.
        QVERIFY(!form->isVisible());
        QVERIFY(m_dialogs->Messages().isEmpty());
    }

    void colorsAreRead_data()
    {
        // Each row gives an ini text and the colour sets and label font it should produce over the
        // baseline.
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QList<int>>("on");
        QTest::addColumn<QList<int>>("off");
        QTest::addColumn<QString>("fontName");
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<int>("fontColor");
        const QList<int> on = ListOf(BaselineOn);
        const QList<int> off = ListOf(BaselineOff);
        // Sections missing from the file: the colour sets keep the baseline, while the label font
        // takes its defaults, Courier New Cyr at 8 in colour 65280 (0xFF00).
        QTest::newRow("decimal") << "[OnColors]\r\nCondition=255\r\n"
                                 << SetWith(BaselineOn, {{0, 255}}) << off << "Courier New Cyr" << 8
                                 << 65280;
        // Hexadecimal with the "0x" prefix, in either letter case. Condition is index 0 and Water
        // is index 2 of the set.
        QTest::newRow("0x hexadecimal")
            << "[OnColors]\r\nCondition=0x000000FF\r\nWater=0x00ffff00\r\n"
            << SetWith(BaselineOn, {{0, 255}, {2, 0xFFFF00}}) << off << "Courier New Cyr" << 8
            << 65280;
        // Hexadecimal with the "$" prefix. GC_mix is index 5, so $8080 lands there.
        QTest::newRow("$ hexadecimal")
            << "[OffColors]\r\nGC_mix=$8080\r\n"
            << on << SetWith(BaselineOff, {{5, 0x8080}}) << "Courier New Cyr" << 8 << 65280;
        // 0xFF00000F is 4278190095, which exceeds the signed 32-bit range. Minus 2^32 it becomes
        // -16777201 in WaterCyrcle, index 8.
        QTest::newRow("above 0x7FFFFFFF wraps to the signed value")
            << "[OffColors]\r\nWaterCyrcle=0xFF00000F\r\n"
            << on << SetWith(BaselineOff, {{8, -16777201}}) << "Courier New Cyr" << 8 << 65280;
        // In OnColors the bad HydroCyclone value stops the reading, so ShlamWater and WaterCyrcle
        // keep their baseline. In OffColors Condition=abc stops before Water=3. The AdvLabels
        // section is still read in full.
        QTest::newRow("a bad value stops its section only")
            << "[OnColors]\r\nCondition=1000\r\nNonCondition=2000\r\nWater=3000\r\n"
               "HydroCyclone=abc\r\nShlamWater=5000\r\nWaterCyrcle=9000\r\n"
               "[OffColors]\r\nCondition=abc\r\nWater=3\r\n"
               "[AdvLabels]\r\nFontName=Arial\r\nFontSize=12\r\nFontColor=255\r\n"
            << SetWith(BaselineOn, {{0, 1000}, {1, 2000}, {2, 3000}}) << off << "Arial" << 12
            << 255;
        // The font name Arial is read first, but the bad size ends the section: the size stays at
        // 20 and the colour at 1 from the baseline. The name stays "Arial" even though the
        // expected defaults appear only when a key is absent.
        QTest::newRow("a bad font size stops the font")
            << "[AdvLabels]\r\nFontName=Arial\r\nFontSize=big\r\nFontColor=255\r\n"
            << on << off << "Arial" << 20 << 1;
        // Absent keys take the defaults, Courier New Cyr and 65280, not the baseline values
        // "Baseline" and 1.
        QTest::newRow("missing font keys take their defaults")
            << "[AdvLabels]\r\nFontSize=12\r\n"
            << on << off << "Courier New Cyr" << 12 << 65280;
    }

    // Over a current state that differs from the initial one: a key that is
    // not read keeps the current colour.
    void colorsAreRead()
    {
        QFETCH(QString, ini);
        auto form = MakeForm(m_offline);
        // The baseline is set after construction. The form was built before the file was written,
        // so the LoadColors call below is the only read of this row's file.
        form->Colors().OnColors = BaselineOn;
        form->Colors().OffColors = BaselineOff;
        form->Colors().LabelFontName = "Baseline";
        form->Colors().LabelFontSize = 20;
        form->Colors().LabelFontColor = 1;
        WriteIni(ini);
        // Reads the colours explicitly from the file just written. No message is expected even for
        // bad values: a bad value stops its section without a report.
        form->LoadColors();
        QTEST(ListOf(form->Colors().OnColors), "on");
        QTEST(ListOf(form->Colors().OffColors), "off");
        QTEST(form->Colors().LabelFontName, "fontName");
        QTEST(form->Colors().LabelFontSize, "fontSize");
        QTEST(int(form->Colors().LabelFontColor), "fontColor");
        QVERIFY(m_dialogs->Messages().isEmpty());
    }

    void acceptedColorsAreWrittenAsHex()
    {
        // Condition=-16777201 is the signed form of 0xFF00000F; the written file must show it
        // again in that unsigned hexadecimal form.
        WriteIni("[main]\r\nCaption=Plant\r\n[OnColors]\r\nCondition=255\r\n"
                 "[OffColors]\r\nCondition=-16777201\r\n");
        auto form = MakeForm(m_offline);
        int applied = 0;
        form->OnColorsAccepted = [&applied] { ++applied; };
        form->show();
        // Applying writes every colour of both sets and the label font, and calls OnColorsAccepted
        // exactly once.
        form->ButApplyNewColors->click();
        QCOMPARE(applied, 1);
        // The [main] section survives untouched. Each colour is written as "0x" followed by eight
        // upper-case hex digits, 255 as 0x000000FF and -16777201 as 0xFF00000F. Keys come in
        // medium order, Condition through WaterCyrcle.
        QCOMPARE(Ini(), QByteArray("[main]\r\nCaption=Plant\r\n"
                                   "[OnColors]\r\nCondition=0x000000FF\r\n"
                                   "NonCondition=0x0000FF00\r\nWater=0x00FFFF00\r\n"
                                   "HydroCyclone=0x0000FFFF\r\nShlamWater=0x00FF0000\r\n"
                                   "GC_mix=0x00008080\r\nEBM_rotor=0x0000FFFF\r\n"
                                   "EBM_stator=0x00FF0000\r\nWaterCyrcle=0x00FFFF00\r\n"
                                   "[OffColors]\r\nCondition=0xFF00000F\r\n"
                                   "NonCondition=0x0000FF00\r\nWater=0x00FFFF00\r\n"
                                   "HydroCyclone=0x0000FFFF\r\nShlamWater=0x00FF0000\r\n"
                                   "GC_mix=0x00008080\r\nEBM_rotor=0x0000FFFF\r\n"
                                   "EBM_stator=0x00FF0000\r\nWaterCyrcle=0x00FFFF00\r\n"
                                   "[AdvLabels]\r\nFontName=Courier New Cyr\r\nFontSize=8\r\n"
                                   "FontColor=65280\r\n"));
        // Read back, the file gives the same sets.
        auto again = MakeForm(m_offline);
        // The second form loads the file in its constructor, so comparing it with the first form's
        // sets checks that writing and reading back agree.
        QCOMPARE(ListOf(again->Colors().OnColors), ListOf(form->Colors().OnColors));
        QCOMPARE(ListOf(again->Colors().OffColors), ListOf(form->Colors().OffColors));
        QVERIFY(m_dialogs->Messages().isEmpty());
    }

    void failedColorSaveIsReportedOnce()
    {
        // A settings file below a plain file cannot be written.
        QFile blocker(m_dir->filePath("plain"));
        // A regular file named "plain", so the path below would need a directory where a file
        // stands, and the settings file cannot be created.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString iniPath = m_dir->filePath("plain/vastrel.INI");
        TColorSettings colors;
        // Built by hand with a local TColorSettings so that it can be given the unwritable path
        // instead of IniPath().
        TFormConfig form(m_settings, colors, m_offline, *m_worker, iniPath);
        int applied = 0;
        form.OnColorsAccepted = [&applied] { ++applied; };
        // Counted before, so the check below sees exactly one new event from this save.
        const int events = ProgramEventRing().Count();
        form.show();
        form.PageControl1->setCurrentWidget(form.TabSheet3);
        // Set before the click, so the colour dialog the sample opens returns this colour.
        m_dialogs->AnswerColor(QColor(1, 2, 3));
        // Tag 10 is medium 0 while running, so the pick goes to OnColors[0].
        QTest::mouseClick(Sample(form, 10), Qt::LeftButton);
        form.ButApplyNewColors->click();

        // One failed save gives exactly one logged event and one error box, not one per section or
        // key.
        QCOMPARE(ProgramEventRing().Count(), events + 1);
        QCOMPARE(ProgramEventRing().Entry(events).Text, "Ошибка в TFormConfig::SaveColors()");
        QCOMPARE(Errors().size(), 1);
        // The error box names the file with native separators, as the path would appear to the
        // operator.
        QVERIFY2(Errors().at(0).contains(QDir::toNativeSeparators(iniPath)),
                 qPrintable(Errors().at(0)));
        // Accepted all the same: the diagram shows the colours of this run.
        QCOMPARE(colors.OnColors[0], RGBColor(1, 2, 3));
        // OnColorsAccepted still runs once, even though the save failed.
        QCOMPARE(applied, 1);
    }

    void samplesShowTheirSets()
    {
        QString ini = "[OnColors]\r\n";
        // Decimal values 1000 + i and 2000 + i, one per medium, make every sample's expected
        // colour distinct.
        for (int i = 0; i < ProcessMediaCount; ++i)
            ini += QString("%1=%2\r\n").arg(ProcessMedia[i].Key).arg(1000 + i);
        ini += "[OffColors]\r\n";
        for (int i = 0; i < ProcessMediaCount; ++i)
            ini += QString("%1=%2\r\n").arg(ProcessMedia[i].Key).arg(2000 + i);
        WriteIni(ini);
        auto form = MakeForm(m_offline);
        form->show();
        form->PageControl1->setCurrentWidget(form->TabSheet3);
        for (int i = 0; i < ProcessMediaCount; ++i) {
            // Sample 10 × (i + 1) shows OnColors[i], and the one tagged one higher shows
            // OffColors[i].
            QCOMPARE(Sample(*form, 10 * (i + 1))->Brush()->Color(), 1000 + i);
            QCOMPARE(Sample(*form, 10 * (i + 1) + 1)->Brush()->Color(), 2000 + i);
        }
    }

    void pickedColorCountsOnlyWhenAccepted_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("index");
        // Tag 10 → running set, index 0; tag 11 → stopped set, index 0; tag 80 → 10 × (7 + 1),
        // running, index 7; tag 91 → 10 × (8 + 1) + 1, stopped, index 8.
        QTest::newRow("Кондиция running, tag 10") << 10 << true << 0;
        QTest::newRow("Кондиция stopped, tag 11") << 11 << false << 0;
        QTest::newRow("Статор ЭБМ running, tag 80") << 80 << true << 7;
        QTest::newRow("Брызгала stopped, tag 91") << 91 << false << 8;
    }

    void pickedColorCountsOnlyWhenAccepted()
    {
        QFETCH(int, tag);
        QFETCH(bool, running);
        QFETCH(int, index);
        auto form = MakeForm(m_offline);
        int applied = 0;
        form->OnColorsAccepted = [&applied] { ++applied; };
        form->show();
        form->PageControl1->setCurrentWidget(form->TabSheet3);
        const TColorSet on = form->Colors().OnColors;
        const TColorSet off = form->Colors().OffColors;
        // RGBColor turns the three components into a TColor, which ColorToQColor converts back
        // into what the recorder answers with.
        const TColor chosen = RGBColor(10, 20, 30);

        m_dialogs->AnswerColor(ColorToQColor(chosen));
        QTest::mouseClick(Sample(*form, tag), Qt::LeftButton);
        // One click opens exactly one colour dialog.
        QCOMPARE(m_dialogs->ColorDialogs(), 1);
        // The sample shows the pick at once, while both sets and the callback count stay untouched
        // until the apply button is pressed.
        QCOMPARE(Sample(*form, tag)->Brush()->Color(), chosen);
        QCOMPARE(ListOf(form->Colors().OnColors), ListOf(on));
        QCOMPARE(ListOf(form->Colors().OffColors), ListOf(off));
        QCOMPARE(applied, 0);

        form->ButApplyNewColors->click();
        TColorSet expectedOn = on;
        TColorSet expectedOff = off;
        (running ? expectedOn : expectedOff)[index] = chosen;
        // Only the entry picked changes, in the set its tag selects; every other entry keeps its
        // previous value.
        QCOMPARE(ListOf(form->Colors().OnColors), ListOf(expectedOn));
        QCOMPARE(ListOf(form->Colors().OffColors), ListOf(expectedOff));
        QCOMPARE(applied, 1);
        const TIniFile ini(IniPath());
        // Read back through TIniFile: the key of the picked medium in its section holds the colour
        // in the form ColorToIniText produces.
        QCOMPARE(ini.ReadString(running ? "OnColors" : "OffColors", ProcessMedia[index].Key, ""),
                 ColorToIniText(chosen));
    }

    void closingDropsUnacceptedPicks()
    {
        auto form = MakeForm(m_offline);
        form->show();
        form->PageControl1->setCurrentWidget(form->TabSheet3);
        const TColorSet off = form->Colors().OffColors;
        // A cancelled dialog changes nothing.
        QTest::mouseClick(Sample(*form, 91), Qt::LeftButton);
        // No colour answer was set, so this dialog is cancelled and the sample keeps its colour.
        QCOMPARE(m_dialogs->ColorDialogs(), 1);
        QCOMPARE(Sample(*form, 91)->Brush()->Color(), off[8]);

        // A real pick this time, then a close without applying.
        m_dialogs->AnswerColor(QColor(10, 20, 30));
        QTest::mouseClick(Sample(*form, 91), Qt::LeftButton);
        form->ButClose->click();
        QVERIFY(!form->isVisible());
        // Closing discarded the pick: the stopped set is exactly as before.
        QCOMPARE(ListOf(form->Colors().OffColors), ListOf(off));

        form->show();
        // The page last shown comes back on reopening.
        QCOMPARE(form->PageControl1->currentWidget(), form->TabSheet3);
        // Reopening rebuilds the samples from the accepted sets, so the dropped pick no longer
        // shows.
        QCOMPARE(Sample(*form, 91)->Brush()->Color(), off[8]);
        // Applying after the reopen writes the unchanged set. This shows the pick was discarded,
        // not merely hidden.
        form->ButApplyNewColors->click();
        QCOMPARE(ListOf(form->Colors().OffColors), ListOf(off));
    }

    void dayButtonsKeepTheirBounds_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("presses");
        QTest::addColumn<QString>("shown");
        // The day offset buttons hold the shown value within 0 to 3, with one exception given by
        // the last row.
        QTest::newRow("0 goes no lower") << 0 << "-"
                                         << "0";
        QTest::newRow("up to 3 and no further") << 0 << "++++"
                                                << "3";
        QTest::newRow("3 goes no higher") << 3 << "+"
                                          << "3";
        QTest::newRow("down to 0 and no further") << 3 << "----"
                                                  << "0";
        QTest::newRow("up and down") << 1 << "+-+"
                                     << "2";
        // From 5, read from outside the range, '+' leaves 5, and only '-' moves it, to 4.
        QTest::newRow("above 3 from the file only goes down") << 5 << "+-"
                                                              << "4";
    }

    void dayButtonsKeepTheirBounds()
    {
        QFETCH(int, start);
        QFETCH(QString, presses);
        QFETCH(QString, shown);
        DateIncrement = start;
        auto form = MakeForm(m_offline);
        form->show();
        QCOMPARE(form->StartChangeDayLabel->text(), QString::number(start));
        for (const QChar press : presses)
            (press == '+' ? form->ButIncDay : form->ButDecDay)->click();
        QCOMPARE(form->StartChangeDayLabel->text(), shown);
        // The global DateIncrement stays as it was until the general page is applied.
        QCOMPARE(DateIncrement, start);
        form->ButApplyGeneralPage->click();
        QCOMPARE(DateIncrement, shown.toInt());
    }

    void hourButtonsWrap_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("presses");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("hour");
        // Hours are shown as "H:00" with no leading zero and wrap modulo 24: 23 + 1 → 0 and 0 − 1
        // → 23.
        QTest::newRow("as read") << 9 << ""
                                 << "9:00" << 9;
        QTest::newRow("23 up wraps to 0") << 23 << "+"
                                          << "0:00" << 0;
        QTest::newRow("0 down wraps to 23") << 0 << "-"
                                            << "23:00" << 23;
        QTest::newRow("7 up five times") << 7 << "+++++"
                                         << "12:00" << 12;
        // Twenty-four presses complete the cycle: 5 + 24 ≡ 5.
        QTest::newRow("round the clock back") << 5 << "++++++++++++++++++++++++"
                                              << "5:00" << 5;
    }

    void hourButtonsWrap()
    {
        QFETCH(int, start);
        QFETCH(QString, presses);
        QFETCH(QString, shown);
        QFETCH(int, hour);
        FirstChangeStart = start;
        auto form = MakeForm(m_offline);
        form->show();
        for (const QChar press : presses)
            (press == '+' ? form->ButIncHout : form->ButDecHour)->click();
        QCOMPARE(form->StartChangeLabel->text(), shown);
        // PendingStartHour holds the value shown until the apply button copies it into
        // FirstChangeStart.
        QCOMPARE(form->PendingStartHour, hour);
        QCOMPARE(FirstChangeStart, start);
        form->ButApplyGeneralPage->click();
        QCOMPARE(FirstChangeStart, hour);
    }

    void generalPageIsAppliedOnlyOnRequest()
    {
        m_settings.MySQLHost = "10.0.0.1";
        m_settings.MySQLPort = 3307;
        m_settings.MySQLLogin = "operator";
        // Captured before the form exists, so the check after applying covers anything the form
        // did to the connection.
        const QStringList paramsBefore = m_offline.Params;
        auto form = MakeForm(m_offline);
        form->show();
        QCOMPARE(form->EditMySQL_Host->text(), "10.0.0.1");
        QCOMPARE(form->EditMySQL_Port->value(), 3307);
        QCOMPARE(form->EditMySQL_Login->text(), "operator");
        QVERIFY(!form->CheckBoxShutdownOnExit->isChecked());

        form->EditMySQL_Host->setText("10.0.0.2");
        form->EditMySQL_Port->setValue(13306);
        form->EditMySQL_Login->setText("shift");
        form->CheckBoxShutdownOnExit->setChecked(true);
        // From the values init set, 0 days and hour 7, one press each makes 1 and 8.
        form->ButIncDay->click();
        form->ButIncHout->click();
        // Edits in the boxes do not reach the settings or the globals before the apply.
        QCOMPARE(m_settings.MySQLHost, "10.0.0.1");
        QVERIFY(!ShutdownOnExit);

        form->ButApplyGeneralPage->click();
        QCOMPARE(m_settings.MySQLHost, "10.0.0.2");
        QCOMPARE(m_settings.MySQLPort, 13306);
        QCOMPARE(m_settings.MySQLLogin, "shift");
        QVERIFY(ShutdownOnExit);
        QCOMPARE(DateIncrement, 1);
        QCOMPARE(FirstChangeStart, 8);
        // Nothing is written and the connection keeps its settings until the
        // next start.
        QVERIFY(!QFile::exists(IniPath()));
        QCOMPARE(m_offline.Params, paramsBefore);

        // Shown again, the page shows the running settings, not what was
        // typed and dropped.
        form->EditMySQL_Host->setText("typed, not applied");
        // Leaving the page and coming back refills its boxes from the running settings.
        form->PageControl1->setCurrentWidget(form->TabSheet3);
        form->PageControl1->setCurrentWidget(form->TabSheet1);
        QCOMPARE(form->EditMySQL_Host->text(), "10.0.0.2");
    }

    void passwordOnApply_data()
    {
        QTest::addColumn<bool>("remembered");
        QTest::addColumn<bool>("remember");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("password");
        // remembered is the checkbox's state in the settings, remember the state it is set to
        // before applying, action what is done to the box, and password the one stored afterwards.
        QTest::newRow("remembered, untouched: kept") << true << true << "untouched"
                                                     << "secret";
        QTest::newRow("remembered, emptied on purpose") << true << true << "emptied"
                                                        << "";
        QTest::newRow("remembered, retyped") << true << true << "retyped"
                                             << "new";
        // Not remembered and left so: the box stays disabled and the stored password is kept, not
        // cleared.
        QTest::newRow("not remembered: box disabled, kept") << false << false << "untouched"
                                                            << "secret";
        QTest::newRow("remembered from now on, untouched: kept") << false << true << "untouched"
                                                                 << "secret";
    }

    void passwordOnApply()
    {
        QFETCH(bool, remembered);
        QFETCH(bool, remember);
        QFETCH(QString, action);
        m_settings.SavePassword = remembered;
        m_settings.MySQLPassword = "secret";
        auto form = MakeForm(m_offline);
        form->show();
        QCOMPARE(form->CheckBoxSavePassword->isChecked(), remembered);
        QCOMPARE(form->EditMySQL_Password->isEnabled(), remembered);
        // The stored six-character password is shown masked even while the box is disabled.
        QCOMPARE(form->EditMySQL_Password->displayText(), "$$$$$$");

        // Toggling the checkbox enables or disables the password box to match.
        form->CheckBoxSavePassword->setChecked(remember);
        QCOMPARE(form->EditMySQL_Password->isEnabled(), remember);
        if (action == "emptied")
            form->EditMySQL_Password->clear();
        else if (action == "retyped")
            form->EditMySQL_Password->setText("new");
        form->ButApplyGeneralPage->click();
        QTEST(m_settings.MySQLPassword, "password");
        // The checkbox state is applied as SavePassword in every case.
        QCOMPARE(m_settings.SavePassword, remember);
    }

    void setupModeAsksTheWindowsInOrder()
    {
        QStringList log;
        RecordingTarget divider("divider", log);
        RecordingTarget parameters("parameters", log);
        RecordingTarget levels("levels", log);
        RecordingTarget diagram("diagram", log);
        auto form = MakeForm(m_offline);
        // A window that does not exist is left out.
        form->SetupModeTargets = {&divider, &parameters, nullptr, &levels, &diagram};
        form->show();
        form->PageControl1->setCurrentWidget(form->TabSheet3);
        QCOMPARE(form->ButColorConfigOn->text(), "Включить");
        QCOMPARE(form->ButColorConfigOff->text(), "Выключить");

        // The buttons show the state: the one of the state it is in is off.
        const auto *state = form->findChild<QLabel *>("LabelSetupModeState");
        // Setup mode starts off, as init set it, so only the button that switches it on is
        // enabled.
        QVERIFY(!form->ButColorConfigOff->isEnabled());
        QCOMPARE(state->text(), "Режим настройки выключен");
        // A button that cannot be pressed looks it.
        QVERIFY(
            form->ButColorConfigOff->palette().color(QPalette::Disabled, QPalette::ButtonText) !=
            form->ButColorConfigOn->palette().color(QPalette::Active, QPalette::ButtonText));

        // Switching on sets the global before asking the windows, which is why every entry reads
        // ":on".
        form->ButColorConfigOn->click();
        QVERIFY(InteractiveSetupMode);
        QCOMPARE(log, (QStringList{"divider:on", "parameters:on", "levels:on", "diagram:on"}));
        QVERIFY(!form->ButColorConfigOn->isEnabled());
        QVERIFY(form->ButColorConfigOff->isEnabled());
        QCOMPARE(state->text(), "Режим настройки включён");
        log.clear();
        form->ButColorConfigOff->click();
        QVERIFY(!InteractiveSetupMode);
        // Switching off asks the same windows in the same order.
        QCOMPARE(log, (QStringList{"divider:off", "parameters:off", "levels:off", "diagram:off"}));
        QVERIFY(form->ButColorConfigOn->isEnabled());
        QCOMPARE(state->text(), "Режим настройки выключен");
    }

    void connectionTestFails_data()
    {
        // Each MySQL version setting selects its own driver function, driver library and vendor
        // library for the test connection.
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("driverFunc");
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("vendorLib");
        QTest::newRow("MySQL 5") << 5 << "getSQLDriverMYSQL50"
                                 << "dbxopenmysql50.dll"
                                 << "libmySQL5.dll";
        QTest::newRow("MySQL 4") << 4 << "getSQLDriverMYSQL"
                                 << "dbexpmysql.dll"
                                 << "libmySQL4.dll";
    }

    void connectionTestFails()
    {
        QFETCH(int, version);
        m_settings.MySQLVersion = version;
        const QStringList paramsBefore = m_offline.Params;
        auto form = MakeForm(m_offline);
        form->show();
        // Messages shown before the test are counted, so the wait below looks for exactly one
        // more.
        const qsizetype shown = m_dialogs->Messages().size();
        form->EditMySQL_Host->setText("127.0.0.1");
        // Port 1, where nothing listens, so the attempt fails.
        form->EditMySQL_Port->setValue(1);
        form->EditMySQL_Login->setText("operator");
        form->CheckBoxSavePassword->setChecked(true);
        form->EditMySQL_Password->setText("typed");
        // The test runs without blocking the window, so the button is disabled at once, before any
        // result.
        form->ButMySQL_Test->click();
        // One test at a time; the window goes on meanwhile.
        QVERIFY(!form->ButMySQL_Test->isEnabled());

        // QTRY_COMPARE keeps processing events until the one result box arrives, or its default
        // timeout passes. Only then is the button enabled again.
        QTRY_COMPARE(m_dialogs->Messages().size(), shown + 1);
        QVERIFY(form->ButMySQL_Test->isEnabled());
        const DialogRecorder::Message message = m_dialogs->Messages().last();
        QCOMPARE(message.Text, "Не удалось подключиться к MySQL серверу.");
        QCOMPARE(message.Caption, "Ошибка");
        QCOMPARE(message.Icon, mtError);
        QCOMPARE(message.Buttons, TMsgDlgButtons(mbOK));
        // The test connection took the boxes; the program's is untouched.
        const TSQLConnection &test = *form->SQLConnectionTest;
        // The test connection took the values typed in the boxes, including the password, which
        // was typed while "save password" was checked.
        QCOMPARE(test.Param("HostName"), "127.0.0.1");
        QCOMPARE(test.Param("User_Name"), "operator");
        QCOMPARE(test.Param("Password"), "typed");
        // The database name is taken from the program's connection, since the page has no box for
        // it.
        QCOMPARE(test.Param("Database"), m_offline.Param("Database"));
        QCOMPARE(test.Port, 1);
        QTEST(test.GetDriverFunc, "driverFunc");
        QTEST(test.LibraryName, "library");
        QTEST(test.VendorLib, "vendorLib");
        // After a failed attempt the test connection is left closed.
        QVERIFY(!test.Connected());
        QCOMPARE(m_offline.Params, paramsBefore);
    }

    void connectionTestSucceedsWithoutRetyping()
    {
        VASTREL_REQUIRE_TEST_SERVER(server);
        // The program's connection has an old password; the settings hold
        // the right one, which the page shows without retyping.
        TSQLConnection program("config-program");
        // Starts as a copy of the working settings. Only the password is then made wrong.
        CopyConnectionSettings(m_online, program);
        SetConnectionParam("Password", "old", program);
        // The settings hold the correct values, which the page shows. The test uses what the page
        // shows, not the program's connection.
        m_settings.MySQLHost = server->Host;
        m_settings.MySQLPort = server->Port;
        m_settings.MySQLLogin = server->User;
        m_settings.MySQLPassword = server->Password;
        m_settings.SavePassword = true;
        auto form = MakeForm(program);
        form->show();
        const qsizetype shown = m_dialogs->Messages().size();
        // No box is edited: the saved password shown masked is used as it stands.
        form->ButMySQL_Test->click();

        QTRY_COMPARE(m_dialogs->Messages().size(), shown + 1);
        const DialogRecorder::Message message = m_dialogs->Messages().last();
        QCOMPARE(message.Text, "Подключение к серверу успешно установлено.");
        QCOMPARE(message.Caption, "Тест подключения");
        QCOMPARE(message.Icon, mtInformation);
        // A successful test closes its connection again.
        QVERIFY(!form->SQLConnectionTest->Connected());
        // The program's own connection keeps its old password: the test never writes back into it.
        QCOMPARE(program.Param("Password"), "old");
    }

    void constantsAreShownByName()
    {
        VASTREL_REQUIRE_TEST_SERVER(server);
        auto form = ShowConstants();
        QVERIFY(Settled(*form));
        QVERIFY(form->GridConst->isVisible());
        QVERIFY(!form->LabelSetupError->isVisible());
        // Sorted by name whatever the insert order. Decimals show with a comma, and Level's null
        // comment shows as an empty cell.
        QCOMPARE(GridRows(*form),
                 (QStringList{"KDens|1,5|Плотность", "Level|42|", "Zeta|-0,001|последняя"}));
        QCOMPARE(form->GridConst->columnWidth(0), 195);
        QCOMPARE(form->GridConst->columnWidth(1), 98);
        QCOMPARE(form->GridConst->columnWidth(2), 350);
        // The first row is current when the table appears.
        QCOMPARE(form->GridConst->currentIndex().row(), 0);
    }

    void insertEditDelete()
    {
        VASTREL_REQUIRE_TEST_SERVER(server);
        auto form = ShowConstants();
        QVERIFY(Settled(*form));

        // An inserted row left without a word typed is dropped.
        form->NavInsert->click();
        // Inserting adds a fourth, empty row to the model.
        QCOMPARE(form->SetupTable->rowCount(), 4);
        form->NavNext->click();
        // Moving off the empty inserted row removes it: nothing is sent.
        QCOMPARE(form->SetupTable->rowCount(), 3);

        // Insert: sent when the row is left.
        form->NavInsert->click();
        // The inserted row's position is taken from the current index, not assumed.
        const int row = form->GridConst->currentIndex().row();
        Edit(*form, row, 0, "Alpha");
        Edit(*form, row, 1, "2,5");
        Edit(*form, row, 2, "новая");
        QCOMPARE(GridRows(*form).at(row), "*Alpha|2,5|новая");
        // Typed but not yet sent: the server still has three rows, and the grid row carries "*".
        QCOMPARE(ServerRows().size(), 3);
        // Leaving the inserted row sends it, and Settled waits for the answer.
        form->NavNext->click();
        QVERIFY(Settled(*form));
        QCOMPARE(ServerRows(), (QStringList{"Alpha|2,5|новая", "KDens|1,5|Плотность",
                                            "Level|42|null", "Zeta|-0,001|последняя"}));
        QCOMPARE(GridRows(*form).at(row), "Alpha|2,5|новая");

        // Edit, renaming too: sent by "Сохранить изменения".
        const int level = GridRowOf(*form, "Level");
        // A point is accepted as the separator too: 43.5 is stored and shown back as "43,5". The
        // value and the rename go together under the one save.
        Edit(*form, level, 1, "43.5");
        Edit(*form, level, 0, "Level2");
        form->ButSaveConst->click();
        QVERIFY(Settled(*form));
        QCOMPARE(ServerRows(), (QStringList{"Alpha|2,5|новая", "KDens|1,5|Плотность",
                                            "Level2|43,5|null", "Zeta|-0,001|последняя"}));

        // Delete, after a confirmation; cancelled, nothing happens.
        form->GridConst->setCurrentIndex(form->SetupTable->index(GridRowOf(*form, "Zeta"), 0));
        // Cancelling the confirmation sends nothing, so ServerRows is checked at once without
        // waiting.
        m_dialogs->AnswerMessage(mrCancel);
        form->NavDelete->click();
        QCOMPARE(ServerRows().size(), 4);
        m_dialogs->AnswerMessage(mrOk);
        form->NavDelete->click();
        QVERIFY(Settled(*form));
        // The last recorded message is the delete confirmation, asked with the confirmation icon.
        const DialogRecorder::Message question = m_dialogs->Messages().last();
        QCOMPARE(question.Text, "Удалить запись?");
        QCOMPARE(question.Icon, mtConfirmation);
        QCOMPARE(ServerRows(),
                 (QStringList{"Alpha|2,5|новая", "KDens|1,5|Плотность", "Level2|43,5|null"}));
        QCOMPARE(GridRowOf(*form, "Zeta"), -1);
        QVERIFY(Errors().isEmpty());
        // After the insert, edit and delete, nothing is left pending.
        QVERIFY(!form->SetupTable->HasPendingChanges());
    }

    void valueEditorKeepsWhatIsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // The editor keeps every typed digit: 0,00125 is stored exactly, not rounded to a spin
        // box's decimals.
        QTest::newRow("more decimals than a spin box has") << "0,00125"
                                                           << "Level|0,00125|null";
        QTest::newRow("point as separator") << "-7.25"
                                            << "Level|-7,25|null";
        // An exponent is accepted: 1,5e3 is stored as 1500.
        QTest::newRow("exponent") << "1,5e3"
                                  << "Level|1500|null";
        // Letters are not taken by the editor, so typing "1x2" leaves "12".
        QTest::newRow("letters are not taken") << "1x2"
                                               << "Level|12|null";
        // An emptied cell is stored as a null value.
        QTest::newRow("empty for no value") << ""
                                            << "Level|null|null";
    }

    void valueEditorKeepsWhatIsTyped()
    {
        VASTREL_REQUIRE_TEST_SERVER(server);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        auto form = ShowConstants();
        QVERIFY(Settled(*form));
        // The window must be exposed for the grid to create a real in-place editor.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QModelIndex cell = form->SetupTable->index(GridRowOf(*form, "Level"), 1);
        form->GridConst->setCurrentIndex(cell);
        form->GridConst->edit(cell);
        // The grid's cell editor is a QLineEdit child of its viewport, which is where typed keys
        // go.
        auto *editor = form->GridConst->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        // The editor opens with the value as the grid shows it, "42".
        QCOMPARE(editor->text(), "42");
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, typed);
        // Saving takes what is in the open editor.
        form->ButSaveConst->click();
        QVERIFY(Settled(*form));
        QVERIFY(Errors().isEmpty());
        // Row 1 by name is Level.
        QCOMPARE(ServerRows().at(1), stored);
    }

    // What the server already holds is not sent again.
    void unchangedValuesSendNothing()
    {
        VASTREL_REQUIRE_TEST_SERVER(server);
        // 1e0 / 3 is stored with more digits than the grid displays, so any rounded copy written
        // back would differ from it.
        QVERIFY(m_db.Run("insert into setup values ('Sum', 1e0 / 3, null)").isActive());
        auto form = ShowConstants();
        QVERIFY(Settled(*form));
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QStringList before = ServerRows();

        // A box opened on a value with more digits than it shows, and left.
        const QModelIndex sum = form->SetupTable->index(GridRowOf(*form, "Sum"), 1);
        form->GridConst->setCurrentIndex(sum);
        form->GridConst->edit(sum);
        QVERIFY(form->GridConst->viewport()->findChild<QLineEdit *>());
        // Saving with the editor opened and left untouched must not send anything.
        form->ButSaveConst->click();
        // Checked at once, without waiting: a request would leave the table busy, so idle here
        // means nothing was sent.
        QVERIFY(!form->SetupTable->Busy());
        QVERIFY(!form->SetupTable->HasPendingChanges());

        // Edited and edited back before it was sent.
        const int level = GridRowOf(*form, "Level");
        Edit(*form, level, 1, "50");
        // The "*" marks the change as unsent.
        QCOMPARE(GridRows(*form).at(level), "*Level|50|");
        Edit(*form, level, 1, "42");
        // Typing the original value back removes the mark: there is no longer a change to send.
        QCOMPARE(GridRows(*form).at(level), "Level|42|");
        form->ButSaveConst->click();
        QVERIFY(!form->SetupTable->Busy());
        QVERIFY(Errors().isEmpty());
        QCOMPARE(ServerRows(), before);
        // The stored value still equals 1/3 exactly, so no rounded value from the display
        // overwrote it.
        QSqlQuery exact = m_db.Run("select ConstVal = 1e0 / 3 from setup where ConstName = 'Sum'");
        QVERIFY(exact.next());
        QVERIFY(exact.value(0).toBool());
    }

    void refusedChangeStopsTheSending()
    {
        VASTREL_REQUIRE_TEST_SERVER(server);
        auto form = ShowConstants();
        QVERIFY(Settled(*form));
        const QStringList before = ServerRows();

        // A name that exists: the server refuses, the typed row stays.
        form->GridConst->setCurrentIndex(form->SetupTable->index(0, 0));
        // The new row takes row 0, the current row, as the edits below assume.
        form->NavInsert->click();
        Edit(*form, 0, 0, "KDens");
        Edit(*form, 0, 1, "9");
        // Leaving the row sends the insert. KDens already exists, so the server refuses the
        // duplicate.
        form->NavNext->click();
        QVERIFY(Settled(*form));
        QCOMPARE(Errors().size(), 1);
        QVERIFY2(Errors().at(0).startsWith("Константа \"KDens\" не добавлена:\n"),
                 qPrintable(Errors().at(0)));
        // The server's own error text follows the program's line, here the duplicate key refusal.
        QVERIFY2(Errors().at(0).contains("Duplicate"), qPrintable(Errors().at(0)));
        // The refused row stays in the grid as typed, still marked unsent.
        QCOMPARE(GridRows(*form).at(0), "*KDens|9|");
        QCOMPARE(ServerRows(), before);

        // A later change waits behind it.
        const int level = GridRowOf(*form, "Level");
        // A second change made while the refused insert is still pending.
        Edit(*form, level, 1, "50");
        form->ButSaveConst->click();
        QVERIFY(Settled(*form));
        // Saving tries the refused insert first and is refused again, which gives a second error.
        // The Level change behind it is not sent.
        QCOMPARE(Errors().size(), 2);
        QCOMPARE(ServerRows(), before);
        QCOMPARE(GridRows(*form).at(level), "*Level|50|");

        // Mended, both go in the order they were made.
        Edit(*form, 0, 0, "KDens2");
        // With the name fixed, the insert and then the edit are sent in the order they were made,
        // with no further error.
        form->ButSaveConst->click();
        QVERIFY(Settled(*form));
        QCOMPARE(Errors().size(), 2);
        QCOMPARE(ServerRows(), (QStringList{"KDens|1,5|Плотность", "KDens2|9|null", "Level|50|null",
                                            "Zeta|-0,001|последняя"}));
        QVERIFY(!form->SetupTable->HasPendingChanges());
    }

    void namesAndCommentsAreChecked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("refusal");
        // No name: refused with the generic "Новая константа" text, since there is no name to
        // quote.
        QTest::newRow("no name") << ""
                                 << "c"
                                 << "Новая константа не добавлена:\nне задано краткое имя";
        // A name of spaces only counts as no name.
        QTest::newRow("a name of spaces") << "   "
                                          << "c"
                                          << "Новая константа не добавлена:\nне задано краткое имя";
        // Thirty characters are accepted; the limit counts characters, and each 'Ж' is one.
        QTest::newRow("30 characters") << QString(30, QChar(u'Ж')) << "c"
                                       << "";
        // One character over the limit is refused before anything is sent, and the message quotes
        // the name.
        QTest::newRow("31 characters") << QString(31, QChar(u'Ж')) << "c"
                                       << "Константа \"" + QString(31, QChar(u'Ж')) +
                                              "\" не добавлена:\nкраткое имя длиннее 30 символов";
        // A comment of 251 characters is accepted and one of 252 is refused.
        QTest::newRow("a comment of 251") << "N" << QString(251, QChar(u'ы')) << "";
        QTest::newRow("a comment of 252")
            << "N" << QString(252, QChar(u'ы'))
            << "Константа \"N\" не добавлена:\nописание длиннее 251 символа";
        // Bound, never pasted into the statement.
        QTest::newRow("quotes travel as they are") << "O'Brien\"; --"
                                                   << "'); delete from setup; --"
                                                   << "";
    }

    // The value is left empty, so an accepted row reads name|null|comment on the server.
    void namesAndCommentsAreChecked()
    {
        VASTREL_REQUIRE_TEST_SERVER(server);
        QFETCH(QString, name);
        QFETCH(QString, comment);
        QFETCH(QString, refusal);
        auto form = ShowConstants();
        QVERIFY(Settled(*form));
        const QStringList before = ServerRows();
        form->NavInsert->click();
        const int row = form->GridConst->currentIndex().row();
        Edit(*form, row, 0, name);
        Edit(*form, row, 2, comment);
        form->ButSaveConst->click();
        QVERIFY(Settled(*form));
        // Accepted rows add exactly one row to the server.
        if (refusal.isEmpty()) {
            QVERIFY(Errors().isEmpty());
            QVERIFY(ServerRows().contains(name + "|null|" + comment));
            QCOMPARE(ServerRows().size(), before.size() + 1);
        } else {
            QCOMPARE(Errors(), QStringList{refusal});
            QCOMPARE(ServerRows(), before);
            // A refused row stays in the grid as typed, marked "*", with an empty value.
            QCOMPARE(GridRows(*form).at(row), "*" + name + "||" + comment);
        }
    }

    // Another station changed the table after this one read it.
    void changedMeanwhileOnTheServer_data()
    {
        // elsewhere is the statement another station ran, deleting says whether this form then
        // deletes Level instead of editing it, and refusal is the error expected, empty when the
        // change should go through.
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<QString>("refusal");
        const QString deleted = "delete from setup where ConstName = 'Level'";
        // The row is gone when the edit arrives: it is refused and named.
        QTest::newRow("edit of a row deleted there")
            << deleted << false << "Константа \"Level\" не изменена:\nтакой записи на сервере нет";
        // A delete of a row already deleted is refused as well, and the delete stays pending.
        QTest::newRow("delete of a row deleted there")
            << deleted << true << "Константа \"Level\" не удалена:\nтакой записи на сервере нет";
        // The update finds its row and changes nothing in it: saved.
        QTest::newRow("edit to the value set there")
            << "update setup set ConstVal = 50 where ConstName = 'Level'" << false << "";
    }

    void changedMeanwhileOnTheServer()
    {
        VASTREL_REQUIRE_TEST_SERVER(server);
        QFETCH(QString, elsewhere);
        QFETCH(bool, deleting);
        QFETCH(QString, refusal);
        auto form = ShowConstants();
        QVERIFY(Settled(*form));
        const int level = GridRowOf(*form, "Level");
        // The Level row is made current before the server changes, so the form still holds the row
        // it read earlier.
        form->GridConst->setCurrentIndex(form->SetupTable->index(level, 1));
        // Runs through the test database's connection, after the form has loaded its copy.
        QVERIFY(m_db.Run(elsewhere).isActive());
        if (deleting) {
            m_dialogs->AnswerMessage(mrOk);
            form->NavDelete->click();
        } else {
            Edit(*form, level, 1, "50");
            form->ButSaveConst->click();
        }
        QVERIFY(Settled(*form));
        if (refusal.isEmpty()) {
            QCOMPARE(Errors(), QStringList());
            QVERIFY(!form->SetupTable->HasPendingChanges());
            // Saved: the grid row is plain again and holds 50, the same as the server.
            QCOMPARE(GridRows(*form).at(level), "Level|50|");
            QCOMPARE(ServerRows().at(1), "Level|50|null");
            return;
        }
        QCOMPARE(Errors(), QStringList{refusal});
        // A refused change stays pending, so it is tried again on the next save.
        QVERIFY(form->SetupTable->HasPendingChanges());
        if (!deleting)
            QCOMPARE(GridRows(*form).at(level), "*Level|50|");
    }

    // The server holds the sending up: the window goes on, the grid takes
    // nothing until the answer, and a close waits for it.
    void gridIsReadOnlyWhileSending()
    {
        VASTREL_REQUIRE_TEST_SERVER(server);
        auto form = ShowConstants();
        QVERIFY(Settled(*form));
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // This session holds the row, so that the update waits for it.
        QVERIFY(m_db.Connection().transaction());
        // Locks the Level row inside a transaction on the test database's connection, so the
        // form's update waits.
        QVERIFY(m_db.Run("select * from setup where ConstName = 'Level' for update").isActive());

        const int level = GridRowOf(*form, "Level");
        const QModelIndex value = form->SetupTable->index(level, 1);
        form->GridConst->setCurrentIndex(value);
        form->GridConst->edit(value);
        // A QPointer, so that it becomes null once the grid deletes the editor.
        QPointer<QLineEdit> editor = form->GridConst->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "50");
        // Saving sends the update, which then blocks on the lock.
        form->ButSaveConst->click();
        // Polls the server's process list until an update on the setup table shows for this
        // database. The update is then known to be under way.
        QTRY_VERIFY(m_db.Run("select 1 from information_schema.processlist where db = '" +
                             m_db.Name() + "' and info like 'update setup%'")
                        .next());

        // What was typed went with the sending, and the editor is gone.
        QTRY_VERIFY(!editor);
        // The typed value went with the update and stays marked unsent until the answer.
        QCOMPARE(GridRows(*form).at(level), "*Level|50|");
        // A wait cursor over the grid shows the request is out.
        QCOMPARE(form->GridConst->viewport()->cursor().shape(), Qt::WaitCursor);
        for (QWidget *control : std::initializer_list<QWidget *>{
                 form->NavFirst, form->NavPrior, form->NavNext, form->NavLast, form->NavInsert,
                 form->NavDelete, form->ButSaveConst})
            QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
        // Typing into the grid opens no editor and changes nothing while the update is out.
        QTest::keyClicks(form->GridConst, "7");
        QVERIFY(!form->GridConst->viewport()->findChild<QLineEdit *>());
        QCOMPARE(GridRows(*form).at(level), "*Level|50|");
        // The rest of the window answers.
        form->PageControl1->setCurrentWidget(form->TabSheet1);
        // The general page still works: the day offset goes from 0 to 1.
        form->ButIncDay->click();
        QCOMPARE(form->StartChangeDayLabel->text(), "1");
        form->ButClose->click();
        // The close is held back while the update waits.
        QVERIFY(form->isVisible());

        // Releasing the lock lets the update finish. The held close then completes without any
        // message.
        QVERIFY(m_db.Connection().rollback());
        QTRY_VERIFY(!form->isVisible());
        QCOMPARE(ServerRows().at(1), "Level|50|null");
        QVERIFY(m_dialogs->Messages().isEmpty());
        // The normal cursor is back once the answer has come.
        QCOMPARE(form->GridConst->viewport()->cursor().shape(), Qt::ArrowCursor);
    }

    void crossedLimitsAreConfirmed_data()
    {
        // "min,max" values for URKS_MIN and URKS_MAX, inserted before the form loads.
        QTest::addColumn<QString>("onServer"); // URKS_MIN and URKS_MAX
        QTest::addColumn<QString>("edit");     // "row=value"
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question"); // empty: none asked
        QTest::addColumn<QString>("sent");     // URKS_MIN's value on the server after
        // Raising the minimum to 90 above the maximum of 85 asks first. With "no" the edit is kept
        // unsent and the server keeps 80.
        QTest::newRow("minimum raised above the maximum, declined")
            << "80,85"
            << "URKS_MIN=90" << int(mrNo) << "URKS_MIN 90 > URKS_MAX 85"
            << "80";
        // With "yes" the crossed value is sent anyway and the server holds 90.
        QTest::newRow("minimum raised above the maximum, confirmed")
            << "80,85"
            << "URKS_MIN=90" << int(mrYes) << "URKS_MIN 90 > URKS_MAX 85"
            << "90";
        // Lowering the maximum below the minimum asks the same question, with both values in the
        // text.
        QTest::newRow("maximum lowered below the minimum")
            << "80,85"
            << "URKS_MAX=70" << int(mrNo) << "URKS_MIN 80 > URKS_MAX 70"
            << "80";
        // Limits that stay in order are sent without a question.
        QTest::newRow("minimum below the maximum") << "80,85"
                                                   << "URKS_MIN=84" << int(mrNo) << ""
                                                   << "84";
        // Limits already crossed on the server do not trigger the question when only another
        // constant is edited.
        QTest::newRow("crossed already, another constant edited") << "90,85"
                                                                  << "Level=50" << int(mrNo) << ""
                                                                  << "90";
    }

    void crossedLimitsAreConfirmed()
    {
        VASTREL_REQUIRE_TEST_SERVER(server);
        QFETCH(QString, onServer);
        QFETCH(QString, edit);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(QString, sent);
        // The two limits are taken from the "min,max" column with QString::section, for example
        // "80,85" gives 80 and 85.
        QVERIFY(m_db.Run(QString("insert into setup values ('URKS_MIN', %1, null), "
                                 "('URKS_MAX', %2, null)")
                             .arg(onServer.section(',', 0, 0), onServer.section(',', 1, 1)))
                    .isActive());
        auto form = ShowConstants();
        QVERIFY(Settled(*form));
        // The "name=value" column is split the same way to find the row and the text to type.
        const int row = GridRowOf(*form, edit.section('=', 0, 0));
        Edit(*form, row, 1, edit.section('=', 1, 1));
        // Set before saving, so the recorder answers the limit question if one is asked.
        m_dialogs->AnswerMessage(TModalResult(answer));
        form->ButSaveConst->click();
        QVERIFY(Settled(*form));
        QStringList asked;
        for (const DialogRecorder::Message &message : m_dialogs->Messages())
            asked << message.Text;
        if (question.isEmpty()) {
            QCOMPARE(asked, QStringList());
        } else {
            QCOMPARE(asked.size(), 1);
            QVERIFY2(asked.at(0).contains(question), qPrintable(asked.at(0)));
            QVERIFY2(asked.at(0).contains("не примет"), qPrintable(asked.at(0)));
        }
        // URKS_MIN's value on the server after the save: the typed one if it was sent, the
        // original otherwise.
        QVERIFY(ServerRows().contains("URKS_MIN|" + sent + "|null"));
        // Declined, the edit stays unsent as typed.
        QCOMPARE(form->SetupTable->HasPendingChanges(), answer == mrNo && !question.isEmpty());
    }

    void closingWithUnsentConstants_data()
    {
        QTest::addColumn<QString>("rename");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("onServer");
        // Level renamed to Level2 and "yes": saved, then closed.
        QTest::newRow("yes saves and closes") << "Level2" << int(mrYes) << true << "Level2";
        // A rename to KDens collides, so the server refuses it and the window stays open with the
        // change pending.
        QTest::newRow("yes but refused stays open") << "KDens" << int(mrYes) << false << "Level";
        // "No" discards the change and closes; the server keeps Level.
        QTest::newRow("no drops and closes") << "Level2" << int(mrNo) << true << "Level";
        // "Cancel" keeps the window open and sends nothing.
        QTest::newRow("cancel stays open") << "Level2" << int(mrCancel) << false << "Level";
    }

    void closingWithUnsentConstants()
    {
        VASTREL_REQUIRE_TEST_SERVER(server);
        QFETCH(QString, rename);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(QString, onServer);
        auto form = ShowConstants();
        QVERIFY(Settled(*form));
        const int level = GridRowOf(*form, "Level");
        Edit(*form, level, 0, rename);
        m_dialogs->AnswerMessage(TModalResult(answer));
        form->ButClose->click();
        // Waits for any save the close started before checking the outcome.
        QVERIFY(Settled(*form));

        // The question about unsent constants is the first message. The refusal's error, if any,
        // comes after it.
        const DialogRecorder::Message question = m_dialogs->Messages().first();
        QCOMPARE(question.Text, "Сохранить изменения в таблице констант?");
        QCOMPARE(question.Caption, "Конфигурация программы");
        QCOMPARE(question.Icon, mtConfirmation);
        QCOMPARE(question.Buttons, mbYesNoCancel);
        QCOMPARE(form->isVisible(), !closes);
        // Row 1 by name order is Level, or Level2, which also sorts between KDens and Zeta.
        QCOMPARE(ServerRows().at(1).section('|', 0, 0), onServer);
        if (closes) {
            // Shown again, the grid shows the server's table.
            form->show();
            // Reopened after a close, the grid reloads from the server, with no changes pending.
            QVERIFY(Settled(*form));
            QCOMPARE(GridRowOf(*form, onServer), 1);
            QVERIFY(!form->SetupTable->HasPendingChanges());
        } else {
            // Still open: the renamed row stays as typed, marked "*".
            QCOMPARE(GridRows(*form).at(level).section('|', 0, 0), "*" + rename);
        }
    }

    void windowOpensWithoutTheTable_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("reason");
        // Offline the label gives a connection reason; online with the table dropped it gives a
        // table reason.
        QTest::newRow("no server") << false << "Нет связи с сервером базы данных: ";
        QTest::newRow("no table") << true << "Таблица констант не открывается: ";
    }

    void windowOpensWithoutTheTable()
    {
        QFETCH(bool, online);
        QFETCH(QString, reason);
        if (online) {
            VASTREL_REQUIRE_TEST_SERVER(server);
            // Dropped here; init reloads the schema before the next test.
            QVERIFY(m_db.Run("drop table setup").isActive());
        }
        auto form = MakeForm(online ? m_online : m_offline);
        form->show();
        // Even a failed load settles, so the table is idle before the checks.
        QVERIFY(Settled(*form));
        QVERIFY(form->isVisible());
        form->PageControl1->setCurrentWidget(form->TabSheet2);
        QVERIFY(form->LabelSetupError->isVisible());
        QVERIFY(!form->GridConst->isVisible());
        QVERIFY2(form->LabelSetupError->text().startsWith(reason),
                 qPrintable(form->LabelSetupError->text()));
        // The reason prefix is followed by further text, not shown alone.
        QVERIFY(form->LabelSetupError->text().size() > reason.size());
        // Insert and save are disabled while there is no table to edit.
        QVERIFY(!form->NavInsert->isEnabled());
        QVERIFY(!form->ButSaveConst->isEnabled());
        QVERIFY(Errors().isEmpty());
        // The general page, where the connection is mended, works as ever.
        form->PageControl1->setCurrentWidget(form->TabSheet1);
        // The apply button of the general page stays enabled, so the connection settings can still
        // be changed.
        QVERIFY(form->ButApplyGeneralPage->isEnabled());
    }
};

// QTEST_MAIN creates the application object and runs every private slot, each test with its _data
// rows, between init and cleanup.
QTEST_MAIN(TestConfig)
#include "tst_config.moc"
