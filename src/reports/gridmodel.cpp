/*
 * Turns a list of grid columns and a worker's answer into a read-only table model. BeginRows maps
 * each column to its field's position in the answer by case-insensitive name; AppendRows then
 * passes each row through that map into typed per-column storage (TGridRows), and SetRows with
 * field names is BeginRows followed by AppendRows. Cell text is made only when asked for:
 * GridCellText formats a raw answer value, CellText formats a stored cell, both by the same rules
 * for numbers, date-times and check boxes. Until BeginRows runs, every column maps to -1.
 */
#include "reports/gridmodel.h"

#include "platform/csvexport.h"
#include "platform/datetime.h"
#include "platform/formatdatetime.h"
#include "platform/formatfloat.h"

#include <QColor>
#include <QDateTime>

#include <algorithm>
#include <utility>

namespace {

// The picture a DateTime column uses when its Format is empty.
const QString DefaultDateTimeFormat = QStringLiteral("dd.mm.yyyy hh:nn:ss");
bool IsNull(const QVariant &value)
{
    // Both an invalid QVariant and one holding a typed null count as NULL and show blank.
    return !value.isValid() || value.isNull();
}

// The digits a number picture shows after its decimal point; the shortest
// form (-1) for no picture.
int PictureDecimals(const QString &format)
{
    if (format.isEmpty())
        return -1;
    // Only the positive section, before the first ';', counts. For "#,##0.00;-#,##0.00" that is
    // "#,##0.00": the point is at 5 and two '0's follow, so 2; "#,##0" has no point and gives 0.
    const QString positive = format.section(QLatin1Char(';'), 0, 0);
    const qsizetype point = positive.indexOf(QLatin1Char('.'));
    if (point < 0)
        return 0;
    int digits = 0;
    for (qsizetype i = point + 1; i < positive.size(); ++i) {
        if (positive.at(i) == QLatin1Char('0') || positive.at(i) == QLatin1Char('#'))
            ++digits;
    }
    return digits;
}

QString NumberText(const TGridColumn &column, double number)
{
    // With no picture the number takes its shortest form.
    return column.Format.isEmpty() ? FloatToStr(number) : FormatFloat(column.Format, number);
}

QString MomentText(const TGridColumn &column, TDateTime moment)
{
    return FormatDateTime(column.Format.isEmpty() ? DefaultDateTimeFormat : column.Format, moment);
}

} // namespace

QString GridCellText(const TGridColumn &column, const QVariant &value)
{
    if (IsNull(value))
        return QString();
    // A Number or DateTime value that does not convert breaks out to the plain toString() at the
    // end.
    switch (column.Kind) {
    case TGridColumn::Text:
        break;
    case TGridColumn::Number: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok)
            break;
        return NumberText(column, number);
    }
    case TGridColumn::DateTime: {
        const QDateTime moment = value.toDateTime();
        if (!moment.isValid())
            break;
        return MomentText(column, QDateTimeToDateTime(moment));
    }
    case TGridColumn::Check:
        return value.toDouble() != 0 ? QStringLiteral("1") : QStringLiteral("0");
    }
    return value.toString();
}

// --- TGridModel ---

