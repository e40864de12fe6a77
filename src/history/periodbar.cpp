/*
 * Builds the period controls of a history window on a given panel and enforces their rules. It
 * also provides two free helpers that add the hidden reload button and the wait panel to a form.
 * The bar reads "now" only through the TLoadState it holds by reference, so the ▶ limit follows
 * that state's clock. ◀ and ▶ move the picker and emit Stepped, which the window answers with a
 * load. The wait panel listens to the state's WaitingChanged and shows itself and the busy cursor
 * while a load is out.
 */
#include "history/periodbar.h"

#include "core/global.h"
#include "history/loadstate.h"

#include "platform/font.h"
#include "platform/form.h"
#include "platform/panel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QShortcut>

TPeriodBar::TPeriodBar(const TLoadState &state, QWidget *panel, int parts, const QString &comboName)
    : QObject(panel)
    , m_state(state)
{
    m_picker = new QDateEdit(panel);
    m_picker->setObjectName(QStringLiteral("DateTimePicker1"));
    m_picker->setCalendarPopup(true);
    m_picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_picker->setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 30));
    if (parts & DaySteps) {
        const auto step = [panel](const char *name, const QString &text, const QString &hint) {
            auto *button = new QPushButton(text, panel);
            button->setObjectName(QLatin1String(name));
            button->setToolTip(hint);
            button->setFocusPolicy(Qt::NoFocus);
            return button;
        };
        m_prevDay = step("ButPrevDay", QStringLiteral("◀"), QStringLiteral("Предыдущие сутки"));
        m_nextDay = step("ButNextDay", QStringLiteral("▶"), QStringLiteral("Следующие сутки"));
        connect(m_prevDay, &QPushButton::clicked, this, [this] { StepDay(-1); });
        connect(m_nextDay, &QPushButton::clicked, this, [this] { StepDay(1); });
        // Only with the steps: ▶ is checked again on every picker change, whatever made it
        // (typing, the calendar, SetPickerDay, or ◀ ▶ themselves).
        connect(m_picker, &QDateEdit::dateChanged, this, &TPeriodBar::UpdateNextDay);
    }
    if (parts & ShiftCombo) {
        // Not editable: a mode is always one of the three.
        m_shift = new QComboBox(panel);
        m_shift->setObjectName(comboName);
        m_shift->addItems(
            {QStringLiteral("Смена №1"), QStringLiteral("Смена №2"), QStringLiteral("Обе смены")});
        // Index 2 is "Обе смены", which Shift turns into WholeDay because it returns the index
        // plus one.
        m_shift->setCurrentIndex(2);
    }
}

QList<QWidget *> TPeriodBar::Widgets() const
{
    // The picker always comes first; the optional controls follow in the order they were made, and
    // those the parts left null are skipped.
    QList<QWidget *> widgets = {m_picker};
    for (QWidget *widget : {static_cast<QWidget *>(m_prevDay), static_cast<QWidget *>(m_nextDay),
                            static_cast<QWidget *>(m_shift)}) {
        if (widget)
            widgets << widget;
    }
    return widgets;
}

TDateTime TPeriodBar::PickerDay() const
{
    const QDate date = m_picker->date();
    return EncodeDate(date.year(), date.month(), date.day());
}

void TPeriodBar::SetPickerDay(TDateTime day)
{
    // Only the date fields are used, so any time of day in `day` is dropped.
    const TDateTimeFields fields = DecodeDateTime(day);
    m_picker->setDate(QDate(fields.Year, fields.Month, fields.Day));
}

int TPeriodBar::Shift() const
{
    if (!m_shift)
        return WholeDay;
    // currentIndex is -1 when nothing is selected, which gives 0 and falls outside the range;
    // index 1 gives shift 2.
    const int shift = m_shift->currentIndex() + 1;
    if (shift >= Shift1 && shift <= WholeDay)
        return shift;
    // A combo with no valid selection is put back on "Обе смены", so it shows the value returned.
    m_shift->setCurrentIndex(2);
    return WholeDay;
}

void TPeriodBar::StepDay(int days)
{
    // Forward is checked again here, not only through the button's enabled state, because the
    // state's clock may have reached a new production day since the button was last updated. A
    // refusal only refreshes the button and emits nothing.
    if (days > 0 && !NextDayAllowed()) {
        UpdateNextDay();
        return;
    }
    // setDate fires dateChanged, which rechecks ▶ before Stepped goes out.
    m_picker->setDate(m_picker->date().addDays(days));
    Q_EMIT Stepped();
}

bool TPeriodBar::NextDayAllowed() const
{
    // On the production day of now itself this is false, so ▶ cannot go past it.
    return BeforeProductionDay(PickerDay(), m_state.Now());
}

void TPeriodBar::UpdateNextDay()
{
    if (m_nextDay)
        m_nextDay->setEnabled(NextDayAllowed());
}

QPushButton *AddReloadButton(TForm &window, std::function<void()> reload)
{
    auto *button =
        window.AddComponent(new QPushButton(QStringLiteral("Обновить"), &window), "ButReload");
    // The button is placed off the form, so it is never seen but still exists as a named component
    // that can be clicked.
    button->setGeometry(-200, -200, 75, 25);
    button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button, &QPushButton::clicked, &window, std::move(reload));
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto *shortcut = new QShortcut(key, &window);
        // With this context Enter fires only while focus is inside `window`, so other windows keep
        // their own Enter.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
    }
    return button;
}

TPanel *AddWaitPanel(TForm &window, const TLoadState &state, QSize size, TColor color,
                     Qt::CursorShape cursor)
{
    auto *panel = window.AddComponent(new TPanel(&window), "PanelWait");
    panel->SetCaption(QStringLiteral("Дождитесь загрузки данных"));
    panel->Font()->SetFace(QStringLiteral("Times New Roman"), 24, color);
    panel->setCursor(cursor);
    panel->resize(size);
    panel->hide();
    // The connection ends with the panel; the lambda holds the window by reference. On each change
    // the panel's visibility and the window cursor follow `waiting`.
    QObject::connect(&state, &TLoadState::WaitingChanged, panel, [&window, panel](bool waiting) {
        panel->setVisible(waiting);
        if (waiting) {
            // raise keeps the panel above controls placed after it.
            panel->raise();
            window.setCursor(Qt::BusyCursor);
        } else {
            window.unsetCursor();
        }
    });
    return panel;
}
