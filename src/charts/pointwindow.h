#pragma once

#include "charts/trendwindow.h"

#include "platform/color.h"
#include "platform/datetime.h"
#include "platform/form.h"

#include <QList>
#include <QPointer>
#include <QStringView>

#include <functional>
#include <span>

class QTimer;
class QToolButton;
class TLabel;
class TOutField;
class TPointWindow;

// One value row of a point window: what it is called, the field that shows
// it and the curve it reads.
struct TPointRowDesign
{
    QStringView Label;
    // The field's component name.
    QStringView Field;
    // The frame until the first refresh gives it the curve's pen.
    TColor FrameColor = clBlue;
    // The trend window's chart (0 is the upper one) and its series.
    int Chart = 0;
    int Series = 0;
};

// What makes one point window different from another.
struct TPointWindowDesign
{
    // The component name.
    QStringView Name;
    int ClientWidth = 0;
    int ClientHeight = 0;
    // Where the value fields begin.
    int FieldLeft = 0;
    int DateWidth = 0;
    std::span<const TPointRowDesign> Rows;
};

// The child window of the main window that is brought up through its
// navigation; null when there is none.
using TActiveChild = std::function<QWidget *()>;

// A small tool window beside a trend window: the values of all its curves
// and the date and time at the cursor of its upper chart, with two buttons
// that step the cursor of all its charts a slot back or forth.
//
// It polls its trend window every 100 ms while it is shown, as long as that
// window is the main window's active child; once another child window is
// brought up it hides itself and stays hidden until it is asked for again.
// The close icon only hides it.
//
// A slot without data shows an empty field; any value, 0 and negative ones
// included, shows as a number, so that a closed valve is told from a gap in
// the record.
class TPointWindow : public TForm
{
    Q_OBJECT

public:
    static constexpr int TimerInterval = 100;
    static constexpr int FieldWidth = 70;
    static constexpr int FieldHeight = 18;
    static constexpr int FrameWidth = 3;
    static constexpr int DateHeight = 24;

    // `owner` must be set; the window reads and moves its charts while both
    // live. `activeChild` tells which child window the main window shows.
    TPointWindow(const TPointWindowDesign &design, TTrendWindow &owner, TActiveChild activeChild,
                 QWidget *parent = nullptr);

    const TPointWindowDesign &Design() const { return m_design; }
    // Null once the trend window is gone.
    TTrendWindow *Owner() const { return m_owner; }

    // The values and the time at the upper chart's cursor, the frames in
    // the curves' pens.
    void Refresh();
    // Hidden: nothing. The owner is the active child: refresh; else hide.
    void Timer1Timer();
    // A slot back, unless that lies before the period's start; a slot
    // forth, unless that lies after its stop. All charts' cursors move.
    void ButGoLeftClick();
    void ButGoRightClick();

    // The value field of the window's row `row`.
    TOutField *ValueField(int row) const { return m_fields.value(row); }
    TOutField *DateField() const { return OutFieldDateTime; }

protected:
    // The timer runs only while the window is shown.
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void CreateRows();
    void CreateBottomRow();
    void PlaceLabels();
    void StepCursor(int direction);

    const TPointWindowDesign &m_design;
    QPointer<TTrendWindow> m_owner;
    TActiveChild m_activeChild;

    QList<TLabel *> m_labels;
    QList<TOutField *> m_fields;
    TLabel *LabelDateTime = nullptr;
    TOutField *OutFieldDateTime = nullptr;
    QToolButton *ButGoLeft = nullptr;
    QToolButton *ButGoRight = nullptr;
    QTimer *Timer1 = nullptr;
};

// Creates the point window of a trend window: its owner, the active child,
// and the main window as the parent.
using TPointWindowFactory =
    std::function<TPointWindow *(TTrendWindow &owner, TActiveChild activeChild, QWidget *parent)>;

// Ties a point window to the trend window's "Показать цифровые значения":
// the first use creates it, a tool window of the main window that stays
// above it; later uses show it again. It goes with the trend window (the
// link is the trend window's child), or with the main window if that goes
// first.
class TPointWindowLink : public QObject
{
    Q_OBJECT

public:
    TPointWindowLink(TTrendWindow &trend, QWidget *mainWindow, TActiveChild activeChild,
                     TPointWindowFactory create);
    ~TPointWindowLink() override;

    // Null until the first use.
    TPointWindow *Window() const { return m_window; }
    // Creates the window when there is none yet, then shows it.
    void Show();

private:
    TTrendWindow &m_trend;
    QPointer<QWidget> m_mainWindow;
    TActiveChild m_activeChild;
    TPointWindowFactory m_create;
    QPointer<TPointWindow> m_window;
};
