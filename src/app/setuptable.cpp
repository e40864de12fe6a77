/*
 * Table model over the setup table of named constants, edited in a grid and written back in the
 * order the edits were made. Open posts a select through the worker, and Loaded fills the rows.
 * setData, insertRows and removeRows mark changes with a rising change number, and removed server
 * rows move to m_deleted. Send orders the pending rows by that number, turns each into an insert,
 * update or delete, and runs them in one worker job, each in its own transaction. Answered marks
 * the changes that went through as stored and reports the first refusal. While loading or sending,
 * the model is busy and refuses edits.
 */
#include "app/setuptable.h"

#include "core/dbworker.h"

#include "platform/formatfloat.h"

#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <QValidator>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

const QString SelectSetup = QStringLiteral("select * from setup order by ConstName");
const QString InsertSetup =
    QStringLiteral("insert into setup (ConstName, ConstVal, Comment) values (?, ?, ?)");
const QString UpdateSetup =
    QStringLiteral("update setup set ConstName = ?, ConstVal = ?, Comment = ? where ConstName = ?");
const QString DeleteSetup = QStringLiteral("delete from setup where ConstName = ?");

// The null carries the column's type: a double for the value, a text for the name and the comment.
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
    // Two nulls are equal whatever their type; a null never equals a value, not even 0 or an empty
    // text.
    return a.isNull() == b.isNull() && (a.isNull() || a == b);
}

// Words for an answer that did not come, with the client's own reason where
// it gave one.
QString NoAnswer(const QString &error)
{
    QString text = QStringLiteral("сервер базы данных не отвечает или связь с ним потеряна");
    if (!error.trimmed().isEmpty())
        text += QStringLiteral("\n(") + error.trimmed() + QLatin1Char(')');
    return text;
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
        // Blank text is acceptable because it stands for no value. Per the pattern below, "-",
        // "1." or "2e" are Intermediate while typing, and "1.2.3" or "abc" are Invalid.
        if (input.trimmed().isEmpty() || TryStrToFloat(input, value))
            return Acceptable;
        static const QRegularExpression partial(
            QStringLiteral("^\\s*[+-]?\\d*([.,]\\d*)?([eE][+-]?\\d*)?\\s*$"));
        return partial.match(input).hasMatch() ? Intermediate : Invalid;
    }
};

} // namespace

TSetupTable::TSetupTable(TDbWorker &worker, QObject *parent)
    : QAbstractTableModel(parent)
    , m_requests(new TDbRequests(worker, this))
{
}

void TSetupTable::Reset()
{
    beginResetModel();
    m_rows.clear();
    m_deleted.clear();
    // The change counter restarts with each load, since the numbers only have to rise within one
    // loaded table.
    m_lastChange = 0;
    endResetModel();
}

void TSetupTable::SetState(State state)
{
    const bool wasBusy = Busy();
    m_state = state;
    // BusyChanged is emitted only when busy-ness flips, not on every change of state.
    if (Busy() != wasBusy)
        Q_EMIT BusyChanged(Busy());
}

void TSetupTable::Open()
{
    // The grid empties at once, before the answer arrives.
    Reset();
    SetState(State::Loading);
    // A newer request makes the answer of one still out stale.
    m_requests->PostStatement(SelectSetup, {}, [this](const TDbResult &result) { Loaded(result); });
}

void TSetupTable::Loaded(const TDbResult &result)
{
    QString error;
    if (result.Ok && !result.Sets.isEmpty()) {
        const TDbRows &set = result.Sets.constFirst();
        // A column missing from the result gives an index below 0, and the cells of that column
        // become typed nulls.
        const int fields[ColumnCount] = {set.Column(u"ConstName"), set.Column(u"ConstVal"),
                                         set.Column(u"Comment")};
        QList<Row> rows;
        rows.reserve(set.Rows.size());
        for (const QVariantList &values : set.Rows) {
            Row row;
            // A loaded row starts as the server's copy: OnServer set, Stored equal to Values, and
            // change number 0.
            row.OnServer = true;
            for (int c = 0; c < ColumnCount; ++c)
                row.Values[c] = fields[c] < 0 ? NullCell(c) : Cell(c, values.at(fields[c]));
            row.Stored = row.Values;
            rows.append(std::move(row));
        }
        // Inserted rather than reset, so that the grid keeps its columns.
        if (!rows.isEmpty()) {
            // beginInsertRows needs at least one row, hence the check above.
            beginInsertRows(QModelIndex(), 0, int(rows.size()) - 1);
            m_rows = std::move(rows);
            endInsertRows();
        }
    } else if (result.LinkLost) {
        error = QStringLiteral("Нет связи с сервером базы данных: ") +
                (result.Error.trimmed().isEmpty() ? QStringLiteral("сервер не отвечает")
                                                  : result.Error.trimmed());
    } else {
        error = QStringLiteral("Таблица констант не открывается: ") +
                (result.Error.trimmed().isEmpty() ? QStringLiteral("сервер не выдал таблицу")
                                                  : result.Error.trimmed());
    }
    // Idle is set before Opened, so a listener reacting to Opened finds the model editable.
    SetState(State::Idle);
    Q_EMIT Opened(error.isEmpty(), error);
}

