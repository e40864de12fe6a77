#pragma once

#include "elements/element.h"
#include "elements/percentpoints.h"
#include "platform/brush.h"
#include "platform/pen.h"
#include "platform/stringlist.h"

#include <QPolygon>
#include <QStringList>

#include <array>

// A filled, outlined polygon whose corners are given in percent of the
// element's width and height, one "x; y" line each, so that the shape
// stretches with the element. Fewer than three lines draw nothing.
class TPoligon : public TGraphicElement, public TElementConfig
{
    Q_OBJECT
    Q_PROPERTY(QString ConfigName READ ConfigName WRITE SetConfigName)
    Q_PROPERTY(TBrush *Brush READ Brush)
    Q_PROPERTY(TPen *Pen READ Pen)
    Q_PROPERTY(TStringList *PointList READ PointList)
    Q_PROPERTY(bool XFlip READ XFlip WRITE SetXFlip)

public:
    static constexpr int MaxPoints = TPercentPoints::MaxPoints;

    explicit TPoligon(QWidget *parent = nullptr);

    TBrush *Brush() { return &m_brush; }
    const TBrush *Brush() const { return &m_brush; }
    void SetBrush(const TBrush &brush) { m_brush.Assign(brush); }
    TPen *Pen() { return &m_pen; }
    const TPen *Pen() const { return &m_pen; }
    void SetPen(const TPen &pen) { m_pen.Assign(pen); }
    TStringList *PointList() { return &m_pointList; }
    const TStringList *PointList() const { return &m_pointList; }
    void SetPointList(const TStringList &list) { m_pointList.Assign(list); }
    // Mirrors the shape left to right.
    bool XFlip() const { return m_xFlip; }
    void SetXFlip(bool flip);

    // Parses the point list again and repaints.
    void StyleChanged() override;
    // Parses the point list into the corners. A faulty list (more than
    // MaxPoints lines, a line that is not "x; y") is reported to the
    // operator and leaves the corners as they were.
    void RefrshPointList();
    // The corners in pixels for the present size, truncated toward zero;
    // empty when there is no shape. EPaintError when a corner lies beyond
    // any pixel.
    QPolygon Corners() const;

    // Pen group "Pen" and "BrushColor". False when the file cannot be
    // written or read, or when there is no ConfigName to save to.
    bool SaveConfig() override;
    bool LoadConfig(const QString &section) override;

protected:
    void Paint(TCanvas &canvas) override;

private:
    TBrush m_brush;
    TPen m_pen;
    TStringList m_pointList;
    bool m_xFlip = false;

    TPercentPoints m_points;
};
