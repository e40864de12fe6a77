#pragma once

#include "platform/color.h"

#include <QFlags>
#include <QFont>
#include <QObject>
#include <QString>

enum TFontStyle
{
    fsBold = 0x1,
    fsItalic = 0x2,
    fsUnderline = 0x4,
    fsStrikeOut = 0x8
};
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

// A font owned by an element or a canvas. Changed() is emitted once for
// every real change.
//
// Size (points) and Height (pixels) are two views of one value, converted at
// a fixed 96 dots per inch whatever the device, so that a picture is the same
// on the screen, in an image and on a virtual display: Height =
// -round(Size * 96 / 72) and Size = -round(Height * 72 / 96), rounding half
// away from zero. A negative Height is the character height (the em size);
// a positive Height is the height of the whole cell (ascent plus descent)
// and so gives a negative Size. Heights are limited to +-32767 pixels.
// Setting the Size that the font already has keeps its Height.
//
// A new font is "MS Sans Serif", 8 points (Height -11), in clWindowText, no
// style, not rotated. Faces missing on the system are substituted by
// fontconfig.
class TFont : public QObject
{
    Q_OBJECT
    // Published for layout data and editors; Style as its bits.
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(int Size READ Size WRITE SetSize)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int Style READ StyleBits WRITE SetStyleBits)

public:
    explicit TFont(QObject *parent = nullptr);

    const QString &Name() const { return m_name; }
    void SetName(const QString &name);
    int Size() const;
    void SetSize(int size);
    int Height() const { return m_height; }
    void SetHeight(int height);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    TFontStyles Style() const { return m_style; }
    void SetStyle(TFontStyles style);
    int StyleBits() const { return int(m_style); }
    // Bits other than the four styles are dropped.
    void SetStyleBits(int bits) { SetStyle(TFontStyles(bits & 0xF)); }
    // Angle of the text's base line in tenths of a degree, counter-clockwise.
    int Orientation() const { return m_orientation; }
    void SetOrientation(int orientation);

    // The face in one call: name, character height in pixels, colour and
    // style (bold unless told otherwise).
    void SetFace(const QString &name, int pixels, TColor color,
                 TFontStyles style = TFontStyles(fsBold));

    void Assign(const TFont &source);
    bool SameAs(const TFont &other) const;

    // The font with its size set in pixels (setPixelSize): a negative Height
    // gives its magnitude; a positive Height the pixel size whose ascent plus
    // descent in this face is Height; Height 0 the size of a new font.
    // Needs a QGuiApplication.
    QFont ToQFont() const;

Q_SIGNALS:
    void Changed();

private:
    QString m_name;
    int m_height;
    TColor m_color = clWindowText;
    TFontStyles m_style;
    int m_orientation = 0;
};