void TSetupTable::Clear()
{
    // The outstanding request is cancelled before the rows are dropped.
    m_requests->Cancel();
    Reset();
    SetState(State::Idle);
}

bool TSetupTable::HasPendingChanges() const
{
    if (!m_deleted.isEmpty())
        return true;
    return std::any_of(m_rows.cbegin(), m_rows.cend(),
                       [](const Row &row) { return row.Change != 0; });
}

QStringList TSetupTable::CrossedLimits() const
{
    // Each limit by the name of what it bounds, as written in the grid.
    struct TLimit
    {
        const Row *Min = nullptr;
        const Row *Max = nullptr;
    };
    QMap<QString, TLimit> limits;
    for (const Row &row : m_rows) {
        const QString name = row.Values[ColConstName].toString().trimmed();
        const bool isMin = name.endsWith(QLatin1String("_MIN"), Qt::CaseInsensitive);
        if (!isMin && !name.endsWith(QLatin1String("_MAX"), Qt::CaseInsensitive))
            continue;
        // The key is the name without its 4-character suffix, upper-cased, so "Lev_min" and
        // "LEV_MAX" pair under "LEV". A later row with the same name replaces an earlier one.
        TLimit &limit = limits[name.chopped(4).toUpper()];
        (isMin ? limit.Min : limit.Max) = &row;
    }
    QStringList crossed;
    for (const TLimit &limit : std::as_const(limits)) {
        // Only pairs with both halves present and at least one half edited are checked.
        if (!limit.Min || !limit.Max || (limit.Min->Change == 0 && limit.Max->Change == 0))
            continue;
        const QVariant low = limit.Min->Values[ColConstVal];
        const QVariant high = limit.Max->Values[ColConstVal];
        // The negated test also skips equal limits; e.g. X_MIN 5 with X_MAX 3 is reported as
        // "X_MIN 5 > X_MAX 3", in the name order of the map.
        if (low.isNull() || high.isNull() || !(low.toDouble() > high.toDouble()))
            continue;
        const auto said = [](const Row &row) {
            return row.Values[ColConstName].toString().trimmed() + QLatin1Char(' ') +
                   FloatToStr(row.Values[ColConstVal].toDouble());
        };
        crossed << said(*limit.Min) + QStringLiteral(" > ") + said(*limit.Max);
    }
    return crossed;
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
        // A null shows as an empty cell; a value is formatted by FloatToStr for display only,
        // while EditRole gives the stored variant.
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
    // While loading or sending, every edit is refused.
    if (Busy() || role != Qt::EditRole || !index.isValid() || index.row() >= m_rows.size())
        return false;
    const int column = index.column();
    QVariant cell = Cell(column, value);
    // Text from the editor is parsed here; other value types go through Cell unchanged.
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
    // An unchanged cell reports success without taking a change number.
    if (SameCell(row.Values[column], cell))
        return true;
    row.Values[column] = cell;
    // The number is taken on the first edit only, so a row keeps its place in the send order
    // however often it is edited again.
    if (row.Change == 0)
        row.Change = ++m_lastChange;
    // Edited back to what the server holds: nothing is left to send.
    if (row.OnServer && SameCell(row.Values[0], row.Stored[0]) &&
        SameCell(row.Values[1], row.Stored[1]) && SameCell(row.Values[2], row.Stored[2]))
        row.Change = 0;
    // A server row edited back to its stored values has lost its change number above, and with it
    // its "*" mark. A new row has nothing stored, so it keeps its number.
    Q_EMIT dataChanged(index, index);
    // Refreshes the row header, which shows "*" while the row has an unsent change.
    Q_EMIT headerDataChanged(Qt::Vertical, index.row(), index.row());
    Q_EMIT RowEdited(index.row());
    return true;
}

