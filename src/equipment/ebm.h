#pragma once

#include "elements/element.h"
#include "elements/percentpoints.h"
#include "platform/brush.h"
#include "platform/color.h"
#include "platform/pen.h"
#include "platform/stringlist.h"

#include <QPointF>
#include <QPolygon>
#include <QRect>
#include <QStringList>

#include <array>

// A drum magnetic separator: a tank (the stator) outlined by "x; y" points
// in percent of the element's size, and a round drum (the rotor) with a hub
// and spokes turned by BladeAngle. The tank, the drum and the hub are drawn
// into a ground picture only after a change of theirs; a turn copies the
// drum's square of it back and draws the spokes again, and repaints only that
// square. Repaints in between copy the finished picture.
//
// A new element shows no tank: its default outline is read at the first
// StyleChanged (a change of the outline, XFlip, a pen, a brush or a panel
// property).
class TEBM : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(int RotorR READ RotorR WRITE SetRotorR)
    Q_PROPERTY(TPen *RotorPen READ RotorPen)
    Q_PROPERTY(TBrush *RotorBrush READ RotorBrush)
    Q_PROPERTY(int RotorYC READ RotorYC WRITE SetRotorYC)
    Q_PROPERTY(int RotorXC READ RotorXC WRITE SetRotorXC)
    Q_PROPERTY(TPen *StatorPen READ StatorPen)
    Q_PROPERTY(TBrush *StatorBrush READ StatorBrush)
    Q_PROPERTY(TStringList *StatorPoints READ StatorPoints)
    Q_PROPERTY(TColor BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(bool XFlip READ XFlip WRITE SetXFlip)
    Q_PROPERTY(int BladeCount READ BladeCount WRITE SetBladeCount)
    Q_PROPERTY(double IntR READ IntR WRITE SetIntR)
    Q_PROPERTY(int BladeAngle READ BladeAngle WRITE SetBladeAngle)

public:
    static constexpr int MaxPoints = TPercentPoints::MaxPoints;
    // Beyond this many spokes lie closer than a pixel apart at the rim of
    // any drum that fits a screen; more is a paint error rather than a
    // paint that never ends.
    static constexpr int MaxBladeCount = 3600;

    explicit TEBM(QWidget *parent = nullptr);

    // The drum's radius in percent of the smaller side; 0 or less: no drum.
    int RotorR() const { return m_rotorR; }
    void SetRotorR(int radius) { ChangeDrawing(m_rotorR, radius); }
    // Outline of the drum and the hub, and the spokes.
    TPen *RotorPen() { return &m_rotorPen; }
    const TPen *RotorPen() const { return &m_rotorPen; }
    void SetRotorPen(const TPen &pen) { m_rotorPen.Assign(pen); }
    TBrush *RotorBrush() { return &m_rotorBrush; }
    const TBrush *RotorBrush() const { return &m_rotorBrush; }
    void SetRotorBrush(const TBrush &brush) { m_rotorBrush.Assign(brush); }
    // The drum's centre in percent of the height, from the top.
    int RotorYC() const { return m_rotorYC; }
    void SetRotorYC(int y) { ChangeDrawing(m_rotorYC, y); }
    // The drum's centre in percent of the width, from the left (from the
    // right when flipped).
    int RotorXC() const { return m_rotorXC; }
    void SetRotorXC(int x) { ChangeDrawing(m_rotorXC, x); }
    TPen *StatorPen() { return &m_statorPen; }
    const TPen *StatorPen() const { return &m_statorPen; }
    void SetStatorPen(const TPen &pen) { m_statorPen.Assign(pen); }
    TBrush *StatorBrush() { return &m_statorBrush; }
    const TBrush *StatorBrush() const { return &m_statorBrush; }
    void SetStatorBrush(const TBrush &brush) { m_statorBrush.Assign(brush); }
    // The tank's outline, one "x; y" line per point.
    TStringList *StatorPoints() { return &m_statorPoints; }
    const TStringList *StatorPoints() const { return &m_statorPoints; }
    // Reads the outline again even when the text is the same.
    void SetStatorPoints(const TStringList &points);
    TColor BackColor() const { return m_backColor; }
    void SetBackColor(TColor color) { ChangeDrawing(m_backColor, color); }
    // Mirrors the tank and the drum's centre left to right.
    bool XFlip() const { return m_xFlip; }
    void SetXFlip(bool flip);
    // 0 or less: no spokes.
    int BladeCount() const { return m_bladeCount; }
    void SetBladeCount(int count) { ChangeDrawing(m_bladeCount, count); }
    // The hub's radius in percent of the smaller side, where the spokes
    // start; 0 or less: no hub.
    double IntR() const { return m_intR; }
    void SetIntR(double radius) { ChangeDrawing(m_intR, radius); }
    // The first spoke's angle in degrees, clockwise on the screen.
    int BladeAngle() const { return m_bladeAngle; }
    void SetBladeAngle(int angle);

    // Reads the outline again and redraws the picture.
    void StyleChanged() override;
    // Parses StatorPoints into the outline. A faulty text (more than
    // MaxPoints lines, a line that is not "x; y") is reported to the
    // operator once and leaves the outline as it was.
    void RefrshPointList();
    // The tank's corners in pixels for the present size, truncated toward
    // zero; empty when there is no tank. EPaintError when a corner lies
    // beyond any pixel.
    QPolygon StatorCorners() const;

protected:
    void Paint(TCanvas &screen) override;

private:
    // Stores a value the picture depends on; on a change the picture is
    // drawn afresh at the next paint.
    template <typename T>
    void ChangeDrawing(T &field, const T &value)
    {
        if (SameValue(field, value))
            return;
        field = value;
        MarkStale();
    }

    // The tank, the drum and the hub into the ground picture, and the square
    // the spokes may reach.
    void DrawGround();
    // The whole picture: the ground drawn afresh and the spokes over it.
    void DrawPicture(TBitmap &picture);
    // The spokes at the present angle over the ground of the picture.
    void TurnSpokes(TBitmap &picture);
    void DrawSpokes(TCanvas &canvas) const;
    // The drum's centre and radii in pixels.
    QPointF DrumCentre() const;
    // Percent of the smaller side, in pixels.
    double CalcVal(double percent) const;

    int m_rotorR = 25;
    TPen m_rotorPen;
    TBrush m_rotorBrush;
    int m_rotorYC = 40;
    int m_rotorXC = 60;
    TPen m_statorPen;
    TBrush m_statorBrush;
    TStringList m_statorPoints;
    TColor m_backColor = clBlack;
    bool m_xFlip = false;
    int m_bladeCount = 0;
    double m_intR = 0;
    int m_bladeAngle = 0;

    // The tank's outline; every colour change reads it again, and a faulty
    // text is told to the operator once.
    TPercentPoints m_points;
    // The tank, the drum and the hub, without the spokes; drawn with the
    // whole picture.
    TBitmap m_ground;
    // Where the spokes of the present ground may reach, their pen included.
    QRect m_spokeRect;
};
