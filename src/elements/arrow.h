#pragma once

#include "elements/element.h"
#include "platform/color.h"
#include "platform/stringlist.h"

#include <QPointer>

// One straight pipe run: a thick line across the bounds at Angle, ending in a
// filled triangular head. It can also show bubbles, short dashes in
// BubbleColor travelling along the pipe, and hand them on to NextArrow, so
// that a chain of arrows shows flow while someone calls BubbleStep.
class TArrow : public TGraphicElement, public TElementConfig
{
    Q_OBJECT
    Q_PROPERTY(QString ConfigName READ ConfigName WRITE SetConfigName)
    // Direction of flow in degrees, counter-clockwise from the positive x
    // axis (0 to the right, 90 upwards).
    Q_PROPERTY(double Angle READ Angle WRITE SetAngle)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    // Pen width of the shaft and of the bubbles.
    Q_PROPERTY(int ArrowWidth READ ArrowWidth WRITE SetArrowWidth)
    // Length of the head along the shaft; 0 draws no head. A paint sets a
    // negative length to 0.
    Q_PROPERTY(int EdgeLength READ EdgeLength WRITE SetEdgeLength)
    // Full opening angle of the head at its tip, in degrees.
    Q_PROPERTY(int EdgeAngle READ EdgeAngle WRITE SetEdgeAngle)
    // The bubble properties below are stored only: nothing is repainted
    // until the next step or paint.
    Q_PROPERTY(int BubbleLen READ BubbleLen WRITE SetBubbleLen)
    // Pixels a bubble travels per step.
    Q_PROPERTY(double BubbleSpeed READ BubbleSpeed WRITE SetBubbleSpeed)
    // A source starts a new bubble once the newest one has passed this.
    Q_PROPERTY(int BubbleInterval READ BubbleInterval WRITE SetBubbleInterval)
    Q_PROPERTY(TColor BubbleColor READ BubbleColor WRITE SetBubbleColor)
    // Bubble positions, one decimal number a line, in pixels from the tail.
    Q_PROPERTY(TStringList *BubbleList READ BubbleList)
    // The arrow that continues this pipe: bubbles leaving this one enter it.
    Q_PROPERTY(TArrow *NextArrow READ NextArrow WRITE SetNextArrow)
    // This arrow creates new bubbles by itself.
    Q_PROPERTY(bool BubbleSource READ BubbleSource WRITE SetBubbleSource)

public:
    explicit TArrow(QWidget *parent = nullptr);

    double Angle() const { return m_angle; }
    void SetAngle(double angle) { Change(m_angle, angle); }
    TColor Color() const { return m_color; }
    void SetColor(TColor color) { Change(m_color, color); }
    int ArrowWidth() const { return m_arrowWidth; }
    void SetArrowWidth(int width) { Change(m_arrowWidth, width); }
    int EdgeLength() const { return m_edgeLength; }
    void SetEdgeLength(int length) { Change(m_edgeLength, length); }
    int EdgeAngle() const { return m_edgeAngle; }
    void SetEdgeAngle(int angle) { Change(m_edgeAngle, angle); }

    int BubbleLen() const { return m_bubbleLen; }
    void SetBubbleLen(int length) { m_bubbleLen = length; }
    double BubbleSpeed() const { return m_bubbleSpeed; }
    void SetBubbleSpeed(double speed) { m_bubbleSpeed = speed; }
    int BubbleInterval() const { return m_bubbleInterval; }
    void SetBubbleInterval(int interval) { m_bubbleInterval = interval; }
    TColor BubbleColor() const { return m_bubbleColor; }
    void SetBubbleColor(TColor color) { m_bubbleColor = color; }
    TStringList *BubbleList() { return &m_bubbles; }
    // Copies the lines: the arrow never works on a list it does not own.
    void SetBubbleList(const TStringList &list) { m_bubbles.Assign(list); }
    TArrow *NextArrow() const { return m_nextArrow; }
    void SetNextArrow(TArrow *arrow) { m_nextArrow = arrow; }
    bool BubbleSource() const { return m_bubbleSource; }
    void SetBubbleSource(bool source) { m_bubbleSource = source; }

    // Moves the bubbles one step and repaints. `chained` is true when the
    // previous arrow of a chain calls it, false when a window does. The rest
    // of the chain is stepped first, from its last arrow back to this one.
    void BubbleStep(bool chained);

    // "ArrowWidth", "Color", "EdgeLength" and "EdgeAngle" into the section
    // named after the arrow. False without a ConfigName or when the file
    // cannot be written.
    bool SaveConfig() override;
    // Only "ArrowWidth" and "Color" are read back. A missing file, section or
    // key keeps the current values; false without a ConfigName or when the
    // file exists but cannot be read.
    bool LoadConfig(const QString &section) override;

protected:
    void Paint(TCanvas &canvas) override;

private:
    void PaintBubbles(TCanvas &canvas, QPoint tail, QPoint headBase);

    double m_angle = 0;
    TColor m_color = clRed;
    int m_arrowWidth = 3;
    int m_edgeLength = 5;
    int m_edgeAngle = 60;
    int m_bubbleLen = 3;
    double m_bubbleSpeed = 2;
    int m_bubbleInterval = 5;
    TColor m_bubbleColor = clWhite;
    // Not watched: changing the bubbles repaints nothing by itself.
    TStringList m_bubbles;
    QPointer<TArrow> m_nextArrow;
    bool m_bubbleSource = false;

    // Half the length of the whole run, from the last paint; the stepping
    // measures the arrow by it.
    double m_radius = 0;
    // Set while this arrow's step runs, so that a chain leading back to it
    // ends there instead of recursing for ever.
    bool m_stepping = false;
};
