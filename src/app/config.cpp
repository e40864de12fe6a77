/*
 * Builds the program's configuration dialog with three pages: server connection, start of shift
 * and shutdown; a table of constants edited through TSetupTable; and the colours of the diagram.
 * The general and colour pages keep edits in their widgets and in m_pickOn/m_pickOff until their
 * apply buttons copy them into the shared TMainSettings, globals and TColorSettings. The constants
 * grid posts its edited row when the current row changes and on insert, delete or save. Sending
 * runs on the worker, so m_editedRow, m_closeAfterSend and m_insertAfterSend record what to do
 * when the Sent answer comes back. Closing with unsaved constants asks first and can wait for a
 * send to finish.
 */
#include "app/config.h"

#include "app/setuptable.h"

#include "core/connection.h"
#include "core/dbworker.h"
#include "core/eventlog.h"
#include "core/global.h"
#include "core/settings.h"

#include "elements/outfield.h"
#include "elements/setupmode.h"

#include "platform/dialogs.h"
#include "platform/font.h"
#include "platform/formatfloat.h"

#include <QCheckBox>
#include <QColor>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <utility>

namespace {

QLabel *MakeLabel(const QString &text, QWidget *parent, const QRect &bounds)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(bounds);
    return label;
}

QPushButton *MakeButton(const char *name, const QString &text, QWidget *parent, const QRect &bounds)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(bounds);
    // Enter in a box must not run whichever button happens to be first.
    button->setAutoDefault(false);
    return button;
}

QToolButton *MakeToolButton(const char *name, const QString &text, const QString &hint,
                            QWidget *parent, const QRect &bounds)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setGeometry(bounds);
    return button;
}

} // namespace

// The settings, colours, connection and worker are held by reference, so the caller must keep them
// alive as long as the window.
TFormConfig::TFormConfig(TMainSettings &settings, TColorSettings &colors,
                         TSQLConnection &connection, TDbWorker &worker, const QString &iniFileName,
                         QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_colors(colors)
    , m_connection(connection)
    , m_worker(worker)
    , m_iniFileName(iniFileName)
{
    setObjectName(QStringLiteral("FormConfig"));
    setWindowTitle(QStringLiteral("Конфигурация программы"));
    setFixedSize(696, 484);
    TFont font;
    font.SetName(QStringLiteral("MS Sans Serif"));
    font.SetHeight(-13);
    font.SetStyle(fsBold);
    setFont(font.ToQFont());
    QPalette navy = palette();
    // Navy text, but a control that cannot be used still looks it.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        navy.setColor(QPalette::Active, role, ColorToQColor(clNavy));
        navy.setColor(QPalette::Inactive, role, ColorToQColor(clNavy));
    }
    setPalette(navy);

    // The three pages are added before their Create calls, which parent every control to
    // TabSheet1, TabSheet2 or TabSheet3.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(4, 4, 688, 436);
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Общие"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Константы"));
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Оформление"));
    CreateGeneralPage();
    CreateConstantsPage();
    CreateColorsPage();
    // Switching tabs fills a page through PageShown; showEvent calls it too, because opening the
    // dialog on the same tab emits no currentChanged.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFormConfig::PageShown);

    ButClose = MakeButton("ButClose", QStringLiteral("Закрыть"), this, QRect(592, 446, 96, 30));
    connect(ButClose, &QPushButton::clicked, this, &QDialog::reject);

    // Its own name, so that two windows never share the test connection.
    SQLConnectionTest =
        new TSQLConnection(QStringLiteral("SQLConnectionTest-%1").arg(quintptr(this), 0, 16), this);

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }

    // The file's colours are read into the shared m_colors first, so the unaccepted picks start as
    // copies of them.
    LoadColors();
    m_pickOn = m_colors.OnColors;
    m_pickOff = m_colors.OffColors;
}

