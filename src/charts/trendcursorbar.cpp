/*
 * Builds a cursor bar on a chart from panels, captions and output fields, and keeps each widget in
 * m_widgets in the order it was made. The bottom panel holds three spacer panels, and the captions
 * and fields sit at fixed offsets in the centre one. Place puts the bar along the bottom of the
 * chart and calls Arrange, which splits the bar's width among the spacers. The event filter on the
 * bottom panel runs Arrange again on each of its resizes. ShowCursor is hooked to the chart's
 * OnChange in the constructor, so every cursor change refreshes the time and the value.
 */
#include "charts/trendcursorbar.h"

#include "charts/levelgraph.h"
#include "charts/trenddesign.h"
#include "elements/outfield.h"
#include "platform/font.h"
#include "platform/formatdatetime.h"
#include "platform/label.h"
#include "platform/panel.h"

#include <QEvent>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr int BarHeight = 27;
constexpr int CentreWidth = 630;
constexpr int FieldHeight = 22;
constexpr int TimeWidth = 158;
constexpr int ValueWidth = 69;

void SetBarFont(TFont &font)
{
    font.SetFace(QStringLiteral("Times New Roman"), 16, clNavy);
}

} // namespace

TTrendCursorBar::TTrendCursorBar(TLevelGraph &chart, const TTrendWindowDesign &design,
                                 QObject *parent)
    : QObject(parent)
    , m_chart(chart)
{
    const auto add = [this](auto *widget, const QString &name) {
        widget->setObjectName(name);
        m_widgets.append(widget);
        return widget;
    };
    PanelBottom = add(new TPanel(&chart), QStringLiteral("PanelBottom"));
    PanelBottom->SetColor(design.PanelColor);
    PanelBottom->installEventFilter(this);
    const auto spacer = [&](const QString &name) {
        auto *panel = add(new TPanel(PanelBottom), name);
        panel->SetBevelOuter(bvNone);
        panel->SetColor(design.PanelColor);
        return panel;
    };
    PanelBottomLeft = spacer(QStringLiteral("PanelBottomLeft"));
    PanelBottomRight = spacer(QStringLiteral("PanelBottomRight"));
    PanelBottomCentre = spacer(QStringLiteral("PanelBottomCentre"));

    // Captions right-aligned against their fields, the four side by side.
    const auto caption = [&](const QString &name, const QString &text, int left, int width) {
        auto *label = add(new TLabel(PanelBottomCentre), name);
        label->SetAutoSize(false);
        label->SetTransparent(true);
        label->SetAlignment(taRightJustify);
        label->SetLayout(tlCenter);
        SetBarFont(*label->Font());
        label->SetCaption(text);
        label->setGeometry(left, 0, width, BarHeight);
    };
    const auto field = [&](const QString &name, int left, int width) {
        auto *out = add(new TOutField(PanelBottomCentre), name);
        SetBarFont(*out->Font());
        // Centres the field in the bar: (27 - 22) / 2 = 2, which leaves 2 pixels above it and 3
        // below.
        out->setGeometry(left, (BarHeight - FieldHeight) / 2, width, FieldHeight);
        return out;
    };
    // The four parts run from 0 to 122, 126 to 284, 288 to 552 and 556 to 625, all inside the
    // 630-pixel centre.
    caption(QStringLiteral("LabelCurTime"), QStringLiteral("Дата, время:"), 0, 122);
    OutFieldCurTime = field(QStringLiteral("OutFieldCurTime"), 126, TimeWidth);
    caption(QStringLiteral("LabelCursorVal"), design.CursorValueCaption.toString(), 288, 264);
    OutFieldCursorVal = field(QStringLiteral("OutFieldCursorVal"), 556, ValueWidth);
    OutFieldCursorVal->SetOutFormat(design.CursorValueFormat.toString());

    chart.SetOnChange([this](TLevelGraph *) { ShowCursor(); });
}

void TTrendCursorBar::ShowCursor()
{
    const TDateTime cursor = m_chart.CursorTime();
    // A slot without data is blank; a value, 0 among them, goes through the
    // picture, so that a closed valve is not taken for a gap in the record.
    const std::optional<double> value = m_chart.PointValue(0, cursor);
    OutFieldCursorVal->SetOutValue(value ? *value : std::numeric_limits<double>::quiet_NaN());
    OutFieldCurTime->SetCaption(FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), cursor));
}

void TTrendCursorBar::Place()
{
    // Below the chart's time labels.
    PanelBottom->setGeometry(0, m_chart.height() - BarHeight, m_chart.width(), BarHeight);
    Arrange();
}

void TTrendCursorBar::Arrange()
{
    const int w = PanelBottom->width();
    const int h = PanelBottom->height();
    // For a bar 1000 wide each side gets 185 and the centre spans 185 to 815. For a bar narrower
    // than 630 the sides get 0 and the centre takes the whole width. With an odd width such as
    // 1001 the centre takes the extra pixel and is 631 wide.
    const int side = std::max(0, (w - CentreWidth) / 2);
    PanelBottomLeft->setGeometry(0, 0, side, h);
    PanelBottomRight->setGeometry(w - side, 0, side, h);
    PanelBottomCentre->setGeometry(side, 0, std::max(0, w - 2 * side), h);
}

bool TTrendCursorBar::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes of the bottom panel matter here; Place's setGeometry reaches Arrange both
    // directly and through this filter.
    if (watched == PanelBottom && event->type() == QEvent::Resize)
        Arrange();
    // The event is never consumed, so the panel still handles its own resize.
    return QObject::eventFilter(watched, event);
}
