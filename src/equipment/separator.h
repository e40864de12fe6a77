#pragma once

#include "elements/element.h"
#include "equipment/rockball.h"
#include "platform/color.h"
#include "platform/pen.h"

#include <QLine>
#include <QList>
#include <QPointer>
#include <QPolygon>

// The particles of a separation bath and how they move: they drift with the
// water above the grid, bounce on the grid and the back wall, push each other
// apart, sink or rise in the chamber beyond the bath and leave through the
// top (bubbles), the bottom or the right edge, into the next bath of a chain.
// A plain object without a window: the bath element keeps one and draws its
// particles, and whoever animates the bath feeds and steps them.
//
// Positions are percent of the bath's width (x, from the left) and height
// (y, from the top, growing downwards); velocities likewise, per step. A
// particle's radius is in pixels.
class TSeparatorBalls
{
public:
    // The parts of the bath a particle meets, as the element publishes them.
    struct TBath
    {
        // Percent of the width.
        int BathWidth = 80;
        int BackWallWidth = 3;
        // Percent of the height, from the top.
        int GridHeight = 20;
        int BackWallTop = 10;
        // The element's size: particles that touch are pushed apart in
        // pixels.
        int Width = 0;
        int Height = 0;
    };

    // How the particles move; taken at the next step.
    struct TMotion
    {
        // The water's flow, which the particles follow above the grid.
        double WaterVx = 3;
        double WaterVy = 0;
        // Distance moved per step per unit of velocity.
        double SpeedK = 1;
        // Inertia towards the water's velocity and towards the particle's
        // own, as averaging weights; the step uses their whole part.
        double WaterK = 7;
        double OwnK = 3;
    };

    TMotion &Motion() { return m_motion; }
    const TMotion &Motion() const { return m_motion; }

    const TRockBallList &Balls() const { return m_balls; }
    // Keeps a copy. False without a particle, for a radius that is not
    // positive (two particles would meet with no size to weigh them by) and
    // while the list is full.
    bool AddBall(const TRockBall *ball);
    bool DeleteBall(int index) { return m_balls.Delete(index); }

    // Moves every particle one step in `bath`. One that leaves through the
    // right edge is handed to `next` (when there is one and it has room)
    // and removed here; one that leaves through the bottom, a bubble that
    // reaches the top, and one without a finite place, size or speed are
    // removed. `next` is never this object.
    void NextStep(const TBath &bath, TSeparatorBalls *next);
    // Pushes the particle at `index` and every particle of its layer that
    // it overlaps apart, and lets them share their velocities.
    void CollisionControl(int index, const TBath &bath);

    // Moves `a` towards `b` with the inertia `k`: ((k - 1)·a + b) / k, or b
    // when k is not positive.
    static double AverageVal(double a, double b, double k);

    // A particle fed at the bath's left end, just under the surface: coal,
    // rock or a bubble, its size and drift drawn from the program's random
    // generator.
    static TRockBall NewBall();

private:
    // One particle's step; false when it leaves the bath.
    bool Move(int index, const TBath &bath, TSeparatorBalls *next);

    TMotion m_motion;
    TRockBallList m_balls;
};