void TFormConfig::CreateGeneralPage()
{
    auto *mysql = new QGroupBox(QStringLiteral("Связь с SQL сервером"), TabSheet1);
    mysql->setObjectName(QStringLiteral("GroupBoxMySQL"));
    mysql->setGeometry(8, 8, 424, 214);
    MakeLabel(QStringLiteral("Адрес сервера:"), mysql, QRect(12, 30, 164, 22));
    EditMySQL_Host = new QLineEdit(mysql);
    EditMySQL_Host->setObjectName(QStringLiteral("EditMySQL_Host"));
    EditMySQL_Host->setGeometry(180, 28, 150, 24);
    EditMySQL_Port = new QSpinBox(mysql);
    EditMySQL_Port->setObjectName(QStringLiteral("EditMySQL_Port"));
    EditMySQL_Port->setGeometry(336, 28, 76, 24);
    // The spin box only allows ports 1 to 65535, so an out-of-range stored port is clamped when
    // the page is filled.
    EditMySQL_Port->setRange(1, 65535);
    EditMySQL_Port->setButtonSymbols(QAbstractSpinBox::NoButtons);
    EditMySQL_Port->setToolTip(QStringLiteral("Порт сервера"));
    MakeLabel(QStringLiteral("Имя пользователя:"), mysql, QRect(12, 62, 164, 22));
    EditMySQL_Login = new QLineEdit(mysql);
    EditMySQL_Login->setObjectName(QStringLiteral("EditMySQL_Login"));
    EditMySQL_Login->setGeometry(180, 60, 232, 24);
    CheckBoxSavePassword = new QCheckBox(QStringLiteral("Запоминать пароль"), mysql);
    CheckBoxSavePassword->setObjectName(QStringLiteral("CheckBoxSavePassword"));
    CheckBoxSavePassword->setGeometry(12, 92, 400, 24);
    MakeLabel(QStringLiteral("Пароль:"), mysql, QRect(12, 126, 164, 22));
    EditMySQL_Password = new QLineEdit(mysql);
    EditMySQL_Password->setObjectName(QStringLiteral("EditMySQL_Password"));
    EditMySQL_Password->setGeometry(180, 124, 232, 24);
    EditMySQL_Password->setEchoMode(QLineEdit::Password);
    EditMySQL_Password->setStyleSheet(QStringLiteral("lineedit-password-character: 36"));
    // Starts disabled; SetGeneralPage syncs it with the save-password box through
    // CheckBoxSavePasswordClick.
    EditMySQL_Password->setEnabled(false);
    ButMySQL_Test =
        MakeButton("ButMySQL_Test", QStringLiteral("Протестировать параметры MySQL соединения"),
                   mysql, QRect(12, 164, 400, 32));

    CheckBoxShutdownOnExit =
        new QCheckBox(QStringLiteral("Выключать компьютер при закрытии программы"), TabSheet1);
    CheckBoxShutdownOnExit->setObjectName(QStringLiteral("CheckBoxShutdownOnExit"));
    CheckBoxShutdownOnExit->setGeometry(8, 234, 600, 24);

    auto *shift = new QGroupBox(QStringLiteral("Начало смены"), TabSheet1);
    shift->setObjectName(QStringLiteral("GroupBoxChangeStart"));
    shift->setGeometry(444, 8, 228, 110);
    MakeLabel(QStringLiteral("Дни:"), shift, QRect(12, 34, 64, 22));
    ButDecDay =
        MakeToolButton("ButDecDay", QStringLiteral("-"), QString(), shift, QRect(78, 32, 30, 26));
    StartChangeDayLabel = MakeLabel(QString(), shift, QRect(112, 32, 72, 26));
    StartChangeDayLabel->setObjectName(QStringLiteral("StartChangeDayLabel"));
    ButIncDay =
        MakeToolButton("ButIncDay", QStringLiteral("+"), QString(), shift, QRect(188, 32, 30, 26));
    MakeLabel(QStringLiteral("Часы:"), shift, QRect(12, 70, 64, 22));
    ButDecHour =
        MakeToolButton("ButDecHour", QStringLiteral("-"), QString(), shift, QRect(78, 68, 30, 26));
    StartChangeLabel = MakeLabel(QString(), shift, QRect(112, 68, 72, 26));
    StartChangeLabel->setObjectName(QStringLiteral("StartChangeLabel"));
    ButIncHout =
        MakeToolButton("ButIncHout", QStringLiteral("+"), QString(), shift, QRect(188, 68, 30, 26));
    // Both value labels get the same centred, sunken panel look.
    for (QLabel *text : {StartChangeDayLabel, StartChangeLabel}) {
        text->setAlignment(Qt::AlignCenter);
        text->setFrameShape(QFrame::Panel);
        text->setFrameShadow(QFrame::Sunken);
    }

    ButApplyGeneralPage = MakeButton("ButApplyGeneralPage", QStringLiteral("Принять изменения"),
                                     TabSheet1, QRect(8, 340, 220, 32));

    connect(CheckBoxSavePassword, &QCheckBox::toggled, this,
            &TFormConfig::CheckBoxSavePasswordClick);
    connect(ButMySQL_Test, &QPushButton::clicked, this, &TFormConfig::ButMySQL_TestClick);
    connect(ButIncDay, &QToolButton::clicked, this, &TFormConfig::ButIncDayClick);
    connect(ButDecDay, &QToolButton::clicked, this, &TFormConfig::ButDecDayClick);
    connect(ButIncHout, &QToolButton::clicked, this, &TFormConfig::ButIncHoutClick);
    connect(ButDecHour, &QToolButton::clicked, this, &TFormConfig::ButDecHourClick);
    connect(ButApplyGeneralPage, &QPushButton::clicked, this,
            &TFormConfig::ButApplyGeneralPageClick);
}

