#pragma once

#include "platform/control.h"
#include "platform/font.h"
#include "platform/panel.h"

#include <QImage>

// Vertical placement of a label's text.
enum TTextLayout
{
    tlTop,
    tlCenter,
    tlBottom
};

// The classic text label: a graphic control showing its caption in its
// font, on its colour unless transparent. With AutoSize it takes the size
// of its text whenever the caption or the font changes (keeping its width
// when it wraps words).
class TLabel : public TGraphicControl
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(TFont *Font READ Font)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(int Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(int Layout READ Layout WRITE SetLayout)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)

public:
    explicit TLabel(QWidget *parent = nullptr);

    const QString &Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    TFont *Font() { return &m_font; }
    const TFont *Font() const { return &m_font; }
    void SetFont(const TFont &font) { m_font.Assign(font); }
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);
    int Alignment() const { return m_alignment; }
    void SetAlignment(int alignment);
    int Layout() const { return m_layout; }
    void SetLayout(int layout);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool wordWrap);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize);

    // The caption as drawn (StripAccelerator).
    QString ShownText() const { return StripAccelerator(m_caption); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int TextFlags() const;
    void Changed();
    void TextChanged();
    void AdjustSize();
    const QImage &TextPicture();

    QString m_caption;
    TColor m_color = clBtnFace;
    TFont m_font;
    bool m_transparent = false;
    int m_alignment = taLeftJustify;
    int m_layout = tlTop;
    bool m_wordWrap = false;
    bool m_autoSize = true;
    // The text as drawn, on a transparent picture: laid out again only when
    // the caption, the font, the placement, the size or the enabled state
    // change, not on every repaint of what lies below it.
    QImage m_text;
};
