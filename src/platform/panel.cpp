/*
 * Paints a classic panel: a solid background, then an outer and an inner bevel, then the caption.
 * The caption is placed horizontally by its alignment and centred vertically in the area left
 * inside the bevels. Each setter checks its range and passes the new value to Change, and font
 * changes reach PanelChanged through the TFont::Changed signal. Painting goes through a TCanvas
 * built on the widget. A left-button press is accepted, and its release emits Click when
 * IsClickRelease agrees.
 */
#include "platform/panel.h"

#include "platform/canvas.h"
#include "platform/control.h"

#include <QMouseEvent>

TPanel::TPanel(QWidget *parent)
    : QWidget(parent)
{
    resize(185, 41);
    connect(&m_font, &TFont::Changed, this, [this] { PanelChanged(); });
}

// Each "&" is dropped and the character after it kept. So "&&" gives one "&", "&File" gives
// "File", and a lone "&" at the end stays as it is.
QString StripAccelerator(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown.append(caption.at(i));
    }
    return shown;
}

void TPanel::SetCaption(const QString &caption)
{
    Change(m_caption, caption);
}

void TPanel::SetColor(TColor color)
{
    Change(m_color, color);
}

void TPanel::SetAlignment(int alignment)
{
    if (alignment >= taLeftJustify && alignment <= taCenter)
        Change(m_alignment, alignment);
}

void TPanel::SetBevelOuter(int bevel)
{
    if (bevel >= bvNone && bevel <= bvSpace)
        Change(m_bevelOuter, bevel);
}

void TPanel::SetBevelInner(int bevel)
{
    if (bevel >= bvNone && bevel <= bvSpace)
        Change(m_bevelInner, bevel);
}

void TPanel::SetBevelWidth(int width)
{
    if (width >= 1)
        Change(m_bevelWidth, width);
}

namespace {

// One bevel of `width` pixels inside `rect`, which then shrinks by it.
void Frame3D(TCanvas &canvas, QRect &rect, int bevel, int width)
{
    if (bevel == bvNone)
        return;
    // bvSpace draws nothing but still takes its width below, which leaves a gap in the panel
    // colour.
    if (bevel != bvSpace) {
        // A raised bevel is light at the top and left and dark at the bottom and right; the other
        // drawn style swaps the two colours.
        const TColor topLeft = bevel == bvRaised ? clBtnHighlight : clBtnShadow;
        const TColor bottomRight = bevel == bvRaised ? clBtnShadow : clBtnHighlight;
        for (int i = 0; i < width; ++i) {
            const QRect r = rect.adjusted(i, i, -i, -i);
            // Rings stop once the rectangle is used up, yet rect still shrinks by the full width
            // below.
            if (r.width() < 1 || r.height() < 1)
                break;
            canvas.Pen().SetStyle(psSolid);
            canvas.Pen().SetWidth(1);
            canvas.Pen().SetColor(topLeft);
            canvas.MoveTo(r.left(), r.bottom());
            canvas.LineTo(r.left(), r.top());
            canvas.LineTo(r.right() + 1, r.top());
            canvas.Pen().SetColor(bottomRight);
            canvas.MoveTo(r.right(), r.top() + 1);
            canvas.LineTo(r.right(), r.bottom());
            canvas.LineTo(r.left(), r.bottom());
        }
    }
    rect.adjust(width, width, -width, -width);
}

} // namespace

void TPanel::PaintPanel(TCanvas &canvas)
{
    QRect rect(0, 0, width(), height());
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(m_color);
    canvas.FillRect(rect);
    Frame3D(canvas, rect, m_bevelOuter, m_bevelWidth);
    Frame3D(canvas, rect, m_bevelInner, m_bevelWidth);
    const QString caption = StripAccelerator(m_caption);
    if (caption.isEmpty())
        return;
    canvas.Font().Assign(m_font);
    const QSize text = canvas.TextExtent(caption);
    // x is first computed for centring and then replaced for left or right alignment. For example,
    // an area 100 pixels wide starting at 2 with 40-pixel text gives x = 32 centred, 2 left and 62
    // right.
    int x = rect.left() + (rect.width() - text.width()) / 2;
    if (m_alignment == taLeftJustify)
        x = rect.left();
    else if (m_alignment == taRightJustify)
        x = rect.right() + 1 - text.width();
    canvas.TextOut(x, rect.top() + (rect.height() - text.height()) / 2, caption);
}

void TPanel::paintEvent(QPaintEvent *)
{
    TCanvas canvas(this);
    PaintPanel(canvas);
}

void TPanel::mousePressEvent(QMouseEvent *event)
{
    // Accepting only the left button lets other presses pass on to the parent widget.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void TPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (IsClickRelease(*this, *event))
        Q_EMIT Click();
}
