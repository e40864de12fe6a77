#pragma once

#include "elements/element.h"
#include "equipment/columnballs.h"
#include "platform/brush.h"
#include "platform/color.h"
#include "platform/pen.h"

#include <QPoint>
#include <QPointF>
#include <QPolygon>

#include <initializer_list>

// A column vessel in section: a cylinder on a cone that ends in a narrow
// neck, a trough on its left and a feed space above whose right wall slopes
// from the top-right corner down to the column's rim. It shows the water
// level and the balls of coal and rock (TColumnBalls) that its owner feeds
// in at the top right and moves with NextStep.
//
// Heights are percent of the control's height from the bottom, widths
// percent of its width from the left (from the right when XFlip is set).
class TColumnMixer : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(TBrush *BackBrush READ BackBrush)
    Q_PROPERTY(TBrush *WaterBrush READ WaterBrush)
    Q_PROPERTY(double FlakeTop READ FlakeTop WRITE SetFlakeTop)
    Q_PROPERTY(TPen *Pen READ Pen)
    Q_PROPERTY(double FlakeBottom READ FlakeBottom WRITE SetFlakeBottom)
    Q_PROPERTY(double ConusTop READ ConusTop WRITE SetConusTop)
    Q_PROPERTY(double NeckTop READ NeckTop WRITE SetNeckTop)
    Q_PROPERTY(double FlakeWidth READ FlakeWidth WRITE SetFlakeWidth)
    Q_PROPERTY(double ConusWidth READ ConusWidth WRITE SetConusWidth)
    Q_PROPERTY(bool XFlip READ XFlip WRITE SetXFlip)
    Q_PROPERTY(double ConusLeft READ ConusLeft WRITE SetConusLeft)
    Q_PROPERTY(double NeckWidth READ NeckWidth WRITE SetNeckWidth)
    Q_PROPERTY(double WaterLevel READ WaterLevel WRITE SetWaterLevel)
    Q_PROPERTY(TColor FCoalColor READ FCoalColor WRITE SetFCoalColor)
    Q_PROPERTY(TColor RockColor READ RockColor WRITE SetRockColor)
    Q_PROPERTY(double AirVX READ AirVX WRITE SetAirVX)
    Q_PROPERTY(double AirVY READ AirVY WRITE SetAirVY)
    Q_PROPERTY(double WaterVX READ WaterVX WRITE SetWaterVX)
    Q_PROPERTY(double WaterVY READ WaterVY WRITE SetWaterVY)
    Q_PROPERTY(double SpeedK READ SpeedK WRITE SetSpeedK)
    Q_PROPERTY(double WaterSpeedK READ WaterSpeedK WRITE SetWaterSpeedK)