// A separation bath in section: a bath with a sloping bottom on the left, a
// horizontal grid across it, an overflow chamber on the right and a back
// wall, filled with water, with the particles (TSeparatorBalls) that its
// owner feeds with AddBall and moves with NextStep. Baths can be chained: a
// particle that leaves one through its right edge enters NextSeparator.
//
// The picture is drawn into the element's off-screen picture only after a
// change; repaints in between copy it.
class TSeparator : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(TColor WaterColor READ WaterColor WRITE SetWaterColor)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(bool ShowClosedLoop READ ShowClosedLoop WRITE SetShowClosedLoop)
    Q_PROPERTY(TColor BackWallColor READ BackWallColor WRITE SetBackWallColor)
    Q_PROPERTY(int BackWallTop READ BackWallTop WRITE SetBackWallTop)
    Q_PROPERTY(int BackWallWidth READ BackWallWidth WRITE SetBackWallWidth)
    Q_PROPERTY(int BathHeight READ BathHeight WRITE SetBathHeight)
    Q_PROPERTY(int BathBottomWidth READ BathBottomWidth WRITE SetBathBottomWidth)
    Q_PROPERTY(int GridHeight READ GridHeight WRITE SetGridHeight)
    Q_PROPERTY(int GridCount READ GridCount WRITE SetGridCount)
    Q_PROPERTY(int GridSpace READ GridSpace WRITE SetGridSpace)
    Q_PROPERTY(TPen *WallPen READ WallPen)
    Q_PROPERTY(int BathSubH READ BathSubH WRITE SetBathSubH)
    Q_PROPERTY(int BathWidth READ BathWidth WRITE SetBathWidth)
    Q_PROPERTY(TPen *GridPen READ GridPen)
    Q_PROPERTY(double WaterVx READ WaterVx WRITE SetWaterVx)
    Q_PROPERTY(double WaterVy READ WaterVy WRITE SetWaterVy)
    Q_PROPERTY(double SpeedK READ SpeedK WRITE SetSpeedK)
    Q_PROPERTY(TColor RockColor READ RockColor WRITE SetRockColor)
    Q_PROPERTY(TColor CoalColor READ CoalColor WRITE SetCoalColor)
    Q_PROPERTY(TColor BubbleColor READ BubbleColor WRITE SetBubbleColor)
    Q_PROPERTY(double WaterK READ WaterK WRITE SetWaterK)
    Q_PROPERTY(double OwnK READ OwnK WRITE SetOwnK)
    Q_PROPERTY(int BallCount READ BallCount WRITE SetBallCount)
    Q_PROPERTY(TSeparator *NextSeparator READ NextSeparator WRITE SetNextSeparator)
    Q_PROPERTY(TColor BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(double WaterLevel READ WaterLevel WRITE SetWaterLevel)

public:
    // Beyond this many bars lie closer than a pixel apart on any bath that
    // fits a screen; more is a paint error rather than a paint that never
    // ends.
    static constexpr int MaxGridCount = 3600;

    explicit TSeparator(QWidget *parent = nullptr);

    TColor WaterColor() const { return m_waterColor; }
    void SetWaterColor(TColor color) { Change(m_waterColor, color); }
    // Drawn straight onto the control, without a background or a picture of
    // its own: the parent shows around the bath. Stored without repainting.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);
    // The chamber's right-hand wall as well.
    bool ShowClosedLoop() const { return m_showClosedLoop; }
    void SetShowClosedLoop(bool show) { Change(m_showClosedLoop, show); }
    TColor BackWallColor() const { return m_backWallColor; }
    void SetBackWallColor(TColor color) { Change(m_backWallColor, color); }
    // Percent of the height from the top.
    int BackWallTop() const { return m_bath.BackWallTop; }
    void SetBackWallTop(int top) { Change(m_bath.BackWallTop, top); }
    // Percent of the width, at the right edge.
    int BackWallWidth() const { return m_bath.BackWallWidth; }
    void SetBackWallWidth(int width) { Change(m_bath.BackWallWidth, width); }
    // Depth of the bath's bottom, percent of the height.
    int BathHeight() const { return m_bathHeight; }
    void SetBathHeight(int height) { Change(m_bathHeight, height); }
    // The flat bottom, percent of the bath's width.
    int BathBottomWidth() const { return m_bathBottomWidth; }
    void SetBathBottomWidth(int width) { Change(m_bathBottomWidth, width); }
    // The grid line, percent of the height from the top.
    int GridHeight() const { return m_bath.GridHeight; }
    void SetGridHeight(int height) { Change(m_bath.GridHeight, height); }
    // 0 or less: no bars are drawn; particles bounce at GridHeight all the
    // same. More than MaxGridCount cannot be painted.
    int GridCount() const { return m_gridCount; }
    void SetGridCount(int count) { Change(m_gridCount, count); }
    // The gap between bars, percent of a bar's cell.
    int GridSpace() const { return m_gridSpace; }
    void SetGridSpace(int space) { Change(m_gridSpace, space); }
    TPen *WallPen() { return &m_wallPen; }
    const TPen *WallPen() const { return &m_wallPen; }
    void SetWallPen(const TPen &pen) { m_wallPen.Assign(pen); }
    // How much higher than the bottom the sloping part starts, percent of
    // the height.
    int BathSubH() const { return m_bathSubH; }
    void SetBathSubH(int height) { Change(m_bathSubH, height); }
    // Percent of the width.
    int BathWidth() const { return m_bath.BathWidth; }
    void SetBathWidth(int width) { Change(m_bath.BathWidth, width); }
    TPen *GridPen() { return &m_gridPen; }
    const TPen *GridPen() const { return &m_gridPen; }
    void SetGridPen(const TPen &pen) { m_gridPen.Assign(pen); }

    // The particles' motion (TSeparatorBalls::TMotion): taken at the next
    // step; setting it does not repaint.
    double WaterVx() const { return m_balls.Motion().WaterVx; }
    void SetWaterVx(double v) { m_balls.Motion().WaterVx = v; }
    double WaterVy() const { return m_balls.Motion().WaterVy; }
    void SetWaterVy(double v) { m_balls.Motion().WaterVy = v; }
    double SpeedK() const { return m_balls.Motion().SpeedK; }
    void SetSpeedK(double k) { m_balls.Motion().SpeedK = k; }

    TColor RockColor() const { return m_rockColor; }
    void SetRockColor(TColor color) { Change(m_rockColor, color); }
    TColor CoalColor() const { return m_coalColor; }
    void SetCoalColor(TColor color) { Change(m_coalColor, color); }
    TColor BubbleColor() const { return m_bubbleColor; }
    void SetBubbleColor(TColor color) { Change(m_bubbleColor, color); }

    double WaterK() const { return m_balls.Motion().WaterK; }
    void SetWaterK(double k) { m_balls.Motion().WaterK = k; }
    double OwnK() const { return m_balls.Motion().OwnK; }
    void SetOwnK(double k) { m_balls.Motion().OwnK = k; }

    // Published for the layout; writing it changes nothing.
    int BallCount() const { return m_balls.Balls().Count(); }
    void SetBallCount(int) {}
    // The bath that takes the particles leaving through the right edge; not
    // owned, and forgotten when it is destroyed. The bath itself is refused
    // (the setting stays as it was): a particle would come back into the
    // step that moves it. A longer loop of baths is allowed.
    TSeparator *NextSeparator() const { return m_next; }
    void SetNextSeparator(TSeparator *next);

    // The interior above the water.
    TColor BackColor() const { return m_backColor; }
    void SetBackColor(TColor color) { Change(m_backColor, color); }
    // The water's surface, percent of the height below the top.
    double WaterLevel() const { return m_waterLevel; }
    void SetWaterLevel(double level) { Change(m_waterLevel, level); }

    const TRockBallList &Balls() const { return m_balls.Balls(); }
    // See TSeparatorBalls::AddBall.
    bool AddBall(const TRockBall *ball) { return m_balls.AddBall(ball); }
    bool DeleteBall(int index) { return m_balls.DeleteBall(index); }
    // Moves every particle one step, handing those that leave through the
    // right edge to NextSeparator, and repaints.
    bool NextStep();
    void CollisionControl(int index) { m_balls.CollisionControl(index, Bath()); }
    static double AverageVal(double a, double b, double k)
    {
        return TSeparatorBalls::AverageVal(a, b, k);
    }

    // Draws the picture afresh at the next paint.
    void StyleChanged() override;

protected:
    void Paint(TCanvas &screen) override;

private:
    // The picture in pixels, found in full before anything is drawn, so
    // that a value that gives no pixel leaves nothing half drawn.
    struct TPixels
    {
        // P0 .. P8: the bath's left wall, sloping bottom and right wall, the
        // chamber's bottom and right edge, and the top corners.
        QPolygon Outline;
        int WallHalf = 0;
        int WaterTop = 0;
        QList<QLine> Grid;
        // Two corners, as the canvas takes them (right and bottom left out).
        struct TBox
        {
            int X1, Y1, X2, Y2;
        };
        TBox BackWall;
        // Each particle's box, with its fill and outline.
        struct TParticle
        {
            TBox Box;
            TColor Fill;
            TColor Outline;
        };
        QList<TParticle> Particles;
    };

    TSeparatorBalls::TBath Bath() const;
    TPixels Pixels() const;
    void Draw(TCanvas &canvas) const;

    TColor m_waterColor = clBlue;
    bool m_transparent = false;
    bool m_showClosedLoop = false;
    TColor m_backWallColor = clYellow;
    int m_bathHeight = 75;
    int m_bathBottomWidth = 80;
    int m_gridCount = 10;
    int m_gridSpace = 40;
    TPen m_wallPen;
    int m_bathSubH = 0;
    TPen m_gridPen;
    TColor m_rockColor = clSilver;
    TColor m_coalColor = clBlack;
    TColor m_bubbleColor = clWhite;
    QPointer<TSeparator> m_next;
    TColor m_backColor = clSilver;
    double m_waterLevel = 1;
    // BathWidth, GridHeight and the back wall: what the particles meet.
    TSeparatorBalls::TBath m_bath;
    TSeparatorBalls m_balls;
};
