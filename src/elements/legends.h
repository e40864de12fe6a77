#pragma once

#include <QList>

class QWidget;
class TBitmap;

// Draws a chart's legend into the chart's picture, which may be larger than
// the chart on the screen (for printing): every component of the owner whose
// name contains "Legend" and whose parent is the chart, scaled by the
// picture's size over the chart's. A caption is written in its own font
// where it stands (centred and right-aligned captions measured in the
// picture); a legend arrow becomes a horizontal line of its colour and width
// through its middle, without its head. Nothing happens without a chart.
void DrawLegends(const QWidget *chart, const QList<QWidget *> &ownerComponents,
                 TBitmap &picture);
