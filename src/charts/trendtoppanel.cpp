/*
 * Builds the top strip of a trend window and lays it out across the window's width. A blank of
 * fixed width is at the left, a fixed-width right panel holds the period bar's buttons, date
 * picker and shift box, and the title fills the room between them. The status label shares the
 * title's room and takes its lower 17 pixels only while it has words, so the title shrinks while
 * it is shown. Every widget except the status label is collected in creation order for the window.
 */
#include "charts/trendtoppanel.h"

#include "charts/trenddesign.h"
#include "history/periodbar.h"
#include "platform/font.h"
#include "platform/label.h"
#include "platform/panel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int LeftBlankWidth = 98;
constexpr int PickerWidth = 104;
constexpr int PickerHeight = 27;
constexpr int ComboWidth = 104;
constexpr int DayButtonWidth = 24;
// The sum of the controls' widths and gaps laid out in the constructor: 3+24+2+104+2+24+6+104+4 =
// 273.
constexpr int RightPanelWidth =
    3 + DayButtonWidth + 2 + PickerWidth + 2 + DayButtonWidth + 6 + ComboWidth + 4;
constexpr int StatusHeight = 17;

} // namespace

TTrendTopPanel::TTrendTopPanel(QWidget &window, TLoadState &loadState,
                               const TTrendWindowDesign &design)
{
    const auto add = [this](auto *widget, const QString &name) {
        widget->setObjectName(name);
        m_widgets.append(widget);
        return widget;
    };
    PanelTop = add(new TPanel(&window), QStringLiteral("PanelTop"));
    PanelTop->SetBevelOuter(bvNone);
    PanelTop->SetColor(design.PanelColor);
    // Only the starting size; Place sets the real geometry at each resize.
    PanelTop->resize(window.width(), Height);

    LabelLeft = add(new TLabel(PanelTop), QStringLiteral("LabelLeft"));
    LabelLeft->SetAutoSize(false);
    LabelLeft->SetColor(design.PanelColor);

    LabelTitle = add(new TLabel(PanelTop), QStringLiteral("LabelTitle"));
    LabelTitle->SetAutoSize(false);
    LabelTitle->SetColor(design.PanelColor);
    LabelTitle->SetAlignment(taCenter);
    LabelTitle->SetLayout(tlCenter);
    LabelTitle->Font()->SetFace(QStringLiteral("Times New Roman"), 19, clNavy);
    LabelTitle->SetCaption(design.Title.toString());

    PanelRight = add(new TPanel(PanelTop), QStringLiteral("PanelRight"));
    PanelRight->SetBevelOuter(bvNone);
    PanelRight->SetColor(design.PanelColor);
    PanelRight->resize(RightPanelWidth, Height);

    // ◀, the day, ▶ and the shift, side by side.
    m_bar = new TPeriodBar(loadState, PanelRight, TPeriodBar::DaySteps | TPeriodBar::ShiftCombo);
    m_widgets << m_bar->Widgets();
    // Centres the controls vertically: (41 − 27) / 2 = 7.
    const int top = (Height - PickerHeight) / 2;
    m_bar->PrevDay()->setGeometry(3, top, DayButtonWidth, PickerHeight);
    // QRect::right() is the last pixel column, so +3 leaves a 2-pixel gap: PrevDay spans x 3 to 26
    // and the picker starts at 29.
    m_bar->Picker()->setGeometry(m_bar->PrevDay()->geometry().right() + 3, top, PickerWidth,
                                 PickerHeight);
    m_bar->NextDay()->setGeometry(m_bar->Picker()->geometry().right() + 3, top, DayButtonWidth,
                                  PickerHeight);
    m_bar->ShiftBox()->setGeometry(m_bar->NextDay()->geometry().right() + 7, top, ComboWidth,
                                   PickerHeight);

    // Not passed through add, so it stays out of Widgets().
    LabelStatus = new TLabel(PanelTop);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    LabelStatus->SetAutoSize(false);
    LabelStatus->SetColor(design.PanelColor);
    LabelStatus->SetAlignment(taCenter);
    LabelStatus->SetLayout(tlCenter);
    LabelStatus->Font()->SetFace(QStringLiteral("Arial"), 13, clMaroon);
    LabelStatus->hide();
}

QString TTrendTopPanel::Title() const
{
    return LabelTitle->Caption();
}

void TTrendTopPanel::Place(int width)
{
    PanelTop->setGeometry(0, 0, width, Height);
    Arrange();
}

void TTrendTopPanel::Arrange()
{
    const int w = PanelTop->width();
    LabelLeft->setGeometry(0, 0, LeftBlankWidth, Height);
    PanelRight->move(w - RightPanelWidth, 0);
    // Clamped at 0: a panel narrower than 98 + 273 = 371 leaves the title no width instead of a
    // negative one.
    const int titleWidth = std::max(0, w - LeftBlankWidth - RightPanelWidth);
    // A fault to tell takes the lower part of the title's room.
    const bool status = !LabelStatus->Caption().isEmpty();
    // With a status, the title is 41 − 17 = 24 high and the status line starts at y 24.
    LabelTitle->setGeometry(LeftBlankWidth, 0, titleWidth, status ? Height - StatusHeight : Height);
    // Given its place even while hidden, so showing it needs no second layout pass.
    LabelStatus->setGeometry(LeftBlankWidth, Height - StatusHeight, titleWidth, StatusHeight);
    LabelStatus->setVisible(status);
}

void TTrendTopPanel::SetStatus(const QString &words)
{
    LabelStatus->SetCaption(words);
    LabelStatus->setToolTip(words);
    // The title's height depends on whether the caption is empty, so the layout is redone after
    // every change.
    Arrange();
}

QString TTrendTopPanel::Status() const
{
    return LabelStatus->Caption();
}
