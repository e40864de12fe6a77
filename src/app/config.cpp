#include "app/config.h"

#include "app/connection.h"
#include "app/eventlog.h"
#include "app/global.h"
#include "app/settings.h"

#include "elements/outfield.h"
#include "elements/setupmode.h"

#include "platform/dialogs.h"
#include "platform/font.h"
#include "platform/formatfloat.h"
#include "platform/inifile.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShowEvent>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QValidator>

#include <cmath>

namespace {

const QString SectionOnColors = QStringLiteral("OnColors");
const QString SectionOffColors = QStringLiteral("OffColors");
const QString SectionAdvLabels = QStringLiteral("AdvLabels");

const QString SelectSetup = QStringLiteral("select * from setup order by ConstName");
const QString InsertSetup =
    QStringLiteral("insert into setup (ConstName, ConstVal, Comment) values (?, ?, ?)");
const QString UpdateSetup =
    QStringLiteral("update setup set ConstName = ?, ConstVal = ?, Comment = ? where ConstName = ?");
const QString DeleteSetup = QStringLiteral("delete from setup where ConstName = ?");

// Reads a section in table order; a value that is not an integer ends it
// there, a missing key keeps the current colour.
void ReadColorSection(const TIniFile &ini, const QString &section, ColorSet &set)
{
    for (int i = 0; i < ProcessMediaCount; ++i) {
        if (!ini.TryReadInteger(section, ProcessMedia[i].Key, set[i]))
            return;
    }
}

void WriteColorSection(TIniFile &ini, const QString &section, const ColorSet &set)
{
    for (int i = 0; i < ProcessMediaCount; ++i)
        ini.WriteString(section, ProcessMedia[i].Key, ColorToIniText(set[i]));
}

QString ServerText(const QSqlError &error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

QVariant NullCell(int column)
{
    return column == TSetupTable::ColConstVal ? QVariant(QMetaType::fromType<double>())
                                              : QVariant(QMetaType::fromType<QString>());
}

// A cell as the model keeps it: a double or a text, or a typed null.
QVariant Cell(int column, const QVariant &value)
{
    if (value.isNull())
        return NullCell(column);
    if (column == TSetupTable::ColConstVal)
        return value.toDouble();
    return value.toString();
}

bool SameCell(const QVariant &a, const QVariant &b)
{
    return a.isNull() == b.isNull() && (a.isNull() || a == b);
}

// Lets through what may become a number while it is typed, so that letters
// never reach the value column.
class TNumberValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        double value = 0;
        if (input.trimmed().isEmpty() || TryStrToFloat(input, value))
            return Acceptable;
        static const QRegularExpression partial(
            QStringLiteral("^\\s*[+-]?\\d*([.,]\\d*)?([eE][+-]?\\d*)?\\s*$"));
        return partial.match(input).hasMatch() ? Intermediate : Invalid;
    }
};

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

QString ColorToIniText(TColor color)
{
    return QStringLiteral("0x") +
           QStringLiteral("%1").arg(quint32(color), 8, 16, QLatin1Char('0')).toUpper();
}

// The grid's editors: one-line boxes; the value column takes numbers only.
// The open editor is remembered so that a button outside the grid can take
// what is typed in it before it acts.
class TConstDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        auto *editor = new QLineEdit(parent);
        editor->setFrame(false);
        if (index.column() == TSetupTable::ColConstVal)
            editor->setValidator(new TNumberValidator(editor));
        m_open = editor;
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QLineEdit *>(editor)->setText(index.data(Qt::DisplayRole).toString());
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        // A box opened and left as it was changes nothing: the shown form
        // of a number is not the number.
        auto *edit = static_cast<QLineEdit *>(editor);
        if (edit->isModified())
            model->setData(index, edit->text());
    }

    void destroyEditor(QWidget *editor, const QModelIndex &index) const override
    {
        if (editor == m_open)
            m_open = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    void CommitOpenEditor()
    {
        if (m_open)
            Q_EMIT commitData(m_open);
    }

private:
    mutable QPointer<QLineEdit> m_open;
};

TSetupTable::TSetupTable(TSQLConnection &connection, QObject *parent)
    : QAbstractTableModel(parent)
    , m_connection(connection)
{
}

