#pragma once

#include "elements/element.h"
#include "platform/color.h"
#include "platform/pen.h"

// A water tank with a funnel bottom and an outlet pipe, filled to a level.
// Sizes are in virtual units, scaled separately in x (MainW spans the width)
// and in y (BoxH spans the height): from the top the tank's body (MainH),
// the funnel (BottomH) and the outlet (BottomW wide) down to the bottom.
class TWaterBox : public TGraphicElement, public TElementConfig
{
    Q_OBJECT
    Q_PROPERTY(TColor BorderColor READ BorderColor WRITE SetBorderColor)
    Q_PROPERTY(TColor WaterColor READ WaterColor WRITE SetWaterColor)
    Q_PROPERTY(TColor BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(double MainW READ MainW WRITE SetMainW)
    Q_PROPERTY(double MainH READ MainH WRITE SetMainH)
    Q_PROPERTY(double BoxH READ BoxH WRITE SetBoxH)
    Q_PROPERTY(double BottomH READ BottomH WRITE SetBottomH)
    Q_PROPERTY(double BottomW READ BottomW WRITE SetBottomW)
    Q_PROPERTY(double WaterLevel READ WaterLevel WRITE SetWaterLevel)
    Q_PROPERTY(int StepsCount READ StepsCount WRITE SetStepsCount)
    Q_PROPERTY(TPen *Pen READ Pen)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(QString ConfigName READ ConfigName WRITE SetConfigName)

public:
    explicit TWaterBox(QWidget *parent = nullptr);

    // Kept and persisted with the look; nothing visible uses it.
    TColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(TColor color) { Change(m_borderColor, color); }
    // The water, the funnel and the outlet.
    TColor WaterColor() const { return m_waterColor; }
    void SetWaterColor(TColor color) { Change(m_waterColor, color); }
    TColor BackColor() const { return m_backColor; }
    void SetBackColor(TColor color) { Change(m_backColor, color); }
    // The drawing's width in virtual units.
    double MainW() const { return m_mainW; }
    void SetMainW(double width) { Change(m_mainW, width); }
    // The tank's body, from the top.
    double MainH() const { return m_mainH; }
    void SetMainH(double height) { Change(m_mainH, height); }
    // The drawing's height in virtual units.
    double BoxH() const { return m_boxH; }
    void SetBoxH(double height) { Change(m_boxH, height); }
    // The funnel under the body.
    double BottomH() const { return m_bottomH; }
    void SetBottomH(double height) { Change(m_bottomH, height); }
    // The outlet, centred.
    double BottomW() const { return m_bottomW; }
    void SetBottomW(double width) { Change(m_bottomW, width); }
    // The water's depth in the body; MainH or more is a full tank.
    double WaterLevel() const { return m_waterLevel; }
    void SetWaterLevel(double level) { Change(m_waterLevel, level); }
    // Stored only.
    int StepsCount() const { return m_stepsCount; }
    void SetStepsCount(int count) { m_stepsCount = count; }
    TPen *Pen() { return &m_pen; }
    const TPen *Pen() const { return &m_pen; }
    void SetPen(const TPen &pen) { m_pen.Assign(pen); }
    // Without its BackColor background: the parent shows beside the tank.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent) { Change(m_transparent, transparent); }

    // Pen group "Pen", "BackColor", "BorderColor" and "WaterColor". False
    // when the file cannot be written or read, or without a ConfigName.
    bool SaveConfig() override;
    bool LoadConfig(const QString &section) override;

protected:
    void Paint(TCanvas &canvas) override;

private:
    TColor m_borderColor = clYellow;
    TColor m_waterColor = clAqua;
    TColor m_backColor = clBlack;
    double m_mainW = 3;
    double m_mainH = 5;
    double m_boxH = 6;
    double m_bottomH = 0.5;
    double m_bottomW = 1;
    double m_waterLevel = 3;
    int m_stepsCount = 0;
    TPen m_pen;
    bool m_transparent = false;
};
