#pragma once

#include "platform/color.h"
#include "platform/font.h"

#include <QString>
#include <QWidget>

class TCanvas;

// A caption as classic controls show it: a single "&" marks the accelerator
// and is not drawn, "&&" draws one "&".
QString StripAccelerator(const QString &caption);

// Ordinals as the classic library numbers them.
enum TAlignment
{
    taLeftJustify,
    taRightJustify,
    taCenter
};

enum TPanelBevel
{
    bvNone,
    bvLowered,
    bvRaised,
    bvSpace
};

// The classic panel: a windowed control filled with its colour, framed by
// its bevels, with its caption in its font. Elements built on it replace
// the painting and keep the properties.
class TPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(TFont *Font READ Font)
    Q_PROPERTY(int Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(int BevelOuter READ BevelOuter WRITE SetBevelOuter)
    Q_PROPERTY(int BevelInner READ BevelInner WRITE SetBevelInner)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE SetBevelWidth)

public:
    explicit TPanel(QWidget *parent = nullptr);

    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }
    const QString &Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    TFont *Font() { return &m_font; }
    const TFont *Font() const { return &m_font; }
    void SetFont(const TFont &font) { m_font.Assign(font); }
    int Alignment() const { return m_alignment; }
    void SetAlignment(int alignment);
    int BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(int bevel);
    int BevelInner() const { return m_bevelInner; }
    void SetBevelInner(int bevel);
    int BevelWidth() const { return m_bevelWidth; }
    void SetBevelWidth(int width);

Q_SIGNALS:
    void Click();

protected:
    // Called for every change of a published property; repaints.
    virtual void PanelChanged() { update(); }
    // The classic panel picture: colour, bevels, caption.
    void PaintPanel(TCanvas &canvas);
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    template <typename T>
    void Change(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        PanelChanged();
    }

    int m_tag = 0;
    QString m_caption;
    TColor m_color = clBtnFace;
    TFont m_font;
    int m_alignment = taCenter;
    int m_bevelOuter = bvRaised;
    int m_bevelInner = bvNone;
    int m_bevelWidth = 1;
};