bool TSetupTable::Open(QString &error)
{
    beginResetModel();
    m_rows.clear();
    m_deleted.clear();
    m_lastChange = 0;
    QSqlQuery query(m_connection.Database());
    query.setForwardOnly(true);
    const bool ok = query.exec(SelectSetup);
    if (ok) {
        const QSqlRecord record = query.record();
        const int fields[ColumnCount] = {record.indexOf(QStringLiteral("ConstName")),
                                         record.indexOf(QStringLiteral("ConstVal")),
                                         record.indexOf(QStringLiteral("Comment"))};
        while (query.next()) {
            Row row;
            row.OnServer = true;
            for (int c = 0; c < ColumnCount; ++c)
                row.Values[c] = fields[c] < 0 ? NullCell(c) : Cell(c, query.value(fields[c]));
            row.Stored = row.Values;
            m_rows.append(row);
        }
    } else {
        m_connection.StatementFailed(query.lastError());
        error = ServerText(query.lastError());
    }
    endResetModel();
    return ok;
}

void TSetupTable::Clear()
{
    beginResetModel();
    m_rows.clear();
    m_deleted.clear();
    m_lastChange = 0;
    endResetModel();
}

bool TSetupTable::HasPendingChanges() const
{
    if (!m_deleted.isEmpty())
        return true;
    for (const Row &row : m_rows) {
        if (row.Change != 0)
            return true;
    }
    return false;
}

bool TSetupTable::IsUntouchedNewRow(int row) const
{
    return row >= 0 && row < m_rows.size() && !m_rows.at(row).OnServer &&
           m_rows.at(row).Change == 0;
}

int TSetupTable::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TSetupTable::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TSetupTable::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const QVariant &value = m_rows.at(index.row()).Values.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        if (value.isNull())
            return QString();
        if (index.column() == ColConstVal)
            return FloatToStr(value.toDouble());
        return value;
    case Qt::EditRole:
        return value;
    case Qt::TextAlignmentRole:
        if (index.column() == ColConstVal)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

bool TSetupTable::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_rows.size())
        return false;
    const int column = index.column();
    QVariant cell = Cell(column, value);
    if (column == ColConstVal && value.typeId() == QMetaType::QString) {
        // Typed text: empty for no value, otherwise a number with "," or ".".
        double number = 0;
        const QString text = value.toString();
        if (text.trimmed().isEmpty())
            cell = NullCell(column);
        else if (TryStrToFloat(text, number))
            cell = number;
        else
            return false;
    } else if (column == ColConstVal && !cell.isNull() && !std::isfinite(cell.toDouble())) {
        return false;
    }

    Row &row = m_rows[index.row()];
    if (SameCell(row.Values[column], cell))
        return true;
    row.Values[column] = cell;
    if (row.Change == 0)
        row.Change = ++m_lastChange;
    // Edited back to what the server holds: nothing is left to send.
    if (row.OnServer && SameCell(row.Values[0], row.Stored[0]) &&
        SameCell(row.Values[1], row.Stored[1]) && SameCell(row.Values[2], row.Stored[2]))
        row.Change = 0;
    Q_EMIT dataChanged(index, index);
    Q_EMIT headerDataChanged(Qt::Vertical, index.row(), index.row());
    Q_EMIT RowEdited(index.row());
    return true;
}

Qt::ItemFlags TSetupTable::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

QVariant TSetupTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal) {
        switch (section) {
        case ColConstName:
            return QStringLiteral("Краткое имя");
        case ColConstVal:
            return QStringLiteral("Значение");
        case ColComment:
            return QStringLiteral("Описание");
        default:
            return {};
        }
    }
    if (section < 0 || section >= m_rows.size())
        return {};
    return m_rows.at(section).Change != 0 ? QStringLiteral("*") : QString();
}

bool TSetupTable::insertRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || row > m_rows.size() || count < 1)
        return false;
    beginInsertRows(QModelIndex(), row, row + count - 1);
    Row empty;
    for (int c = 0; c < ColumnCount; ++c)
        empty.Values[c] = empty.Stored[c] = NullCell(c);
    m_rows.insert(row, count, empty);
    endInsertRows();
    return true;
}

bool TSetupTable::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > m_rows.size())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    for (int i = 0; i < count; ++i) {
        Row removed = m_rows.takeAt(row);
        // A row the server never had is simply gone.
        if (!removed.OnServer)
            continue;
        removed.Change = ++m_lastChange;
        m_deleted.append(removed);
    }
    endRemoveRows();
    return true;
}

