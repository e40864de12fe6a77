#include "charts/pointwindow.h"

#include "charts/levelgraph.h"
#include "charts/trendwindow.h"
#include "elements/outfield.h"

#include "platform/font.h"
#include "platform/formatdatetime.h"
#include "platform/label.h"
#include "platform/pen.h"

#include <QFontMetrics>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

const QString Caption = QStringLiteral("Текущая точка графика");
// Every value as a number, 0 included ("0.0") and negative ones with their
// sign; a slot without data is an empty field (a NaN value).
const QString ValueFormat = QStringLiteral("# ### ##0.0;-# ### ##0.0");
const QString DateFormat = QStringLiteral("dd.mm.yyyy hh:nn:ss");

constexpr int Margin = 8;
// The labels' left edge moves toward the window's edge, down to this, while
// the longest caption does not fit before its field (a face substituted for
// the named one may be wider).
constexpr int LeastMargin = 1;
constexpr int LabelGap = 4;
constexpr int LeastLabelGap = 1;
constexpr int ButtonWidth = 23;
constexpr int ButtonHeight = 22;
constexpr int ButtonGap = 2;
// Below the date row, and between the buttons and the window's right edge
// as between the fields and it.
constexpr int BottomMargin = 10;

// A cursor time that misses a period's end by less than this (a sum of
// slot steps in days is not exact) counts as on it.
constexpr TDateTime TimeTolerance = 0.5 / MSecsPerDay;

const QString MSSansSerif = QStringLiteral("MS Sans Serif");
const QString TimesNewRoman = QStringLiteral("Times New Roman");

TLabel *NewLabel(QWidget *parent, const QString &name, const QString &caption, int top, int height)
{
    auto *label = new TLabel(parent);
    label->setObjectName(name);
    label->SetAutoSize(false);
    label->SetLayout(tlCenter);
    label->Font()->SetFace(MSSansSerif, 13, clNavy);
    label->SetCaption(caption);
    label->setGeometry(Margin, top, 0, height);
    return label;
}

} // namespace

TPointWindow::TPointWindow(const TPointWindowDesign &design, TTrendWindow &owner,
                           TActiveChild activeChild, QWidget *parent)
    : TForm(design.Name.toString(), Caption, clBtnFace, parent)
    , m_design(design)
    , m_owner(&owner)
    , m_activeChild(std::move(activeChild))
{
    // A dialog frame with the close icon alone, above the main window.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(design.ClientWidth, design.ClientHeight);
    CreateRows();
    CreateBottomRow();
    PlaceLabels();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(TimerInterval);
    connect(Timer1, &QTimer::timeout, this, &TPointWindow::Timer1Timer);
}

void TPointWindow::CreateRows()
{
    // The rows share the height above the date row evenly.
    const int rows = int(m_design.Rows.size());
    const int dateTop = m_design.ClientHeight - BottomMargin - DateHeight;
    const int pitch = rows > 0 ? (dateTop - Margin) / rows : 0;
    for (int i = 0; i < rows; ++i) {
        const TPointRowDesign &row = m_design.Rows[size_t(i)];
        const QString field = row.Field.toString();
        const int top = Margin + i * pitch + (pitch - FieldHeight) / 2;
        m_labels << NewLabel(
            this, QString(field).replace(QStringLiteral("OutField"), QStringLiteral("Label")),
            row.Label.toString(), top, FieldHeight);

        auto *value = new TOutField(this);
        value->setObjectName(field);
        value->setGeometry(m_design.FieldLeft, top, FieldWidth, FieldHeight);
        value->Font()->SetFace(TimesNewRoman, 13, clWindowText, TFontStyles());
        value->Pen()->SetColor(row.FrameColor);
        value->Pen()->SetWidth(FrameWidth);
        value->SetOutFormat(ValueFormat);
        m_fields << value;
    }
}

void TPointWindow::CreateBottomRow()
{
    // From the right: the buttons end where the value fields end, the date
    // field before them, its label from the left margin.
    const int right = m_design.FieldLeft + FieldWidth;
    const int top = m_design.ClientHeight - BottomMargin - DateHeight;
    const int buttonTop = top + (DateHeight - ButtonHeight) / 2;

    ButGoRight = new QToolButton(this);
    ButGoRight->setObjectName(QStringLiteral("ButGoRight"));
    ButGoRight->setGeometry(right - ButtonWidth, buttonTop, ButtonWidth, ButtonHeight);
    ButGoRight->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    ButGoRight->setToolTip(QStringLiteral("На минуту вперед"));

    ButGoLeft = new QToolButton(this);
    ButGoLeft->setObjectName(QStringLiteral("ButGoLeft"));
    ButGoLeft->setGeometry(ButGoRight->x() - ButtonGap - ButtonWidth, buttonTop, ButtonWidth,
                           ButtonHeight);
    ButGoLeft->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    ButGoLeft->setToolTip(QStringLiteral("На минуту назад"));

    for (QToolButton *button : {ButGoLeft, ButGoRight}) {
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setStatusTip(button->toolTip());
    }
    connect(ButGoLeft, &QToolButton::clicked, this, &TPointWindow::ButGoLeftClick);
    connect(ButGoRight, &QToolButton::clicked, this, &TPointWindow::ButGoRightClick);

    const int dateLeft = ButGoLeft->x() - LabelGap - m_design.DateWidth;
    OutFieldDateTime = new TOutField(this);
    OutFieldDateTime->setObjectName(QStringLiteral("OutFieldDateTime"));
    OutFieldDateTime->setGeometry(dateLeft, top, m_design.DateWidth, DateHeight);
    OutFieldDateTime->Font()->SetFace(TimesNewRoman, 13, clWindowText);
    OutFieldDateTime->Pen()->SetColor(clNavy);
    OutFieldDateTime->Pen()->SetWidth(FrameWidth);

    LabelDateTime = NewLabel(this, QStringLiteral("LabelDateTime"), QStringLiteral("Дата, время:"),
                             top, DateHeight);
}

