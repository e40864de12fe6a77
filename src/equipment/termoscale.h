#pragma once

#include "elements/element.h"
#include "platform/brush.h"
#include "platform/pen.h"
#include "platform/stringlist.h"

#include <QString>

// A vertical labelled scale: a centre line, a full-width line at every
// label, a short line half-way between neighbours, and each label in a box
// centred on its line, the first line of Lines at the bottom. Fewer than two
// labels show the background alone. Drawn straight onto the control on
// every paint.
class TTermoScale : public TPanelElement, public TElementConfig
{
    Q_OBJECT
    Q_PROPERTY(TStringList *Lines READ Lines)
    Q_PROPERTY(TPen *TextPen READ TextPen)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(TBrush *Brush READ Brush)
    Q_PROPERTY(TBrush *TextBrush READ TextBrush)
    Q_PROPERTY(TPen *SPen READ SPen)
    Q_PROPERTY(TPen *VPen READ VPen)
    Q_PROPERTY(double TextWPercent READ TextWPercent WRITE SetTextWPercent)
    Q_PROPERTY(double TextHPercent READ TextHPercent WRITE SetTextHPercent)
    Q_PROPERTY(TPen *WPen READ WPen)
    Q_PROPERTY(double SLineXPercent READ SLineXPercent WRITE SetSLineXPercent)
    Q_PROPERTY(QString ConfigName READ ConfigName WRITE SetConfigName)

public:
    explicit TTermoScale(QWidget *parent = nullptr);

    // The labels from the bottom one to the top one.
    TStringList *Lines() { return &m_lines; }
    const TStringList *Lines() const { return &m_lines; }
    void SetLines(const TStringList &lines) { m_lines.Assign(lines); }
    // The labels' boxes, filled with TextBrush; the text is in the panel's
    // Font.
    TPen *TextPen() { return &m_textPen; }
    const TPen *TextPen() const { return &m_textPen; }
    void SetTextPen(const TPen &pen) { m_textPen.Assign(pen); }
    // No background: the parent shows between the lines.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);
    // The background. Where it leaves gaps (clear, hatched) the panel's
    // Color shows.
    TBrush *Brush() { return &m_brush; }
    const TBrush *Brush() const { return &m_brush; }
    void SetBrush(const TBrush &brush) { m_brush.Assign(brush); }
    TBrush *TextBrush() { return &m_textBrush; }
    const TBrush *TextBrush() const { return &m_textBrush; }
    void SetTextBrush(const TBrush &brush) { m_textBrush.Assign(brush); }
    // The short lines between labels.
    TPen *SPen() { return &m_sPen; }
    const TPen *SPen() const { return &m_sPen; }
    void SetSPen(const TPen &pen) { m_sPen.Assign(pen); }
    // The vertical centre line.
    TPen *VPen() { return &m_vPen; }
    const TPen *VPen() const { return &m_vPen; }
    void SetVPen(const TPen &pen) { m_vPen.Assign(pen); }
    // A label box's width in percent of the width, and its height in
    // percent of the height.
    double TextWPercent() const { return m_textWPercent; }
    void SetTextWPercent(double percent) { Change(m_textWPercent, percent); }
    double TextHPercent() const { return m_textHPercent; }
    void SetTextHPercent(double percent) { Change(m_textHPercent, percent); }
    // The full-width lines at the labels.
    TPen *WPen() { return &m_wPen; }
    const TPen *WPen() const { return &m_wPen; }
    void SetWPen(const TPen &pen) { m_wPen.Assign(pen); }
    // The short lines' length in percent of the width.
    double SLineXPercent() const { return m_sLineXPercent; }
    void SetSLineXPercent(double percent) { Change(m_sLineXPercent, percent); }

    // The pen groups "TextPen", "SPen", "VPen", "WPen", "BrushColor",
    // "TextBrushColor" and the panel's font as the group "Font".
    bool SaveConfig() override;
    bool LoadConfig(const QString &section) override;

protected:
    void Paint(TCanvas &screen) override;

private:
    TStringList m_lines;
    TPen m_textPen;
    bool m_transparent = false;
    TBrush m_brush;
    TBrush m_textBrush;
    TPen m_sPen;
    TPen m_vPen;
    double m_textWPercent = 40;
    double m_textHPercent = 10;
    TPen m_wPen;
    double m_sLineXPercent = 60;
};
