#pragma once

#include <QWidget>

class QMouseEvent;

// The classic graphic control: no window of its own in spirit. It paints
// onto its parent inside its bounds (nothing of its own shows where it does
// not draw), stays below every windowed sibling whatever the order of
// creation, and among graphic siblings the later one lies on top.
class TGraphicControl : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)

public:
    explicit TGraphicControl(QWidget *parent = nullptr);

    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

Q_SIGNALS:
    // A left-button press and release inside the control.
    void Click();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Puts the control just below the lowest windowed sibling.
    void Restack();

    int m_tag = 0;
};

// True for a left-button release inside the widget; the click of the
// classic controls.
bool IsClickRelease(const QWidget &widget, const QMouseEvent &event);
