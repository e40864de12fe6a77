/*
 * Draws a caption in a font on a widget, on a solid background unless transparent, with alignment,
 * vertical layout and word wrap turned into Qt text flags. Changes to the caption, word wrap, auto
 * size or font go through Changed, which first resizes the label to its text when AutoSize is on
 * and then drops the cached text picture. Alignment and layout changes only drop the picture.
 * paintEvent fills the background and draws that picture. TextPicture lays the text out again only
 * when the picture was dropped or the device pixel ratio changed.
 */
#include "platform/label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

TLabel::TLabel(QWidget *parent)
    : TGraphicControl(parent)
{
    resize(32, 13);
    // Font changes reach Changed through the TFont::Changed signal, so editing Font() in place
    // also resizes and redraws the label.
    connect(&m_font, &TFont::Changed, this, &TLabel::Changed);
}

void TLabel::SetCaption(const QString &caption)
{
    if (m_caption == caption)
        return;
    m_caption = caption;
    Changed();
}

void TLabel::SetColor(TColor color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
}

void TLabel::SetTransparent(bool transparent)
{
    if (m_transparent == transparent)
        return;
    m_transparent = transparent;
    update();
}

void TLabel::SetAlignment(int alignment)
{
    // Values out of range are ignored, so m_alignment stays one of the three values that TextFlags
    // maps.
    if (alignment < taLeftJustify || alignment > taCenter || m_alignment == alignment)
        return;
    m_alignment = alignment;
    TextChanged();
}

void TLabel::SetLayout(int layout)
{
    if (layout < tlTop || layout > tlBottom || m_layout == layout)
        return;
    m_layout = layout;
    TextChanged();
}

void TLabel::SetWordWrap(bool wordWrap)
{
    if (m_wordWrap == wordWrap)
        return;
    m_wordWrap = wordWrap;
    Changed();
}

void TLabel::SetAutoSize(bool autoSize)
{
    if (m_autoSize == autoSize)
        return;
    m_autoSize = autoSize;
    Changed();
}

int TLabel::TextFlags() const
{
    int flags = m_alignment == taCenter         ? Qt::AlignHCenter
                : m_alignment == taRightJustify ? Qt::AlignRight
                                                : Qt::AlignLeft;
    flags |= m_layout == tlCenter   ? Qt::AlignVCenter
             : m_layout == tlBottom ? Qt::AlignBottom
                                    : Qt::AlignTop;
    if (m_wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

void TLabel::Changed()
{
    AdjustSize();
    TextChanged();
}

void TLabel::TextChanged()
{
    m_text = QImage();
    update();
}

void TLabel::resizeEvent(QResizeEvent *)
{
    // The picture has the widget's size, so dropping it makes the next paint lay the text out
    // again for the new size.
    m_text = QImage();
}

void TLabel::changeEvent(QEvent *event)
{
    // Disabled text is drawn in clGrayText, so the picture must be rebuilt when the enabled state
    // changes.
    if (event->type() == QEvent::EnabledChange)
        m_text = QImage();
    TGraphicControl::changeEvent(event);
}

void TLabel::AdjustSize()
{
    if (!m_autoSize)
        return;
    const QFontMetrics metrics(m_font.ToQFont());
    const QString text = ShownText();
    if (m_wordWrap) {
        // With word wrap the width is kept, and the height comes from laying the text out in a
        // very tall box of the current width. The height never drops below one line, so an empty
        // caption still keeps one line of height.
        const QRect bounds =
            metrics.boundingRect(QRect(0, 0, std::max(width(), 1), 100000), TextFlags(), text);
        resize(width(), std::max(bounds.height(), metrics.height()));
    } else {
        resize(std::max(metrics.horizontalAdvance(text), 1), metrics.height());
    }
}

const QImage &TLabel::TextPicture()
{
    const qreal ratio = devicePixelRatioF();
    // A picture made for another device pixel ratio is rebuilt at the physical size of the new
    // ratio, so the text stays sharp.
    if (!m_text.isNull() && m_text.devicePixelRatio() == ratio)
        return m_text;
    m_text = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    m_text.setDevicePixelRatio(ratio);
    m_text.fill(Qt::transparent);
    QPainter painter(&m_text);
    painter.setFont(m_font.ToQFont());
    painter.setPen(ColorToQColor(isEnabled() ? m_font.Color() : clGrayText));
    painter.drawText(rect(), TextFlags(), ShownText());
    return m_text;
}

void TLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_transparent)
        painter.fillRect(rect(), ColorToQColor(m_color));
    painter.drawImage(0, 0, TextPicture());
}