void TFormConfig::CreateConstantsPage()
{
    NavFirst = MakeToolButton("NavFirst", QStringLiteral("|<"), QStringLiteral("Первая запись"),
                              TabSheet2, QRect(8, 8, 36, 28));
    NavPrior = MakeToolButton("NavPrior", QStringLiteral("<"), QStringLiteral("Предыдущая запись"),
                              TabSheet2, QRect(44, 8, 36, 28));
    NavNext = MakeToolButton("NavNext", QStringLiteral(">"), QStringLiteral("Следующая запись"),
                             TabSheet2, QRect(80, 8, 36, 28));
    NavLast = MakeToolButton("NavLast", QStringLiteral(">|"), QStringLiteral("Последняя запись"),
                             TabSheet2, QRect(116, 8, 36, 28));
    NavInsert = MakeToolButton("NavInsert", QStringLiteral("+"), QStringLiteral("Добавить запись"),
                               TabSheet2, QRect(152, 8, 36, 28));
    NavDelete = MakeToolButton("NavDelete", QStringLiteral("-"), QStringLiteral("Удалить запись"),
                               TabSheet2, QRect(188, 8, 36, 28));
    ButSaveConst = MakeButton("ButSaveConst", QStringLiteral("Сохранить изменения"), TabSheet2,
                              QRect(232, 8, 220, 28));
    ButSaveConst->setToolTip(QStringLiteral("Сохранить новые константы"));

    // The model runs its reads and writes through m_worker and is parented to the dialog rather
    // than the page.
    SetupTable = new TSetupTable(m_worker, this);
    SetupTable->setObjectName(QStringLiteral("SetupTable"));
    GridConst = new QTableView(TabSheet2);
    GridConst->setObjectName(QStringLiteral("GridConst"));
    GridConst->setGeometry(4, 44, 674, 344);
    GridConst->setModel(SetupTable);
    // Parented to the grid; ShowBusy and the navigation handlers use it to close or commit an open
    // editor.
    m_delegate = new TConstDelegate(GridConst);
    GridConst->setItemDelegate(m_delegate);
    GridConst->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    GridConst->verticalHeader()->setDefaultSectionSize(22);

    // Occupies the grid's own area; SetupTableOpened shows either this label or the grid, never
    // both.
    LabelSetupError = MakeLabel(QString(), TabSheet2, QRect(8, 44, 666, 80));
    LabelSetupError->setObjectName(QStringLiteral("LabelSetupError"));
    LabelSetupError->setWordWrap(true);
    LabelSetupError->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelSetupError->hide();

    // Each target row is clamped in GoToRow: with no current row, row() is -1, so Prior asks for
    // -2 and lands on 0, and Next asks for 0.
    connect(NavFirst, &QToolButton::clicked, this, [this] { GoToRow(0); });
    connect(NavPrior, &QToolButton::clicked, this,
            [this] { GoToRow(GridConst->currentIndex().row() - 1); });
    connect(NavNext, &QToolButton::clicked, this,
            [this] { GoToRow(GridConst->currentIndex().row() + 1); });
    connect(NavLast, &QToolButton::clicked, this, [this] { GoToRow(SetupTable->rowCount() - 1); });
    connect(NavInsert, &QToolButton::clicked, this, &TFormConfig::InsertConstant);
    connect(NavDelete, &QToolButton::clicked, this, &TFormConfig::DeleteConstant);
    connect(ButSaveConst, &QPushButton::clicked, this, &TFormConfig::ButSaveConstClick);
    connect(GridConst->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFormConfig::GridRowChanged);
    // Kept as a persistent index, so it follows its row through inserts and removals until it is
    // posted.
    connect(SetupTable, &TSetupTable::RowEdited, this,
            [this](int row) { m_editedRow = SetupTable->index(row, 0); });
    connect(SetupTable, &TSetupTable::BusyChanged, this, &TFormConfig::ShowBusy);
    connect(SetupTable, &TSetupTable::Opened, this, &TFormConfig::SetupTableOpened);
    connect(SetupTable, &TSetupTable::Sent, this, &TFormConfig::SetupTableSent);
}