bool TSetupTable::Send(QString &refusal)
{
    for (;;) {
        // The earliest unsent change, of a row in the grid or a deleted one.
        quint64 first = 0;
        qsizetype row = -1;
        qsizetype deleted = -1;
        for (qsizetype i = 0; i < m_rows.size(); ++i) {
            const quint64 change = m_rows.at(i).Change;
            if (change != 0 && (first == 0 || change < first)) {
                first = change;
                row = i;
            }
        }
        for (qsizetype i = 0; i < m_deleted.size(); ++i) {
            if (first == 0 || m_deleted.at(i).Change < first) {
                first = m_deleted.at(i).Change;
                deleted = i;
                row = -1;
            }
        }
        if (first == 0)
            return true;
        if (row < 0) {
            if (!SendDelete(m_deleted.at(deleted), refusal))
                return false;
            m_deleted.removeAt(deleted);
            continue;
        }
        if (!SendRow(m_rows[row], refusal))
            return false;
        Q_EMIT headerDataChanged(Qt::Vertical, int(row), int(row));
    }
}

bool TSetupTable::SendRow(Row &row, QString &refusal)
{
    const QString name = row.Values[ColConstName].toString();
    QString reason;
    if (name.trimmed().isEmpty())
        reason = QStringLiteral("не задано краткое имя");
    else if (name.size() > NameLength)
        reason = QStringLiteral("краткое имя длиннее %1 символов").arg(NameLength);
    else if (row.Values[ColComment].toString().size() > CommentLength)
        reason = QStringLiteral("описание длиннее %1 символа").arg(CommentLength);
    // ExecOne leaves its reason when the change is refused.
    else if (row.OnServer)
        ExecOne(UpdateSetup,
                {row.Values[ColConstName], row.Values[ColConstVal], row.Values[ColComment],
                 row.Stored[ColConstName]},
                reason);
    else
        ExecOne(InsertSetup,
                {row.Values[ColConstName], row.Values[ColConstVal], row.Values[ColComment]},
                reason);

    if (!reason.isEmpty()) {
        QString what;
        if (row.OnServer)
            what = QStringLiteral("Константа \"%1\" не изменена")
                       .arg(row.Stored[ColConstName].toString());
        else if (name.trimmed().isEmpty())
            what = QStringLiteral("Новая константа не добавлена");
        else
            what = QStringLiteral("Константа \"%1\" не добавлена").arg(name);
        refusal = what + QStringLiteral(":\n") + reason;
        return false;
    }
    row.Stored = row.Values;
    row.OnServer = true;
    row.Change = 0;
    return true;
}

bool TSetupTable::SendDelete(const Row &row, QString &refusal)
{
    QString reason;
    if (ExecOne(DeleteSetup, {row.Stored[ColConstName]}, reason))
        return true;
    refusal = QStringLiteral("Константа \"%1\" не удалена:\n%2")
                  .arg(row.Stored[ColConstName].toString(), reason);
    return false;
}

bool TSetupTable::ExecOne(const QString &statement, const QVariantList &values, QString &reason)
{
    QSqlDatabase db = m_connection.Database();
    const bool transaction = db.transaction();
    QSqlQuery query(db);
    bool ok = query.prepare(statement);
    if (ok) {
        for (const QVariant &value : values)
            query.addBindValue(value);
        ok = query.exec();
    }
    if (!ok) {
        m_connection.StatementFailed(query.lastError());
        reason = ServerText(query.lastError());
    } else if (const int rows = query.numRowsAffected(); rows != 1) {
        // The row is keyed by its name: anything but one row means the
        // server's table is not what the grid shows.
        ok = false;
        reason = rows == 0 ? QStringLiteral("такой записи на сервере нет")
                           : QStringLiteral("изменение затронуло записей: %1").arg(rows);
    }
    if (transaction) {
        if (!ok) {
            db.rollback();
        } else if (!db.commit()) {
            ok = false;
            reason = ServerText(db.lastError());
        }
    }
    if (!ok && reason.isEmpty())
        reason = QStringLiteral("сервер не принял изменение");
    return ok;
}

TFormConfig::TFormConfig(TMainSettings &settings, TSQLConnection &connection,
                         const QString &iniFileName, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_connection(connection)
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
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        navy.setColor(role, ColorToQColor(clNavy));
    setPalette(navy);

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

    LoadColors();
    m_pickOn = OnColors;
    m_pickOff = OffColors;
}

