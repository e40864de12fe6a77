#pragma once

#include "elements/element.h"
#include "platform/brush.h"
#include "platform/pen.h"

#include <QList>
#include <QPointF>
#include <QString>

// A chute: a region filling the element except on its top-left, where a
// parabola rises from the bottom-left corner to the top edge, leaving an
// opening of TopWidth percent at the top right (top left with XFlip).
//
// Unlike the other windowed elements the chute draws straight onto its own
// surface, and the platform fills its background with the panel's Color
// before every paint. That fill is what shows when there is no outline.
class TSkat : public TPanelElement
{
    Q_OBJECT
    Q_PROPERTY(TPen *Pen READ Pen)
    Q_PROPERTY(TBrush *Brush READ Brush)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(int DetLevel READ DetLevel WRITE SetDetLevel)
    Q_PROPERTY(double K1 READ K1 WRITE SetK1)
    Q_PROPERTY(double K2 READ K2 WRITE SetK2)
    Q_PROPERTY(double K3 READ K3 WRITE SetK3)
    Q_PROPERTY(QString ConfigName READ ConfigName WRITE SetConfigName)
    Q_PROPERTY(bool XFlip READ XFlip WRITE SetXFlip)
    Q_PROPERTY(double TopWidth READ TopWidth WRITE SetTopWidth)

public:
    static constexpr int MaxPoints = 100;
    static constexpr int MaxDetLevel = 80;
    static constexpr double MaxTopWidth = 99;

    explicit TSkat(QWidget *parent = nullptr);

    TPen *Pen() { return &m_pen; }
    const TPen *Pen() const { return &m_pen; }
    void SetPen(const TPen &pen) { m_pen.Assign(pen); }
    TBrush *Brush() { return &m_brush; }
    const TBrush *Brush() const { return &m_brush; }
    void SetBrush(const TBrush &brush) { m_brush.Assign(brush); }
    // Kept for the layout data; the drawing does not use it.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent) { Change(m_transparent, transparent); }
    // Steps along the curve; above MaxDetLevel is held as MaxDetLevel, zero
    // or below draws no outline.
    int DetLevel() const { return m_detLevel; }
    void SetDetLevel(int level);
    // Stored only; they do not change the drawing.
    double K1() const { return m_k1; }
    void SetK1(double k) { m_k1 = k; }
    double K2() const { return m_k2; }
    void SetK2(double k) { m_k2 = k; }
    double K3() const { return m_k3; }
    void SetK3(double k) { m_k3 = k; }
    // Stored only: the chute saves and loads no configuration.
    const QString &ConfigName() const { return m_configName; }
    void SetConfigName(const QString &name) { m_configName = name; }
    // Mirrors the chute left to right.
    bool XFlip() const { return m_xFlip; }
    void SetXFlip(bool flip) { Change(m_xFlip, flip); }
    // Width of the opening in percent; above MaxTopWidth is held as
    // MaxTopWidth.
    double TopWidth() const { return m_topWidth; }
    void SetTopWidth(double width);

    // Computes the outline again and repaints.
    void StyleChanged() override;
    // The outline in percent of the size, x from the left and y from the
    // bottom, not mirrored: the four corners of the region (top of the
    // curve, top right, bottom right, bottom left), then the curve upwards.
    // Empty when there is no outline.
    const QList<QPointF> &Points() const { return m_points; }

protected:
    void Paint(TCanvas &screen) override;
    void PanelChanged() override;

private:
    void CalcXY();
    // The background the platform fills before each paint: the panel's Color.
    void UpdateBackground();

    TPen m_pen;
    TBrush m_brush;
    bool m_transparent = false;
    int m_detLevel = 10;
    double m_k1 = 0;
    double m_k2 = 1;
    double m_k3 = 0;
    QString m_configName = QStringLiteral(".\\Colors.INI");
    bool m_xFlip = false;
    double m_topWidth = 70;

    QList<QPointF> m_points;
    // The outline could not be computed (TopWidth undefined, infinite, or so
    // far below zero that the curve overflows): painting it is an error, and
    // none of its points is kept.
    bool m_outlineFault = false;
};