void TFormConfig::CreateColorsPage()
{
    MakeLabel(QStringLiteral("Группа компонентов"), TabSheet3, QRect(8, 6, 220, 22));
    MakeLabel(QStringLiteral("Цвет в активном режиме"), TabSheet3, QRect(236, 6, 216, 22));
    MakeLabel(QStringLiteral("Цвет в режиме выключено"), TabSheet3, QRect(460, 6, 216, 22));
    for (int i = 0; i < ProcessMediaCount; ++i) {
        // Rows are 26 pixels apart, so the ninth medium (i = 8) sits at y = 240, above the apply
        // button at 274.
        const int y = 32 + 26 * i;
        MakeLabel(ProcessMedia[i].Title.toString(), TabSheet3, QRect(8, y, 220, 22));
        // Tag 10 (i + 1) for the running colour, one more for the stopped one.
        for (int stopped = 0; stopped < 2; ++stopped) {
            auto *sample = new TOutField(TabSheet3);
            sample->setObjectName(QStringLiteral("OutField") + ProcessMedia[i].Key +
                                  (stopped ? QStringLiteral("Off") : QStringLiteral("On")));
            // Medium 0 gets tags 10 and 11, medium 8 gets 90 and 91; ShowColorSamples and
            // OutFieldK1Click decode these tags.
            sample->SetTag(10 * (i + 1) + stopped);
            sample->setGeometry(stopped ? 460 : 236, y, 216, 22);
            sample->setToolTip(QStringLiteral("Выбрать другой цвет..."));
            sample->setCursor(Qt::PointingHandCursor);
            // The sample is captured by pointer; it is a child of TabSheet3 and lives as long as
            // the dialog.
            connect(sample, &TPanel::Click, this, [this, sample] { OutFieldK1Click(*sample); });
        }
    }
    ButApplyNewColors = MakeButton("ButApplyNewColors", QStringLiteral("Принять изменения"),
                                   TabSheet3, QRect(8, 274, 220, 32));

    auto *mode = new QGroupBox(QStringLiteral("Режим интерактивной настройки других компонентов"),
                               TabSheet3);
    mode->setObjectName(QStringLiteral("GroupBoxSetupMode"));
    mode->setGeometry(8, 318, 668, 64);
    ButColorConfigOn =
        MakeButton("ButColorConfigOn", QStringLiteral("Включить"), mode, QRect(12, 24, 140, 30));
    ButColorConfigOff =
        MakeButton("ButColorConfigOff", QStringLiteral("Выключить"), mode, QRect(160, 24, 140, 30));

    connect(ButApplyNewColors, &QPushButton::clicked, this, &TFormConfig::ButApplyNewColorsClick);
    LabelSetupModeState = MakeLabel(QString(), mode, QRect(316, 28, 340, 22));
    LabelSetupModeState->setObjectName(QStringLiteral("LabelSetupModeState"));
    // Sets the buttons and the state text from the current InteractiveSetupMode before any click
    // can change it.
    ShowSetupMode();
    connect(ButColorConfigOn, &QPushButton::clicked, this, &TFormConfig::ButColorConfigOnClick);
    connect(ButColorConfigOff, &QPushButton::clicked, this, &TFormConfig::ButColorConfigOffClick);
}

void TFormConfig::LoadColors()
{
    m_colors.Load(m_iniFileName);
}

bool TFormConfig::SaveColors()
{
    if (m_colors.Save(m_iniFileName))
        return true;
    ReportEvent(QStringLiteral("Ошибка в TFormConfig::SaveColors()"), 0);
    return false;
}

void TFormConfig::ShowColorSamples()
{
    // findChildren searches every descendant, so TOutField widgets made elsewhere in the dialog
    // are filtered below by tag and name.
    const QList<TOutField *> samples = findChildren<TOutField *>();
    for (TOutField *sample : samples) {
        const int tag = sample->Tag();
        const int index = tag / 10 - 1;
        // Tag 31 gives index 2 and a stopped colour; tags up to 9, other names, or an index past
        // the table are left alone.
        if (tag <= 9 || !sample->objectName().startsWith(QLatin1String("OutField")) ||
            index >= ProcessMediaCount)
            continue;
        // A non-zero last digit means the stopped set, matching the 10 (i + 1) + 1 tags.
        const TColorSet &set = tag % 10 != 0 ? m_pickOff : m_pickOn;
        sample->Brush()->SetColor(set[index]);
    }
}

