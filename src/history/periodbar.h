#pragma once

#include "platform/color.h"
#include "platform/datetime.h"

#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

#include <functional>

class QComboBox;
class QDateEdit;
class QPushButton;
class QWidget;
class TForm;
class TLoadState;
class TPanel;

// The controls with which the operator picks the period of a history
// window: the day picker, and where the window has them the day steps ◀ ▶
// and the shift combo. The window places them; the bar keeps their rules:
// ◀ and ▶ move the picker by a day and confirm it, ▶ goes no further than
// the production day that holds now (it is disabled there, and refused),
// and the shift is one of the three.
class TPeriodBar : public QObject
{
    Q_OBJECT

public:
    // What the window has besides the day picker.
    enum TPart
    {
        DaySteps = 1,
        ShiftCombo = 2
    };

    // The controls are made on `panel` in the order picker, ◀, ▶, combo
    // and named as components ("DateTimePicker1", "ButPrevDay",
    // "ButNextDay", `comboName`). `state` gives "now" and must outlive the
    // bar.
    TPeriodBar(const TLoadState &state, QWidget *panel, int parts,
               const QString &comboName = QStringLiteral("ComboBoxShift"));

    QDateEdit *Picker() const { return m_picker; }
    // Null where the window has none.
    QPushButton *PrevDay() const { return m_prevDay; }
    QPushButton *NextDay() const { return m_nextDay; }
    QComboBox *ShiftBox() const { return m_shift; }
    // What the bar made, in that order.
    QList<QWidget *> Widgets() const;

    TDateTime PickerDay() const;
    void SetPickerDay(TDateTime day);
    // 1, 2 or 3 (the whole day); the whole day without a combo.
    int Shift() const;

    // ◀ and ▶: the picker moves by `days` and the new day is confirmed;
    // ▶ past the production day of now is refused.
    void StepDay(int days);
    // ▶ is enabled while the picker's day lies before the production day.
    bool NextDayAllowed() const;
    void UpdateNextDay();

Q_SIGNALS:
    // ◀ or ▶ moved the picker: the window loads the new day.
    void Stepped();

private:
    const TLoadState &m_state;
    QDateEdit *m_picker = nullptr;
    QPushButton *m_prevDay = nullptr;
    QPushButton *m_nextDay = nullptr;
    QComboBox *m_shift = nullptr;
};

// A component out of sight, the button "ButReload", that Enter anywhere in
// `window` presses: it runs `reload`.
QPushButton *AddReloadButton(TForm &window, std::function<void()> reload);

// The component "PanelWait", "Дождитесь загрузки данных" in bold Times New
// Roman of 24 pixels in `color` with `cursor` over it: shown over `window`,
// with the busy cursor on the window, while a load of `state` is out. The
// window places it.
TPanel *AddWaitPanel(TForm &window, const TLoadState &state, QSize size, TColor color,
                     Qt::CursorShape cursor);