TGridModel::TGridModel(QList<TGridColumn> columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(std::move(columns))
    , m_sources(m_columns.size(), -1)
    , m_rows(CellTypes())
{
}

TGridCellType TGridModel::CellType(const TGridColumn &column)
{
    switch (column.Kind) {
    case TGridColumn::Text:
        break;
    case TGridColumn::Number:
        // Only a Number column marked Whole is kept as integers; check boxes always are.
        return column.Whole ? TGridCellType::Integer : TGridCellType::Real;
    case TGridColumn::DateTime:
        return TGridCellType::Moment;
    case TGridColumn::Check:
        return TGridCellType::Integer;
    }
    return TGridCellType::Text;
}

QList<TGridCellType> TGridModel::CellTypes() const
{
    QList<TGridCellType> types;
    for (const TGridColumn &column : m_columns)
        types << CellType(column);
    return types;
}

TGridRowReader TGridModel::Reader() const
{
    QStringList fields;
    for (const TGridColumn &column : m_columns)
        fields << column.Field;
    // The reader gets the same field names and cell types as this model, so its rows pass the
    // column-count check in SetRows and AppendRows.
    return TGridRowReader(fields, CellTypes());
}

bool TGridModel::HasGroups() const
{
    return std::any_of(m_columns.cbegin(), m_columns.cend(),
                       [](const TGridColumn &column) { return !column.Group.isEmpty(); });
}

void TGridModel::BeginRows(const QStringList &fields)
{
    beginResetModel();
    // Fields are matched ignoring case and the first match wins: with fields ["ID","name"] a
    // column of Field "Name" takes source 1; a column with no match keeps -1.
    for (qsizetype c = 0; c < m_columns.size(); ++c) {
        m_sources[c] = -1;
        for (qsizetype f = 0; f < fields.size(); ++f) {
            if (fields.at(f).compare(m_columns.at(c).Field, Qt::CaseInsensitive) == 0) {
                m_sources[c] = int(f);
                break;
            }
        }
    }
    // The old rows go inside the same reset that announces the new field map, so views never see
    // rows read with the wrong map.
    m_rows.Clear();
    endResetModel();
}

void TGridModel::SetRows(const QStringList &fields, const QList<QVariantList> &rows)
{
    BeginRows(fields);
    AppendRows(rows);
}

void TGridModel::AppendRows(const QList<QVariantList> &rows)
{
    TGridRows part(CellTypes());
    for (const QVariantList &row : rows)
        part.AppendRow(m_sources, row);
    AppendRows(std::move(part));
}

void TGridModel::SetRows(TGridRows &&rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // Rows of another width are dropped for empty ones of this model's types, so every column
    // index stays valid for Column().
    if (m_rows.ColumnCount() != m_columns.size())
        m_rows = TGridRows(CellTypes());
    endResetModel();
}

void TGridModel::AppendRows(TGridRows &&rows)
{
    // An empty part is skipped, so beginInsertRows is never called with last below first; a part
    // of another width is dropped the same way.
    if (rows.Count() == 0 || rows.ColumnCount() != m_columns.size())
        return;
    const int first = m_rows.Count();
    // With 10 rows held and 5 arriving, rows 10 to 14 are announced.
    beginInsertRows({}, first, first + rows.Count() - 1);
    m_rows.Append(std::move(rows));
    endInsertRows();
}

void TGridModel::Clear()
{
    beginResetModel();
    m_rows.Clear();
    endResetModel();
}

QVariant TGridModel::Value(int row, int column) const
{
    if (row < 0 || row >= m_rows.Count() || column < 0 || column >= m_columns.size())
        return {};
    return m_rows.Column(column).Value(row);
}

std::optional<std::pair<double, double>> TGridModel::Range(int column, int first, int last) const
{
    if (column < 0 || column >= m_columns.size())
        return std::nullopt;
    const TGridCells &cells = m_rows.Column(column);
    // Moment and Text storage hold no numbers to compare.
    if (cells.Type() != TGridCellType::Real && cells.Type() != TGridCellType::Integer)
        return std::nullopt;
    std::optional<std::pair<double, double>> range;
    // `first` is clamped to 0 and `last` to the final row; when first exceeds last no row is read
    // and nothing is returned.
    for (int r = std::max(first, 0); r <= last && r < m_rows.Count(); ++r) {
        if (cells.IsNull(r))
            continue;
        const double value = cells.Real(r);
        // The first non-NULL value seeds both ends; later ones widen them.
        range = range ? std::pair(std::min(range->first, value), std::max(range->second, value))
                      : std::pair(value, value);
    }
    return range;
}

QString TGridModel::CellText(int row, int column) const
{
    // Does no bounds check: data() checks row and column before calling.
    const TGridCells &cells = m_rows.Column(column);
    if (cells.IsNull(row))
        return QString();
    const TGridColumn &shown = m_columns.at(column);
    switch (shown.Kind) {
    case TGridColumn::Text:
        break;
    case TGridColumn::Number:
        return NumberText(shown, cells.Real(row));
    case TGridColumn::DateTime:
        return MomentText(shown, GridMomentDateTime(cells.Moment(row)));
    case TGridColumn::Check:
        return cells.Real(row) != 0 ? QStringLiteral("1") : QStringLiteral("0");
    }
    return cells.Value(row).toString();
}

int TGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.Count();
}

int TGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.Count() || index.column() >= m_columns.size())
        return {};
    const TGridColumn &column = m_columns.at(index.column());
    const TGridCells &cells = m_rows.Column(index.column());
    const bool null = cells.IsNull(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // Check boxes draw themselves; the delegates format the rest.
        return column.Kind == TGridColumn::Check ? QVariant() : cells.Value(index.row());
    case TextRole:
        return CellText(index.row(), index.column());
    case CsvRole:
        // A NULL number shows blank, as in TextRole; a number is written with the digits its
        // picture shows, or in its shortest form (-1) when there is no picture.
        if (column.Kind != TGridColumn::Number || null)
            return CellText(index.row(), index.column());
        return CsvNumber(cells.Real(index.row()), PictureDecimals(column.Format));
    case Qt::CheckStateRole:
        if (column.Kind != TGridColumn::Check || null)
            return {};
        // A NULL in a check column gives no state at all, so no box is drawn as checked or
        // unchecked.
        return cells.Real(index.row()) != 0 ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole:
        if (column.Color == clNone)
            return {};
        return ColorToQColor(column.Color);
    case Qt::TextAlignmentRole:
        return int(column.Alignment);
    default:
        return {};
    }
}

QVariant TGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and columns out of range fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return m_columns.at(section).Title;
    case GroupRole:
        return m_columns.at(section).Group;
    case FieldRole:
        return m_columns.at(section).Field;
    default:
        return {};
    }
}

Qt::ItemFlags TGridModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