void TFormConfig::OutFieldK1Click(TOutField &sample)
{
    const int index = sample.Tag() / 10 - 1;
    // A tag that does not map to a medium ignores the click.
    if (index < 0 || index >= ProcessMediaCount)
        return;
    QColor color = ColorToQColor(sample.Brush()->Color());
    // The dialog starts from the sample's current colour; cancelling leaves both the pick and the
    // sample unchanged.
    if (!ColorDialog(color))
        return;
    // An even tag is the running colour and an odd tag the stopped one; only the pick and the
    // sample change here, and m_colors waits for the apply button.
    const TColor chosen = QColorToColor(color);
    (sample.Tag() % 2 == 0 ? m_pickOn : m_pickOff)[index] = chosen;
    sample.Brush()->SetColor(chosen);
}

void TFormConfig::ButApplyNewColorsClick()
{
    // The picks reach the shared colours before saving, so they take effect in memory even when
    // the file cannot be written.
    m_colors.OnColors = m_pickOn;
    m_colors.OffColors = m_pickOff;
    // The operator pressed the button: a file that cannot be written is
    // told, not only logged.
    if (!SaveColors())
        ShowError(QStringLiteral("Не удалось записать цвета в файл настроек %1.")
                      .arg(QDir::toNativeSeparators(m_iniFileName)));
    // The callback runs even after a failed save; it is optional and skipped when unset.
    if (OnColorsAccepted)
        OnColorsAccepted();
}

void TFormConfig::ButColorConfigOnClick()
{
    // ShowSetupMode runs afterwards and reads InteractiveSetupMode, so the buttons reflect
    // whatever state the switch left.
    SwitchInteractiveSetupMode(true, SetupModeTargets);
    ShowSetupMode();
}

void TFormConfig::ButColorConfigOffClick()
{
    SwitchInteractiveSetupMode(false, SetupModeTargets);
    ShowSetupMode();
}

void TFormConfig::ShowSetupMode()
{
    // The button of the state it is in is the one that cannot be pressed.
    ButColorConfigOn->setEnabled(!InteractiveSetupMode);
    ButColorConfigOff->setEnabled(InteractiveSetupMode);
    LabelSetupModeState->setText(InteractiveSetupMode ? QStringLiteral("Режим настройки включён")
                                                      : QStringLiteral("Режим настройки выключен"));
}

void TFormConfig::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only shows requested by the program reload the window; a show that comes from the window
    // system keeps what is on screen.
    if (event->spontaneous())
        return;
    FormShow();
    PageShown(PageControl1->currentIndex());
}

void TFormConfig::FormShow()
{
    // The shift start shown comes from the globals, dropping any presses that were not applied.
    ShowStartChange(DateIncrement, FirstChangeStart);
    // Picks that were not accepted the last time are gone.
    m_pickOn = m_colors.OnColors;
    m_pickOff = m_colors.OffColors;
    // The constants are read afresh on every show; CloseNow cleared them on the last close.
    OpenSetupTable();
}

void TFormConfig::PageShown(int index)
{
    // The constants page needs nothing on a tab switch; its table is opened in FormShow.
    QWidget *page = PageControl1->widget(index);
    if (page == TabSheet1)
        SetGeneralPage();
    else if (page == TabSheet3)
        TabSheet3Show();
}

void TFormConfig::TabSheet3Show()
{
    ShowColorSamples();
}

void TFormConfig::ShowStartChange(int day, int hour)
{
    StartChangeDayLabel->setText(QString::number(day));
    // The hour is kept as a number here, but the day lives only in its label's text and is read
    // back with toInt.
    PendingStartHour = hour;
    StartChangeLabel->setText(QString::number(hour) + QStringLiteral(":00"));
}

void TFormConfig::SetGeneralPage()
{
    EditMySQL_Host->setText(m_settings.MySQLHost);
    EditMySQL_Port->setValue(m_settings.MySQLPort);
    EditMySQL_Login->setText(m_settings.MySQLLogin);
    CheckBoxSavePassword->setChecked(m_settings.SavePassword);
    // Called directly because setChecked emits toggled only when the state actually changes.
    CheckBoxSavePasswordClick();
    // The current password, so that applying the page or testing the
    // connection without retyping it keeps it.
    EditMySQL_Password->setText(m_settings.MySQLPassword);
    ShowStartChange(DateIncrement, FirstChangeStart);
    CheckBoxShutdownOnExit->setChecked(ShutdownOnExit);
}