Qt::ItemFlags TSetupTable::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Without the editable flag, the view opens no editor while loading or sending.
    if (Busy())
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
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
    if (Busy() || parent.isValid() || row < 0 || row > m_rows.size() || count < 1)
        return false;
    beginInsertRows(QModelIndex(), row, row + count - 1);
    // New rows are neither on the server nor numbered, so they are not sent until edited;
    // IsUntouchedNewRow reports them.
    Row empty;
    for (int c = 0; c < ColumnCount; ++c)
        empty.Values[c] = empty.Stored[c] = NullCell(c);
    m_rows.insert(row, count, empty);
    endInsertRows();
    return true;
}

bool TSetupTable::removeRows(int row, int count, const QModelIndex &parent)
{
    if (Busy() || parent.isValid() || row < 0 || count < 1 || row + count > m_rows.size())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    for (int i = 0; i < count; ++i) {
        // Taking at the same index each pass removes the next row of the block.
        Row removed = m_rows.takeAt(row);
        // A row the server never had is simply gone.
        if (!removed.OnServer)
            continue;
        // The delete gets a fresh number, so it is sent after earlier edits; the row's own unsent
        // edit is replaced by the delete.
        removed.Change = ++m_lastChange;
        m_deleted.append(removed);
    }
    endRemoveRows();
    return true;
}

bool TSetupTable::Prepare(const Row &row, bool deleted, Outgoing &out, QString &refusal) const
{
    out.Change = row.Change;
    if (deleted) {
        out.Statement = DeleteSetup;
        // A delete is keyed by the stored name, which is the one the server holds, not the edited
        // one.
        out.Values = {row.Stored[ColConstName]};
        out.What =
            QStringLiteral("Константа \"%1\" не удалена").arg(row.Stored[ColConstName].toString());
        return true;
    }
    const QString name = row.Values[ColConstName].toString();
    // A failure is worded with the server's name for an update, and with the typed name for an
    // insert.
    if (row.OnServer)
        out.What =
            QStringLiteral("Константа \"%1\" не изменена").arg(row.Stored[ColConstName].toString());
    else if (name.trimmed().isEmpty())
        out.What = QStringLiteral("Новая константа не добавлена");
    else
        out.What = QStringLiteral("Константа \"%1\" не добавлена").arg(name);

    QString reason;
    // These checks apply only to inserts and updates; deletes return above.
    if (name.trimmed().isEmpty())
        reason = QStringLiteral("не задано краткое имя");
    else if (name.size() > NameLength)
        reason = QStringLiteral("краткое имя длиннее %1 символов").arg(NameLength);
    else if (row.Values[ColComment].toString().size() > CommentLength)
        reason = QStringLiteral("описание длиннее %1 символа").arg(CommentLength);
    if (!reason.isEmpty()) {
        refusal = out.What + QStringLiteral(":\n") + reason;
        return false;
    }
    if (row.OnServer) {
        out.Statement = UpdateSetup;
        // The where-clause uses the stored name, so a renamed constant is updated in place.
        out.Values = {row.Values[ColConstName], row.Values[ColConstVal], row.Values[ColComment],
                      row.Stored[ColConstName]};
    } else {
        out.Statement = InsertSetup;
        out.Values = {row.Values[ColConstName], row.Values[ColConstVal], row.Values[ColComment]};
    }
    return true;
}