void TFormConfig::CreateGeneralPage()
{
    auto *mysql = new QGroupBox(QStringLiteral("Связь с SQL сервером"), TabSheet1);
    mysql->setObjectName(QStringLiteral("GroupBoxMySQL"));
    mysql->setGeometry(8, 8, 424, 214);
    MakeLabel(QStringLiteral("Адрес сервера:"), mysql, QRect(12, 30, 164, 22));
    EditMySQL_Host = new QLineEdit(mysql);
    EditMySQL_Host->setObjectName(QStringLiteral("EditMySQL_Host"));
    EditMySQL_Host->setGeometry(180, 28, 232, 24);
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

    SetupTable = new TSetupTable(m_connection, this);
    SetupTable->setObjectName(QStringLiteral("SetupTable"));
    GridConst = new QTableView(TabSheet2);
    GridConst->setObjectName(QStringLiteral("GridConst"));
    GridConst->setGeometry(4, 44, 674, 344);
    GridConst->setModel(SetupTable);
    m_delegate = new TConstDelegate(GridConst);
    GridConst->setItemDelegate(m_delegate);
    GridConst->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    GridConst->verticalHeader()->setDefaultSectionSize(22);

    LabelSetupError = MakeLabel(QString(), TabSheet2, QRect(8, 44, 666, 80));
    LabelSetupError->setObjectName(QStringLiteral("LabelSetupError"));
    LabelSetupError->setWordWrap(true);
    LabelSetupError->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelSetupError->hide();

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
    connect(SetupTable, &TSetupTable::RowEdited, this,
            [this](int row) { m_editedRow = SetupTable->index(row, 0); });
}

