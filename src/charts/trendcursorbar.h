#pragma once

#include <QList>
#include <QObject>

class TLevelGraph;
class TOutField;
class TPanel;
struct TTrendWindowDesign;

// The cursor bar of a trend window of one chart, across the bottom of the
// chart below its time labels: the cursor's date and time, and the chart's
// first series' value at the cursor through the value's picture, blank for a
// slot without data. Its centre part, 630 pixels wide, holds the captions and
// fields; a spacer either side centres it.
class TTrendCursorBar : public QObject
{
    Q_OBJECT

public:
    // Creates the bar on `chart` and follows the chart's changes.
    TTrendCursorBar(TLevelGraph &chart, const TTrendWindowDesign &design,
                    QObject *parent = nullptr);

    // The bar's widgets in the order they were created.
    const QList<QWidget *> &Widgets() const { return m_widgets; }
    // The cursor's time and value as the chart has them now.
    void ShowCursor();
    // Across the bottom of the chart, its parts arranged.
    void Place();
    // The spacers take (bar width - 630)/2 each.
    void Arrange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TLevelGraph &m_chart;
    QList<QWidget *> m_widgets;
    TPanel *PanelBottom = nullptr;
    TPanel *PanelBottomLeft = nullptr;
    TPanel *PanelBottomRight = nullptr;
    TPanel *PanelBottomCentre = nullptr;
    TOutField *OutFieldCurTime = nullptr;
    TOutField *OutFieldCursorVal = nullptr;
};
