#pragma once

#include "elements/element.h"
#include "platform/brush.h"
#include "platform/color.h"
#include "platform/font.h"
#include "platform/pen.h"
#include "platform/stringlist.h"

#include <QString>
#include <QStringList>

#include <array>
#include <utility>

// The colours of a density meter's cells, one a line: a decimal or
// hexadecimal ("0x", "$") integer, or a colour name. Only the first Size
// lines are read; a shorter list fills fewer entries and the others keep
// what they held (black before anything is read). Keeps the last good
// reading: a list with a line that is no colour is reported to the operator
// once per text and changes no entry.
class TCellColors
{
public:
    static constexpr int Size = 10;

    void Read(const QStringList &lines);
    TColor At(int index) const { return m_colors.at(index); }

private:
    std::array<TColor, Size> m_colors{};
    // The lines last reported as faulty: reading them again after a change
    // of a pen or a brush tells the operator nothing new.
    QStringList m_faultyLines;
};

// A density meter's face: the caption at the top, a bar of coloured cells
// filled from the left up to OutValue's place in OutMin .. OutMax, and
// below it a box with OutValue as text. Every paint draws the whole face
// into the off-screen picture and copies it.
class TDensMeter : public TPanelElement, public TElementConfig
{
    Q_OBJECT
    Q_PROPERTY(QString ConfigName READ ConfigName WRITE SetConfigName)
    Q_PROPERTY(int TermoTop READ TermoTop WRITE SetTermoTop)
    Q_PROPERTY(int TermoHeight READ TermoHeight WRITE SetTermoHeight)
    Q_PROPERTY(int TermoXSpace READ TermoXSpace WRITE SetTermoXSpace)
    Q_PROPERTY(int OutTop READ OutTop WRITE SetOutTop)
    Q_PROPERTY(int OutXSpace READ OutXSpace WRITE SetOutXSpace)
    Q_PROPERTY(int OutHeight READ OutHeight WRITE SetOutHeight)
    Q_PROPERTY(TFont *OutFont READ OutFont)
    Q_PROPERTY(QString OutFormat READ OutFormat WRITE SetOutFormat)
    Q_PROPERTY(int TermoCellCount READ TermoCellCount WRITE SetTermoCellCount)
    Q_PROPERTY(TPen *TermoPen READ TermoPen)
    Q_PROPERTY(double OutMin READ OutMin WRITE SetOutMin)
    Q_PROPERTY(double OutMax READ OutMax WRITE SetOutMax)
    Q_PROPERTY(TPen *Pen READ Pen)
    Q_PROPERTY(double OutValue READ OutValue WRITE SetOutValue)
    Q_PROPERTY(TColor TermoBackColor READ TermoBackColor WRITE SetTermoBackColor)
    Q_PROPERTY(TStringList *StrCellColors READ StrCellColors)
    Q_PROPERTY(int CellCount READ CellCount WRITE SetCellCount)
    Q_PROPERTY(TBrush *OutBrush READ OutBrush)
    Q_PROPERTY(TPen *OutPen READ OutPen)

public:
    static constexpr int MaxCells = TCellColors::Size;

    explicit TDensMeter(QWidget *parent = nullptr);