void TFormConfig::CheckBoxSavePasswordClick()
{
    EditMySQL_Password->setEnabled(CheckBoxSavePassword->isChecked());
}

void TFormConfig::ButIncDayClick()
{
    const int day = StartChangeDayLabel->text().toInt();
    // Days run 0 to 3: a press from 2 gives 3, and at 3 nothing happens.
    if (day > 2)
        return;
    StartChangeDayLabel->setText(QString::number(day + 1));
}

void TFormConfig::ButDecDayClick()
{
    const int day = StartChangeDayLabel->text().toInt();
    if (day <= 0)
        return;
    StartChangeDayLabel->setText(QString::number(day - 1));
}

void TFormConfig::ButIncHoutClick()
{
    int hour = PendingStartHour + 1;
    // Wraps 23 to 0; the day is not changed by the wrap.
    if (hour == 24)
        hour = 0;
    ShowStartChange(StartChangeDayLabel->text().toInt(), hour);
}

void TFormConfig::ButDecHourClick()
{
    int hour = PendingStartHour - 1;
    // Wraps 0 to 23, with the day again unchanged.
    if (hour == -1)
        hour = 23;
    ShowStartChange(StartChangeDayLabel->text().toInt(), hour);
}

void TFormConfig::ButApplyGeneralPageClick()
{
    ApplyGeneralPage();
}

void TFormConfig::ApplyGeneralPage()
{
    // The shift start and shutdown choice go straight into the globals; nothing is written to a
    // file here.
    DateIncrement = StartChangeDayLabel->text().toInt();
    FirstChangeStart = PendingStartHour;
    ShutdownOnExit = CheckBoxShutdownOnExit->isChecked();
    m_settings.MySQLHost = EditMySQL_Host->text();
    m_settings.MySQLPort = EditMySQL_Port->value();
    m_settings.MySQLLogin = EditMySQL_Login->text();
    m_settings.SavePassword = CheckBoxSavePassword->isChecked();
    // With saving off, the stored password is left as it was, not cleared.
    if (m_settings.SavePassword)
        m_settings.MySQLPassword = EditMySQL_Password->text();
}

void TFormConfig::ButMySQL_TestClick()
{
    // Only one test runs at a time; the button is also disabled until the answer comes back.
    if (m_connectionTest)
        return;
    SQLConnectionTest->Close();
    // The main connection's settings are copied first, then the host, port, login and password
    // still being typed on the page override them.
    CopyConnectionSettings(m_connection, *SQLConnectionTest);
    SetConnectionParam(QStringLiteral("HostName"), EditMySQL_Host->text(), *SQLConnectionTest);
    SQLConnectionTest->Port = EditMySQL_Port->value();
    SetConnectionParam(QStringLiteral("User_Name"), EditMySQL_Login->text(), *SQLConnectionTest);
    SetConnectionParam(QStringLiteral("Password"), EditMySQL_Password->text(), *SQLConnectionTest);
    // The driver follows the applied MySQLVersion setting, not a field on this page.
    const TDriverGeneration driver = DriverGeneration(m_settings.MySQLVersion);
    SQLConnectionTest->GetDriverFunc = driver.GetDriverFunc;
    SQLConnectionTest->LibraryName = driver.LibraryName;
    SQLConnectionTest->VendorLib = driver.VendorLib;
    // The login is tried by a worker of its own, gone with the answer, so
    // that a host that does not answer never holds the window.
    m_connectionTest = new TDbWorker(QStringLiteral("ConnectionTest"), this);
    m_connectionTest->SetParams(SQLConnectionTest->SessionParams());
    ButMySQL_Test->setEnabled(false);
    // The job itself does nothing; only the Ok of its answer, delivered to this window, is looked
    // at.
    m_connectionTest->Post(
        [](TDbSession &) {}, this,
        [this](const TDbResult &result) {
            // The pointer is cleared before deletion so a new test may start; deleteLater is used
            // because this runs inside the worker's own callback.
            std::exchange(m_connectionTest, nullptr)->deleteLater();
            ButMySQL_Test->setEnabled(true);
            if (!result.Ok) {
                ShowError(QStringLiteral("Не удалось подключиться к MySQL серверу."));
                return;
            }
            MessageDlg(QStringLiteral("Подключение к серверу успешно установлено."),
                       QStringLiteral("Тест подключения"), mtInformation, mbOK, mbOK);
        });
}