void TFormConfig::CreateColorsPage()
{
    MakeLabel(QStringLiteral("Группа компонентов"), TabSheet3, QRect(8, 6, 220, 22));
    MakeLabel(QStringLiteral("Цвет в активном режиме"), TabSheet3, QRect(236, 6, 216, 22));
    MakeLabel(QStringLiteral("Цвет в режиме выключено"), TabSheet3, QRect(460, 6, 216, 22));
    for (int i = 0; i < ProcessMediaCount; ++i) {
        const int y = 32 + 26 * i;
        MakeLabel(ProcessMedia[i].Title.toString(), TabSheet3, QRect(8, y, 220, 22));
        // Tag 10 (i + 1) for the running colour, one more for the stopped one.
        for (int stopped = 0; stopped < 2; ++stopped) {
            auto *sample = new TOutField(TabSheet3);
            sample->setObjectName(QStringLiteral("OutField") + ProcessMedia[i].Key +
                                  (stopped ? QStringLiteral("Off") : QStringLiteral("On")));
            sample->SetTag(10 * (i + 1) + stopped);
            sample->setGeometry(stopped ? 460 : 236, y, 216, 22);
            sample->setToolTip(QStringLiteral("Выбрать другой цвет..."));
            sample->setCursor(Qt::PointingHandCursor);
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
    connect(ButColorConfigOn, &QPushButton::clicked, this, &TFormConfig::ButColorConfigOnClick);
    connect(ButColorConfigOff, &QPushButton::clicked, this, &TFormConfig::ButColorConfigOffClick);
}

void TFormConfig::LoadColors()
{
    const TIniFile ini(m_iniFileName);
    ReadColorSection(ini, SectionOnColors, OnColors);
    ReadColorSection(ini, SectionOffColors, OffColors);
    LabelFontName = ini.ReadString(SectionAdvLabels, QStringLiteral("FontName"),
                                   DefaultLabelFontName.toString());
    int size = DefaultLabelFontSize;
    if (!ini.TryReadInteger(SectionAdvLabels, QStringLiteral("FontSize"), size))
        return;
    LabelFontSize = size;
    TColor color = DefaultLabelFontColor;
    if (!ini.TryReadInteger(SectionAdvLabels, QStringLiteral("FontColor"), color))
        return;
    LabelFontColor = color;
}

bool TFormConfig::SaveColors()
{
    TIniFile ini(m_iniFileName);
    WriteColorSection(ini, SectionOnColors, OnColors);
    WriteColorSection(ini, SectionOffColors, OffColors);
    ini.WriteString(SectionAdvLabels, QStringLiteral("FontName"), LabelFontName);
    ini.WriteInteger(SectionAdvLabels, QStringLiteral("FontSize"), LabelFontSize);
    ini.WriteInteger(SectionAdvLabels, QStringLiteral("FontColor"), LabelFontColor);
    if (ini.UpdateFile())
        return true;
    ReportEvent(QStringLiteral("Ошибка в TFormConfig::SaveColors()"), 0);
    return false;
}

void TFormConfig::ShowColorSamples()
{
    const QList<TOutField *> samples = findChildren<TOutField *>();
    for (TOutField *sample : samples) {
        const int tag = sample->Tag();
        const int index = tag / 10 - 1;
        if (tag <= 9 || !sample->objectName().startsWith(QLatin1String("OutField")) ||
            index >= ProcessMediaCount)
            continue;
        const ColorSet &set = tag % 10 != 0 ? m_pickOff : m_pickOn;
        sample->Brush()->SetColor(set[index]);
    }
}

void TFormConfig::OutFieldK1Click(TOutField &sample)
{
    const int index = sample.Tag() / 10 - 1;
    if (index < 0 || index >= ProcessMediaCount)
        return;
    QColor color = ColorToQColor(sample.Brush()->Color());
    if (!ColorDialog(color))
        return;
    const TColor chosen = QColorToColor(color);
    (sample.Tag() % 2 == 0 ? m_pickOn : m_pickOff)[index] = chosen;
    sample.Brush()->SetColor(chosen);
}

void TFormConfig::ButApplyNewColorsClick()
{
    OnColors = m_pickOn;
    OffColors = m_pickOff;
    // The operator pressed the button: a file that cannot be written is
    // told, not only logged.
    if (!SaveColors())
        ShowError(QStringLiteral("Не удалось записать цвета в файл настроек %1.")
                      .arg(QDir::toNativeSeparators(m_iniFileName)));
    if (OnColorsAccepted)
        OnColorsAccepted();
}

void TFormConfig::ButColorConfigOnClick()
{
    SwitchInteractiveSetupMode(true, SetupModeTargets);
}

void TFormConfig::ButColorConfigOffClick()
{
    SwitchInteractiveSetupMode(false, SetupModeTargets);
}

void TFormConfig::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    FormShow();
    PageShown(PageControl1->currentIndex());
}

void TFormConfig::FormShow()
{
    ShowStartChange(DateIncrement, FirstChangeStart);
    // Picks that were not accepted the last time are gone.
    m_pickOn = OnColors;
    m_pickOff = OffColors;
    OpenSetupTable();
}

void TFormConfig::PageShown(int index)
{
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
    PendingStartHour = hour;
    StartChangeLabel->setText(QString::number(hour) + QStringLiteral(":00"));
}

void TFormConfig::SetGeneralPage()
{
    EditMySQL_Host->setText(m_settings.MySQLHost);
    EditMySQL_Login->setText(m_settings.MySQLLogin);
    CheckBoxSavePassword->setChecked(m_settings.SavePassword);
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
    if (hour == 24)
        hour = 0;
    ShowStartChange(StartChangeDayLabel->text().toInt(), hour);
}

void TFormConfig::ButDecHourClick()
{
    int hour = PendingStartHour - 1;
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
    DateIncrement = StartChangeDayLabel->text().toInt();
    FirstChangeStart = PendingStartHour;
    ShutdownOnExit = CheckBoxShutdownOnExit->isChecked();
    m_settings.MySQLHost = EditMySQL_Host->text();
    m_settings.MySQLLogin = EditMySQL_Login->text();
    m_settings.SavePassword = CheckBoxSavePassword->isChecked();
    if (m_settings.SavePassword)
        m_settings.MySQLPassword = EditMySQL_Password->text();
}

void TFormConfig::ButMySQL_TestClick()
{
    SQLConnectionTest->Close();
    CopyConnectionSettings(m_connection, *SQLConnectionTest);
    SetConnectionParam(QStringLiteral("HostName"), EditMySQL_Host->text(), *SQLConnectionTest);
    SetConnectionParam(QStringLiteral("User_Name"), EditMySQL_Login->text(), *SQLConnectionTest);
    SetConnectionParam(QStringLiteral("Password"), EditMySQL_Password->text(), *SQLConnectionTest);
    const TDriverGeneration driver = DriverGeneration(m_settings.MySQLVersion);
    SQLConnectionTest->GetDriverFunc = driver.GetDriverFunc;
    SQLConnectionTest->LibraryName = driver.LibraryName;
    SQLConnectionTest->VendorLib = driver.VendorLib;
    if (!SQLConnectionTest->Open()) {
        ShowError(QStringLiteral("Не удалось подключиться к MySQL серверу."));
        return;
    }
    MessageDlg(QStringLiteral("Подключение к серверу успешно установлено."),
               QStringLiteral("Тест подключения"), mtInformation, mbOK, mbOK);
    SQLConnectionTest->Close();
}

void TFormConfig::OpenSetupTable()
{
    m_editedRow = QPersistentModelIndex();
    // Opened by hand, the table first opens a closed connection.
    QString error;
    bool open = m_connection.EnsureOpen();
    if (!open) {
        error = QStringLiteral("Нет связи с сервером базы данных: ") + m_connection.LastError();
        SetupTable->Clear();
    } else if (!SetupTable->Open(error)) {
        open = false;
        error = QStringLiteral("Таблица констант не открывается: ") + error;
    }
    LabelSetupError->setText(error);
    LabelSetupError->setVisible(!open);
    GridConst->setVisible(open);
    const QList<QWidget *> editing{NavFirst,  NavPrior,  NavNext,     NavLast,
                                   NavInsert, NavDelete, ButSaveConst};
    for (QWidget *control : editing)
        control->setEnabled(open);
    // A reset model loses the widths of its columns.
    GridConst->setColumnWidth(TSetupTable::ColConstName, 195);
    GridConst->setColumnWidth(TSetupTable::ColConstVal, 98);
    GridConst->setColumnWidth(TSetupTable::ColComment, 350);
    if (SetupTable->rowCount() > 0)
        GridConst->setCurrentIndex(SetupTable->index(0, 0));
}

void TFormConfig::GridRowChanged(const QModelIndex &current)
{
    if (m_editedRow.isValid() && m_editedRow.row() != current.row())
        PostEditedRow();
}

void TFormConfig::PostEditedRow()
{
    const int row = m_editedRow.row();
    m_editedRow = QPersistentModelIndex();
    if (row < 0)
        return;
    // A row inserted and left without a word typed is dropped, not sent.
    if (SetupTable->IsUntouchedNewRow(row)) {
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
    if (!SetupTable->HasPendingChanges())
        return true;
    m_connection.EnsureLink();
    QString refusal;
    if (SetupTable->Send(refusal))
        return true;
    ShowError(refusal);
    return false;
}

void TFormConfig::GoToRow(int row)
{
    m_delegate->CommitOpenEditor();
    const int rows = SetupTable->rowCount();
    if (rows > 0) {
        const QModelIndex current = GridConst->currentIndex();
        GridConst->setCurrentIndex(
            SetupTable->index(qBound(0, row, rows - 1), current.isValid() ? current.column() : 0));
    }
    // Moving posts the edited row, and so does a move that stays on it.
    if (m_editedRow.isValid())
        PostEditedRow();
}

void TFormConfig::InsertConstant()
{
    m_delegate->CommitOpenEditor();
    if (m_editedRow.isValid())
        PostEditedRow();
    const QModelIndex current = GridConst->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    if (!SetupTable->insertRow(row))
        return;
    const QModelIndex cell = SetupTable->index(row, TSetupTable::ColConstName);
    GridConst->setCurrentIndex(cell);
    m_editedRow = cell;
    GridConst->edit(cell);
}

void TFormConfig::DeleteConstant()
{
    const QModelIndex current = GridConst->currentIndex();
    if (!current.isValid())
        return;
    if (MessageDlg(QStringLiteral("Удалить запись?"), QStringLiteral("Подтверждение"),
                   mtConfirmation, mbOKCancel, mbCancel) != mrOk)
        return;
    // The edits of the deleted row go with it.
    if (m_editedRow.row() == current.row())
        m_editedRow = QPersistentModelIndex();
    SetupTable->removeRow(current.row());
    SetupTableAfterDelete();
}

void TFormConfig::ButSaveConstClick()
{
    m_delegate->CommitOpenEditor();
    if (!SetupTable->IsUntouchedNewRow(m_editedRow.row()))
        m_editedRow = QPersistentModelIndex();
    SendConstants();
}

void TFormConfig::done(int result)
{
    m_delegate->CommitOpenEditor();
    if (SetupTable->HasPendingChanges()) {
        const TModalResult answer =
            MessageDlg(QStringLiteral("Сохранить изменения в таблице констант?"), windowTitle(),
                       mtConfirmation, mbYesNoCancel, mbYes);
        if (answer != mrYes && answer != mrNo)
            return;
        if (answer == mrYes && !SendConstants())
            return;
    }
    // What was not saved is dropped; the table is read afresh on the next show.
    m_editedRow = QPersistentModelIndex();
    SetupTable->Clear();
    QDialog::done(result);
}