    // The bar: its top and height, and its margin on either side.
    int TermoTop() const { return m_termoTop; }
    void SetTermoTop(int top) { Repaint(m_termoTop, top); }
    int TermoHeight() const { return m_termoHeight; }
    void SetTermoHeight(int height) { Repaint(m_termoHeight, height); }
    int TermoXSpace() const { return m_termoXSpace; }
    void SetTermoXSpace(int space) { Repaint(m_termoXSpace, space); }
    // The value box: its top, its margin on either side and its height.
    int OutTop() const { return m_outTop; }
    void SetOutTop(int top) { Repaint(m_outTop, top); }
    int OutXSpace() const { return m_outXSpace; }
    void SetOutXSpace(int space) { Repaint(m_outXSpace, space); }
    int OutHeight() const { return m_outHeight; }
    void SetOutHeight(int height) { Repaint(m_outHeight, height); }
    TFont *OutFont() { return &m_outFont; }
    const TFont *OutFont() const { return &m_outFont; }
    void SetOutFont(const TFont &font) { m_outFont.Assign(font); }
    // Stored only: the next paint shows the value in the new picture.
    const QString &OutFormat() const { return m_outFormat; }
    void SetOutFormat(const QString &format) { m_outFormat = format; }
    // Kept and persisted for the editors; the bar is divided by CellCount.
    int TermoCellCount() const { return m_termoCellCount; }
    void SetTermoCellCount(int count) { Repaint(m_termoCellCount, count); }
    // The bar's outline and the cells' borders.
    TPen *TermoPen() { return &m_termoPen; }
    const TPen *TermoPen() const { return &m_termoPen; }
    void SetTermoPen(const TPen &pen) { m_termoPen.Assign(pen); }
    // The values at the bar's left and right ends. A range that is not
    // positive shows no cell filled; a NaN or an infinity is a paint error.
    double OutMin() const { return m_outMin; }
    void SetOutMin(double value) { Repaint(m_outMin, value); }
    double OutMax() const { return m_outMax; }
    void SetOutMax(double value) { Repaint(m_outMax, value); }
    // The face's outline.
    TPen *Pen() { return &m_pen; }
    const TPen *Pen() const { return &m_pen; }
    void SetPen(const TPen &pen) { m_pen.Assign(pen); }
    // Fills the cells up to its place in the range; beyond either end, all
    // or none. A NaN or an infinity is a paint error.
    double OutValue() const { return m_outValue; }
    void SetOutValue(double value) { Repaint(m_outValue, value); }
    // The empty part of the bar.
    TColor TermoBackColor() const { return m_termoBackColor; }
    void SetTermoBackColor(TColor color) { Repaint(m_termoBackColor, color); }
    // The cells' colours, as TCellColors reads them.
    TStringList *StrCellColors() { return &m_strCellColors; }
    const TStringList *StrCellColors() const { return &m_strCellColors; }
    void SetStrCellColors(const TStringList &colors) { m_strCellColors.Assign(colors); }
    // Stored only. The bar shows at most MaxCells cells, one a colour; less
    // than one cell is a paint error.
    int CellCount() const { return m_cellCount; }
    void SetCellCount(int count) { m_cellCount = count; }
    // The value box's fill and outline.
    TBrush *OutBrush() { return &m_outBrush; }
    const TBrush *OutBrush() const { return &m_outBrush; }
    void SetOutBrush(const TBrush &brush) { m_outBrush.Assign(brush); }
    TPen *OutPen() { return &m_outPen; }
    const TPen *OutPen() const { return &m_outPen; }
    void SetOutPen(const TPen &pen) { m_outPen.Assign(pen); }

    // The colour of cell `index` (0 .. MaxCells - 1).
    TColor CellColor(int index) const { return m_cellColors.At(index); }

    // The bar's and the box's geometry, the value, its range and picture,
    // the pens "TermoPen" and "Pen", the font "OutFont" and the list
    // "StrCellColors". False without a ConfigName, or when the file cannot
    // be written (saving) or read (loading).
    bool SaveConfig() override;
    bool LoadConfig(const QString &section) override;

    // A pen, a brush, a font, the colour list or a panel property changed:
    // reads the cell colours again and repaints.
    void StyleChanged() override;

protected:
    void Paint(TCanvas &screen) override;

private:
    // Stores a scalar and repaints, only when the value differs. Unlike
    // Change it leaves the cell colours alone: a new value ten times a
    // second need not read the list again.
    template <typename T>
    void Repaint(T &field, const T &value)
    {
        if (SameValue(field, value))
            return;
        field = value;
        update();
    }

    void DrawBar(TCanvas &canvas) const;
    // The integer and the real keys of the configuration in the order they
    // are written, with the members that hold them.
    std::array<std::pair<QString, int *>, 9> IntegerKeys();
    std::array<std::pair<QString, double *>, 3> RealKeys();

    int m_termoTop = 20;
    int m_termoHeight = 10;
    int m_termoXSpace = 10;
    int m_outTop = 35;
    int m_outXSpace = 20;
    int m_outHeight = 40;
    TFont m_outFont;
    QString m_outFormat = QStringLiteral("##0.0");
    int m_termoCellCount = 4;
    TPen m_termoPen;
    double m_outMin = 0;
    double m_outMax = 200;
    TPen m_pen;
    double m_outValue = 0;
    TColor m_termoBackColor = clBlack;
    TStringList m_strCellColors;
    int m_cellCount = 4;
    TBrush m_outBrush;
    TPen m_outPen;

    TCellColors m_cellColors;
};