void TFormConfig::OpenSetupTable()
{
    // Pending post, close and insert requests belong to the previous opening and are dropped
    // before reading.
    m_editedRow = QPersistentModelIndex();
    m_closeAfterSend.reset();
    m_insertAfterSend = false;
    m_tableOpen = false;
    LabelSetupError->hide();
    GridConst->show();
    // The loads worker opens its session as the table is read; a connection
    // that failed at start is open for the program from then on.
    SetupTable->Open();
    // Set after Open so that the grid already has the model's columns.
    SetColumnWidths();
}

void TFormConfig::SetColumnWidths()
{
    GridConst->setColumnWidth(TSetupTable::ColConstName, 195);
    GridConst->setColumnWidth(TSetupTable::ColConstVal, 98);
    GridConst->setColumnWidth(TSetupTable::ColComment, 350);
}

void TFormConfig::SetupTableOpened(bool ok, const QString &error)
{
    // m_tableOpen gates the editing buttons through EnableEditing; a failed open shows the error
    // text in place of the grid.
    m_tableOpen = ok;
    LabelSetupError->setText(error);
    LabelSetupError->setVisible(!ok);
    GridConst->setVisible(ok);
    EnableEditing();
    // The first row becomes current so that the navigation buttons have a starting point.
    if (SetupTable->rowCount() > 0)
        GridConst->setCurrentIndex(SetupTable->index(0, 0));
}

void TFormConfig::EnableEditing()
{
    // The navigation, insert, delete and save buttons are usable only while the table is open and
    // no answer is out.
    const bool enabled = m_tableOpen && !SetupTable->Busy();
    const QList<QWidget *> editing{NavFirst,  NavPrior,  NavNext,     NavLast,
                                   NavInsert, NavDelete, ButSaveConst};
    for (QWidget *control : editing)
        control->setEnabled(enabled);
}

void TFormConfig::ShowBusy(bool busy)
{
    if (busy) {
        // The model takes nothing while its answer is out; an editor left
        // open would only lose what is typed into it.
        m_delegate->CloseOpenEditor();
        GridConst->setCursor(Qt::WaitCursor);
    } else {
        GridConst->unsetCursor();
    }
    EnableEditing();
}

void TFormConfig::GridRowChanged(const QModelIndex &current)
{
    // While an answer is out the row is posted by a later move.
    if (SetupTable->Busy())
        return;
    // Only a move to a different row posts; moving across cells of the same row keeps editing it.
    if (m_editedRow.isValid() && m_editedRow.row() != current.row())
        PostEditedRow();
}

void TFormConfig::PostEditedRow()
{
    // The index is cleared before posting, so a move triggered while posting does not post the
    // same row twice.
    const int row = m_editedRow.row();
    m_editedRow = QPersistentModelIndex();
    // A row of -1 means the persistent index has lost its row, for example after the row was
    // removed.
    if (row < 0)
        return;
    // A row inserted and left without a word typed is dropped, not sent.
    if (SetupTable->IsUntouchedNewRow(row)) {
        // The removal alone is enough: nothing is sent.
        SetupTable->removeRow(row);
        return;
    }
    SetupTableAfterPost();
}

void TFormConfig::SetupTableAfterPost()
{
    SendConstants();
}

void TFormConfig::SetupTableAfterDelete()
{
    SendConstants();
}

bool TFormConfig::SendConstants()
{
    // The control side refuses a whole set in which a minimum lies above its
    // maximum: the operator sees the pairs and decides.
    const QStringList crossed = SetupTable->Busy() ? QStringList() : SetupTable->CrossedLimits();
    // When the table is busy the check is skipped and Send is called directly.
    if (!crossed.isEmpty()) {
        const QString text = QStringLiteral("Минимум больше максимума:\n") + crossed.join(u'\n') +
                             QStringLiteral("\n\nУправляющая программа не примет такой набор "
                                            "констант. Сохранить всё равно?");
        // No is the default button; any answer but Yes cancels the send and returns false.
        if (MessageDlg(text, windowTitle(), mtWarning, mbYesNo, mbNo) != mrYes)
            return false;
    }
    return SetupTable->Send();
}

void TFormConfig::SetupTableSent(bool ok, const QString &refusal)
{
    // The refusal is shown whether or not a close was waiting on this answer.
    if (!ok)
        ShowError(refusal);
    // The close request is consumed here in every case; the window closes only when the send
    // succeeded and nothing is pending, and otherwise stays open.
    if (const std::optional<int> close = std::exchange(m_closeAfterSend, std::nullopt)) {
        if (ok && !SetupTable->HasPendingChanges()) {
            CloseNow(*close);
            return;
        }
    }
    // Runs an insert that InsertConstant queued while the earlier post was in flight.
    if (std::exchange(m_insertAfterSend, false))
        InsertNewRow();
}