public:
    explicit TColumnMixer(QWidget *parent = nullptr);

    // The vessel's interior.
    TBrush *BackBrush() { return &m_backBrush; }
    const TBrush *BackBrush() const { return &m_backBrush; }
    void SetBackBrush(const TBrush &brush) { m_backBrush.Assign(brush); }
    TBrush *WaterBrush() { return &m_waterBrush; }
    const TBrush *WaterBrush() const { return &m_waterBrush; }
    void SetWaterBrush(const TBrush &brush) { m_waterBrush.Assign(brush); }
    // The trough's rim and the column's top: the highest water level.
    double FlakeTop() const { return m_flakeTop; }
    void SetFlakeTop(double top) { Change(m_flakeTop, top); }
    // Every outline.
    TPen *Pen() { return &m_pen; }
    const TPen *Pen() const { return &m_pen; }
    void SetPen(const TPen &pen) { m_pen.Assign(pen); }
    // The trough's floor.
    double FlakeBottom() const { return m_flakeBottom; }
    void SetFlakeBottom(double bottom) { Change(m_flakeBottom, bottom); }
    // Where the cylinder meets the cone; balls vanish there.
    double ConusTop() const { return m_conusTop; }
    void SetConusTop(double top) { Change(m_conusTop, top); }
    // Where the cone meets the neck.
    double NeckTop() const { return m_neckTop; }
    void SetNeckTop(double top) { Change(m_neckTop, top); }
    // Kept with the layout; the picture does not use it.
    double FlakeWidth() const { return m_flakeWidth; }
    void SetFlakeWidth(double width) { Change(m_flakeWidth, width); }
    // The cylinder.
    double ConusWidth() const { return m_conusWidth; }
    void SetConusWidth(double width) { Change(m_conusWidth, width); }
    bool XFlip() const { return m_xFlip; }
    void SetXFlip(bool flip) { Change(m_xFlip, flip); }
    double ConusLeft() const { return m_conusLeft; }
    void SetConusLeft(double left) { Change(m_conusLeft, left); }
    // Centred under the cylinder.
    double NeckWidth() const { return m_neckWidth; }
    void SetNeckWidth(double width) { Change(m_neckWidth, width); }
    double WaterLevel() const { return m_waterLevel; }
    // A level above FlakeTop is kept as FlakeTop. The new value is compared
    // with the kept one, so setting a level above the rim again repaints.
    void SetWaterLevel(double level);
    TColor FCoalColor() const { return m_coalColor; }
    void SetFCoalColor(TColor color) { Change(m_coalColor, color); }
    TColor RockColor() const { return m_rockColor; }
    void SetRockColor(TColor color) { Change(m_rockColor, color); }

    // The balls' motion (TColumnBalls::TMotion): taken at the next step;
    // setting it does not repaint.
    double AirVX() const { return m_balls.Motion().AirVX; }
    void SetAirVX(double v) { m_balls.Motion().AirVX = v; }
    double AirVY() const { return m_balls.Motion().AirVY; }
    void SetAirVY(double v) { m_balls.Motion().AirVY = v; }
    double WaterVX() const { return m_balls.Motion().WaterVX; }
    void SetWaterVX(double v) { m_balls.Motion().WaterVX = v; }
    double WaterVY() const { return m_balls.Motion().WaterVY; }
    void SetWaterVY(double v) { m_balls.Motion().WaterVY = v; }
    double SpeedK() const { return m_balls.Motion().SpeedK; }
    void SetSpeedK(double k) { m_balls.Motion().SpeedK = k; }
    double WaterSpeedK() const { return m_balls.Motion().WaterSpeedK; }
    void SetWaterSpeedK(double k) { m_balls.Motion().WaterSpeedK = k; }

    // The mixer keeps a copy of each added ball; AddBall gives false without
    // a ball or when the mixer already holds TRockBallList::MaxCount balls.
    const TRockBallList &Balls() const { return m_balls.Balls(); }
    bool AddBall(const TRockBall *ball) { return BallsMoved(m_balls.AddBall(ball)); }
    bool DeleteBall(int index) { return BallsMoved(m_balls.DeleteBall(index)); }
    // Moves every ball one step within the mixer's present shape and water.
    // It does not repaint: the owner asks for that after the step, with
    // RepaintBalls (or a whole repaint).
    bool NextStep();
    // Shows the balls where they now are, repainting only the pixels that
    // differ from the picture shown; nothing when none does.
    void RepaintBalls();

protected:
    void Paint(TCanvas &screen) override;

private:
    bool BallsMoved(bool moved)
    {
        m_ballsMoved = m_ballsMoved || moved;
        return moved;
    }
    // The vessel and the water into the ground, then the balls over it.
    void DrawPicture(TBitmap &picture);
    void DrawGround();
    // The balls where they now stand, over the ground of the picture.
    void ShowBalls(TBitmap &picture);
    // Percent to pixels, still real: the right and bottom edges are pulled
    // in by the pen's width, so that outlines drawn there stay visible.
    double SX(double x) const;
    double SY(double y) const;
    QPoint Pixel(double x, double y) const;
    QPolygon Pixels(std::initializer_list<QPointF> points) const;
    void Line(TCanvas &canvas, double x1, double y1, double x2, double y2) const;
    void DrawWater(TCanvas &canvas) const;
    void DrawBalls(TCanvas &canvas) const;
    // Left edge of the neck and right edge of the cylinder.
    double NeckLeft() const { return m_conusLeft + (m_conusWidth - m_neckWidth) / 2; }
    double ConusRight() const { return m_conusLeft + m_conusWidth; }

    TBrush m_backBrush;
    TBrush m_waterBrush;
    double m_flakeTop = 80;
    TPen m_pen;
    double m_flakeBottom = 60;
    double m_conusTop = 30;
    double m_neckTop = 10;
    double m_flakeWidth = 25;
    double m_conusWidth = 40;
    bool m_xFlip = false;
    double m_conusLeft = 20;
    double m_neckWidth = 10;
    double m_waterLevel = 65;
    TColor m_coalColor = clBlack;
    TColor m_rockColor = clSilver;
    TColumnBalls m_balls;
    // The vessel and the water without the balls, drawn with the whole
    // picture.
    TBitmap m_ground;
    // The balls stand elsewhere than in the kept picture.
    bool m_ballsMoved = false;
};
