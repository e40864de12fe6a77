#pragma once

#include "elements/element.h"
#include "platform/brush.h"
#include "platform/color.h"
#include "platform/pen.h"

// A level indicator: an open vessel on the panel's Color whose liquid column
// rises with WaterLevel between MinLevel (bottom edge) and MaxLevel (top
// edge), shaded in a hundred stripes from DownColor at the bottom of the
// scale to UpColor at its top.
class TBarrel : public TPanelElement, public TElementConfig
{
    Q_OBJECT
    Q_PROPERTY(QString ConfigName READ ConfigName WRITE SetConfigName)
    Q_PROPERTY(TColor UpColor READ UpColor WRITE SetUpColor)
    Q_PROPERTY(TColor DownColor READ DownColor WRITE SetDownColor)
    Q_PROPERTY(double MaxLevel READ MaxLevel WRITE SetMaxLevel)
    Q_PROPERTY(double MinLevel READ MinLevel WRITE SetMinLevel)
    Q_PROPERTY(double WaterLevel READ WaterLevel WRITE SetWaterLevel)
    Q_PROPERTY(TPen *Pen READ Pen)
    Q_PROPERTY(TBrush *Brush READ Brush)

public:
    explicit TBarrel(QWidget *parent = nullptr);

    TColor UpColor() const { return m_upColor; }
    void SetUpColor(TColor color) { Change(m_upColor, color); }
    TColor DownColor() const { return m_downColor; }
    void SetDownColor(TColor color) { Change(m_downColor, color); }
    double MaxLevel() const { return m_maxLevel; }
    void SetMaxLevel(double level) { Change(m_maxLevel, level); }
    double MinLevel() const { return m_minLevel; }
    void SetMinLevel(double level) { Change(m_minLevel, level); }
    double WaterLevel() const { return m_waterLevel; }
    void SetWaterLevel(double level) { Change(m_waterLevel, level); }
    // The vessel's walls.
    TPen *Pen() { return &m_pen; }
    const TPen *Pen() const { return &m_pen; }
    void SetPen(const TPen &pen) { m_pen.Assign(pen); }
    // Kept and persisted ("BackColor") for the editors; the picture does not
    // use it.
    TBrush *Brush() { return &m_brush; }
    const TBrush *Brush() const { return &m_brush; }
    void SetBrush(const TBrush &brush) { m_brush.Assign(brush); }

    // The picture is drawn afresh on every paint: asking for one is enough.
    void UpdateChanges() { update(); }
    void StyleChanged() override { UpdateChanges(); }

    // "UpColor", "DownColor", "BackColor" and the pen group "Pen". Saving
    // gives false when the file cannot be written or there is no
    // ConfigName; loading always gives true.
    bool SaveConfig() override;
    bool LoadConfig(const QString &section) override;

protected:
    void Paint(TCanvas &screen) override;

private:
    void DrawPicture(TCanvas &canvas);

    TColor m_upColor = clBlue;
    TColor m_downColor = clNavy;
    double m_maxLevel = 10;
    double m_minLevel = 0;
    double m_waterLevel = 3.5;
    TPen m_pen;
    TBrush m_brush;
};