bool TSetupTable::Send()
{
    // Returns false only when nothing was tried; a refusal still returns true and is reported
    // through Sent.
    if (Busy() || !HasPendingChanges())
        return false;
    // Every unsent change, the earliest first, up to the first that cannot
    // be sent as it is.
    std::vector<std::pair<const Row *, bool>> pending;
    for (const Row &row : std::as_const(m_rows)) {
        if (row.Change != 0)
            pending.emplace_back(&row, false);
    }
    for (const Row &row : std::as_const(m_deleted))
        pending.emplace_back(&row, true);
    // Example: edit A (1), delete B (2), edit C (3) are sent in that order.
    std::sort(pending.begin(), pending.end(),
              [](const auto &a, const auto &b) { return a.first->Change < b.first->Change; });
    QList<Outgoing> changes;
    QString laterRefusal;
    for (const auto &[row, deleted] : pending) {
        Outgoing out;
        // The first change that fails the checks stops the list, and every later change waits with
        // it; the ones before it are still sent.
        if (!Prepare(*row, deleted, out, laterRefusal))
            break;
        changes.append(std::move(out));
    }
    // When even the first change is refused, Sent reports it at once and no request is posted.
    if (changes.isEmpty()) {
        Q_EMIT Sent(false, laterRefusal);
        return true;
    }

    // How far the sending got, written by the job and read with its answer.
    struct Progress
    {
        qsizetype Done = 0;
        qint64 RowsOfRefused = -1;
    };
    // The job writes its progress through this shared object, and the answer reads it, so the
    // count survives until Answered.
    auto progress = std::make_shared<Progress>();
    SetState(State::Sending);
    m_requests->Post(
        [changes, progress](TDbSession &session) {
            for (const Outgoing &change : changes) {
                // Each change has its own transaction, so changes already committed stay even when
                // a later one fails.
                if (!session.Transaction())
                    return;
                if (!session.Exec(change.Statement, change.Values)) {
                    session.Rollback();
                    return;
                }
                // Matched rows: a row that already holds the values counts.
                // The row is keyed by its name: anything but one row means
                // the server's table is not what the grid shows.
                const qint64 rows = session.Result().Sets.constLast().RowsAffected;
                // E.g. an update of a name no longer on the server matches 0 rows; it is rolled
                // back and reported.
                if (rows != 1) {
                    progress->RowsOfRefused = rows;
                    session.Rollback();
                    return;
                }
                if (!session.Commit()) {
                    session.Rollback();
                    return;
                }
                ++progress->Done;
            }
        },
        [this, changes, progress, laterRefusal](const TDbResult &result) {
            Answered(changes, progress->Done, progress->RowsOfRefused, laterRefusal, result);
        });
    return true;
}

void TSetupTable::Answered(const QList<Outgoing> &changes, qsizetype done, qint64 rowsOfRefused,
                           const QString &laterRefusal, const TDbResult &result)
{
    // done counts committed changes from the front of the list.
    for (qsizetype i = 0; i < done && i < changes.size(); ++i)
        MarkSent(changes.at(i).Change);
    QString refusal = laterRefusal;
    // The change at index done is the one that failed. RowsOfRefused stays -1 when the statement
    // or the transaction failed rather than matching the wrong number of rows.
    if (done < changes.size()) {
        QString reason;
        if (rowsOfRefused == 0)
            reason = QStringLiteral("такой записи на сервере нет");
        else if (rowsOfRefused > 0)
            reason = QStringLiteral("изменение затронуло записей: %1").arg(rowsOfRefused);
        else if (result.LinkLost)
            reason = NoAnswer(result.Error);
        else if (!result.Error.trimmed().isEmpty())
            reason = result.Error;
        else
            reason = QStringLiteral("сервер не принял изменение");
        // A server failure replaces the check refusal of a later change, since the later change
        // was never reached anyway.
        refusal = changes.at(done).What + QStringLiteral(":\n") + reason;
    }
    SetState(State::Idle);
    Q_EMIT Sent(refusal.isEmpty(), refusal);
}

void TSetupTable::MarkSent(quint64 change)
{
    // Change numbers are unique, so the first match is the row; a number found in no row belongs
    // to a delete.
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        Row &row = m_rows[i];
        if (row.Change != change)
            continue;
        // Stored takes the sent values, so a later edit back is compared against them.
        row.Stored = row.Values;
        row.OnServer = true;
        row.Change = 0;
        Q_EMIT headerDataChanged(Qt::Vertical, int(i), int(i));
        return;
    }
    m_deleted.removeIf([change](const Row &row) { return row.Change == change; });
}

QWidget *TConstDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                      const QModelIndex &index) const
{
    auto *editor = new QLineEdit(parent);
    editor->setFrame(false);
    if (index.column() == TSetupTable::ColConstVal)
        editor->setValidator(new TNumberValidator(editor));
    // m_open follows the latest editor, and destroyEditor clears it only for that same editor.
    m_open = editor;
    return editor;
}

void TConstDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // The editor starts with the display text, i.e. the FloatToStr form of the value.
    static_cast<QLineEdit *>(editor)->setText(index.data(Qt::DisplayRole).toString());
}

void TConstDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                  const QModelIndex &index) const
{
    auto *edit = static_cast<QLineEdit *>(editor);
    // Text that was not typed over is not written back, so only typing replaces the stored number
    // with the formatted display text.
    if (edit->isModified())
        model->setData(index, edit->text());
}

void TConstDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    if (editor == m_open)
        m_open = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void TConstDelegate::CommitOpenEditor()
{
    // Lets the caller push text still being typed into the model, e.g. before sending.
    if (m_open)
        Q_EMIT commitData(m_open);
}

void TConstDelegate::CloseOpenEditor()
{
    if (m_open)
        Q_EMIT closeEditor(m_open, QAbstractItemDelegate::NoHint);
}