void TFormConfig::GoToRow(int row)
{
    // The open editor is committed first, so the typed text reaches the model before the row
    // changes and is posted.
    m_delegate->CommitOpenEditor();
    const int rows = SetupTable->rowCount();
    if (rows > 0) {
        const QModelIndex current = GridConst->currentIndex();
        // The row is clamped to the table and the column is kept: with 5 rows, row 7 goes to 4 and
        // row -1 goes to 0.
        GridConst->setCurrentIndex(
            SetupTable->index(qBound(0, row, rows - 1), current.isValid() ? current.column() : 0));
    }
    // Moving posts the edited row, and so does a move that stays on it.
    if (m_editedRow.isValid())
        PostEditedRow();
}

void TFormConfig::InsertConstant()
{
    // Typed text is committed and the edited row posted before a new row is added above it.
    m_delegate->CommitOpenEditor();
    if (m_editedRow.isValid())
        PostEditedRow();
    // The new row follows the answer to the posted one.
    if (SetupTable->Busy()) {
        m_insertAfterSend = true;
        return;
    }
    InsertNewRow();
}

void TFormConfig::InsertNewRow()
{
    const QModelIndex current = GridConst->currentIndex();
    // The new row goes above the current one, or at the top when there is none.
    const int row = current.isValid() ? current.row() : 0;
    if (!SetupTable->insertRow(row))
        return;
    const QModelIndex cell = SetupTable->index(row, TSetupTable::ColConstName);
    GridConst->setCurrentIndex(cell);
    // Marked as edited at once, so leaving it without typing drops it through IsUntouchedNewRow
    // instead of sending an empty row.
    m_editedRow = cell;
    GridConst->edit(cell);
}

void TFormConfig::DeleteConstant()
{
    const QModelIndex current = GridConst->currentIndex();
    if (!current.isValid())
        return;
    // Cancel is the default button; anything but OK keeps the row.
    if (MessageDlg(QStringLiteral("Удалить запись?"), QStringLiteral("Подтверждение"),
                   mtConfirmation, mbOKCancel, mbCancel) != mrOk)
        return;
    // The edits of the deleted row go with it.
    if (m_editedRow.row() == current.row())
        m_editedRow = QPersistentModelIndex();
    // The removal is sent at once through SetupTableAfterDelete, with no separate save.
    SetupTable->removeRow(current.row());
    SetupTableAfterDelete();
}

void TFormConfig::ButSaveConstClick()
{
    m_delegate->CommitOpenEditor();
    // An untouched new row stays marked, so a later move can still drop it; any other row is
    // covered by this send.
    if (!SetupTable->IsUntouchedNewRow(m_editedRow.row()))
        m_editedRow = QPersistentModelIndex();
    SendConstants();
}

// Every way of closing goes through here, including the Close button and Escape through reject.
void TFormConfig::done(int result)
{
    // Closed while constants are on their way: the window closes when they
    // are in, and stays open with the refusal otherwise.
    if (SetupTable->Sending()) {
        // The result is kept, and SetupTableSent closes with it once the answer arrives.
        m_closeAfterSend = result;
        return;
    }
    m_delegate->CommitOpenEditor();
    if (SetupTable->HasPendingChanges()) {
        const TModalResult answer =
            MessageDlg(QStringLiteral("Сохранить изменения в таблице констант?"), windowTitle(),
                       mtConfirmation, mbYesNoCancel, mbYes);
        // Cancel keeps the window open.
        if (answer != mrYes && answer != mrNo)
            return;
        if (answer == mrYes) {
            m_closeAfterSend = result;
            // When the send is declined or not started, the close request is dropped and the
            // window stays open.
            if (!SendConstants())
                m_closeAfterSend.reset();
            return;
        }
    }
    // Reached on No or when nothing is pending; unsaved edits are dropped.
    CloseNow(result);
}

void TFormConfig::CloseNow(int result)
{
    // What was not saved is dropped; the table is read afresh on the next show.
    m_editedRow = QPersistentModelIndex();
    m_closeAfterSend.reset();
    m_insertAfterSend = false;
    // Clearing the table makes the next show read it from the server again.
    SetupTable->Clear();
    QDialog::done(result);
}