void TPointWindow::PlaceLabels()
{
    // Each label ends before its field; all begin at one left edge, which
    // moves left while the longest caption does not fit.
    QList<TLabel *> labels = m_labels;
    labels << LabelDateTime;
    const auto right = [this](const TLabel *label) {
        return label == LabelDateTime ? OutFieldDateTime->x() : m_design.FieldLeft;
    };
    const auto textWidth = [](const TLabel *label) {
        return QFontMetrics(label->Font()->ToQFont()).horizontalAdvance(label->ShownText());
    };
    int left = Margin;
    for (const TLabel *label : std::as_const(labels))
        left = std::min(left, right(label) - LabelGap - textWidth(label));
    left = std::max(left, LeastMargin);
    for (TLabel *label : std::as_const(labels)) {
        // A caption still too long comes closer to its field rather than
        // lose its end.
        const int width = std::max(right(label) - LabelGap - left,
                                   std::min(textWidth(label), right(label) - LeastLabelGap - left));
        label->setGeometry(left, label->y(), width, label->height());
    }
}

void TPointWindow::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    Refresh();
    Timer1->start();
}

void TPointWindow::hideEvent(QHideEvent *event)
{
    Timer1->stop();
    TForm::hideEvent(event);
}

void TPointWindow::Timer1Timer()
{
    if (!isVisible() || !parentWidget() || !m_activeChild)
        return;
    if (m_owner && m_activeChild() == m_owner.data())
        Refresh();
    else
        hide();
}

void TPointWindow::Refresh()
{
    if (!m_owner || m_owner->ChartCount() == 0)
        return;
    const TDateTime cursor = m_owner->Chart(0)->CursorTime();
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        const TPointRowDesign &row = m_design.Rows[size_t(i)];
        TOutField *field = m_fields[i];
        const TLevelGraph *chart =
            row.Chart < m_owner->ChartCount() ? m_owner->Chart(row.Chart) : nullptr;
        if (!chart) {
            field->SetOutValue(std::numeric_limits<double>::quiet_NaN());
            continue;
        }
        field->SetOutValue(chart->PointValue(row.Series, cursor)
                               .value_or(std::numeric_limits<double>::quiet_NaN()));
        field->SetPen(*chart->GetGraphPen(row.Series));
    }
    OutFieldDateTime->SetCaption(FormatDateTime(DateFormat, cursor));
}

void TPointWindow::ButGoLeftClick()
{
    StepCursor(-1);
}

void TPointWindow::ButGoRightClick()
{
    StepCursor(+1);
}

void TPointWindow::StepCursor(int direction)
{
    if (!m_owner || m_owner->ChartCount() == 0)
        return;
    const TLevelGraph &upper = *m_owner->Chart(0);
    TDateTime cursor = upper.CursorTime() + direction * upper.DataStep();
    if (direction < 0) {
        if (cursor < upper.StartTime() - TimeTolerance)
            return;
        cursor = std::max(cursor, upper.StartTime());
    } else {
        if (cursor > upper.StopTime() + TimeTolerance)
            return;
        cursor = std::min(cursor, upper.StopTime());
    }
    for (int k = 0; k < m_owner->ChartCount(); ++k)
        m_owner->Chart(k)->SetCursorTime(cursor);
    Refresh();
}

TPointWindowLink::TPointWindowLink(TTrendWindow &trend, QWidget *mainWindow,
                                   TActiveChild activeChild, TPointWindowFactory create)
    : QObject(&trend)
    , m_trend(trend)
    , m_mainWindow(mainWindow)
    , m_activeChild(std::move(activeChild))
    , m_create(std::move(create))
{
    connect(&trend, &TTrendWindow::ShowSatellite, this, &TPointWindowLink::Show);
}

TPointWindowLink::~TPointWindowLink()
{
    // The window lives as long as its trend window.
    delete m_window.data();
}

void TPointWindowLink::Show()
{
    if (!m_window) {
        m_window = m_create(m_trend, m_activeChild, m_mainWindow.data());
        // First shown at the top right of the upper chart, clear of the
        // legends.
        const QPoint corner = m_trend.mapToGlobal(
            QPoint(m_trend.width() - m_window->width() - 120, TTrendWindow::TopPanelHeight + 30));
        m_window->move(std::max(corner.x(), 0), std::max(corner.y(), 0));
    }
    m_window->show();
}
