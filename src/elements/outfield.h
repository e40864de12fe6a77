#pragma once

#include "elements/element.h"

#include "platform/brush.h"
#include "platform/font.h"
#include "platform/pen.h"

#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>

// Vertical placement of a value field's text.
enum TNordalVAlign
{
    nd_VAlignCenter,
    nd_VAlignTop,
    nd_VAlignBottom
};

// The top-left corner of the text cell (size `text`) that puts the centre
// of the text at its place in a field of size `field`, when the text is
// turned by `alpha` tenths of a degree counter-clockwise about that corner.
// The text is always centred horizontally; vertically by `vAlign`.
QPoint OutFieldTextOrigin(QSize field, QSize text, int alpha, int vAlign);

// A framed box showing a number formatted with a number picture ("1952
// кг/м3", "100 %"), or a fixed text when the value is never set. The text
// is the panel's Caption, drawn in the field's own font, possibly rotated.
//
// The picture is kept off-screen and rebuilt only after something it shows
// has changed, so that a value written ten times a second does not flicker
// and an unchanged value costs nothing. A transparent field draws no box:
// its text goes straight onto whatever lies below.
class TOutField : public TPanelElement, public TElementConfig
{
    Q_OBJECT
    Q_PROPERTY(QString ConfigName READ ConfigName WRITE SetConfigName)
    Q_PROPERTY(TBrush *Brush READ Brush)
    Q_PROPERTY(TPen *Pen READ Pen)
    Q_PROPERTY(QString OutFormat READ OutFormat WRITE SetOutFormat)
    Q_PROPERTY(double OutValue READ OutValue WRITE SetOutValue)
    Q_PROPERTY(int Alpha READ Alpha WRITE SetAlpha)
    Q_PROPERTY(bool HandWriting READ HandWriting WRITE SetHandWriting)
    // The field's own font, not the panel's.
    Q_PROPERTY(TFont *Font READ Font)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(int VAlign READ VAlign WRITE SetVAlign)

public:
    explicit TOutField(QWidget *parent = nullptr);

    TBrush *Brush() { return &m_brush; }
    const TBrush *Brush() const { return &m_brush; }
    void SetBrush(const TBrush &brush) { m_brush.Assign(brush); }
    TPen *Pen() { return &m_pen; }
    const TPen *Pen() const { return &m_pen; }
    void SetPen(const TPen &pen) { m_pen.Assign(pen); }
    // Takes effect with the next change of OutValue.
    const QString &OutFormat() const { return m_outFormat; }
    void SetOutFormat(const QString &format);
    double OutValue() const { return m_outValue; }
    // The first value, and every different one after it, becomes the
    // Caption. A NaN or an infinity shows an empty field; all of them count
    // as the same value.
    void SetOutValue(double value);
    // Tenths of a degree, counter-clockwise.
    int Alpha() const { return m_alpha; }
    void SetAlpha(int alpha);
    // Asks for a script face; used where the named face is missing.
    bool HandWriting() const { return m_handWriting; }
    void SetHandWriting(bool handWriting);
    TFont *Font() { return &m_font; }
    const TFont *Font() const { return &m_font; }
    void SetFont(const TFont &font) { m_font.Assign(font); }
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);
    // A TNordalVAlign; other values are ignored.
    int VAlign() const { return m_vAlign; }
    void SetVAlign(int vAlign);

    // Pen group "Pen", font group "Font", "OutFormat", "BrushColor". Nothing
    // is written without a ConfigName. True in every case.
    bool SaveConfig() override;
    // Pen group "Pen", font group "Font", "BrushColor"; the picture is not
    // read back, since a window's code chooses it. True in every case.
    bool LoadConfig(const QString &section) override;

    // Everything that changes the picture comes here: the field's own
    // properties and objects, and the panel's (Caption among them).
    void StyleChanged() override;

protected:
    void Paint(TCanvas &screen) override;

private:
    // The font of the text: weight 600 for bold, a script face asked for
    // with HandWriting.
    QFont TextFont() const;
    void DrawText(TCanvas &canvas) const;

    TBrush m_brush;
    TPen m_pen;
    QString m_outFormat = QStringLiteral("###0.0");
    double m_outValue = 0;
    bool m_outValueSet = false;
    int m_alpha = 0;
    bool m_handWriting = false;
    TFont m_font;
    bool m_transparent = false;
    int m_vAlign = nd_VAlignCenter;
    bool m_changed = true;
};
