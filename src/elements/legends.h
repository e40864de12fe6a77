#pragma once

#include <QList>
#include <QSize>
#include <QString>

class QWidget;
class TBitmap;
class TFont;

// Makes `font` smaller, a pixel at a time, until `text` fits `room` (its
// advance the width, its line the height), but never below 6 pixels. A font
// that fits stays as it is.
void FitLegendFont(TFont &font, const QString &text, QSize room);

// Draws a chart's legend into the chart's picture, which may be wider or
// narrower than the chart on the screen (for printing): every component of
// the owner whose name contains "Legend" and whose parent is the chart. The
// picture keeps the chart's margins in pixels, so each component keeps its
// place beside the plot, measured from the right edge and the top; a caption
// is written in its own font within that place, in a smaller face where it
// would not fit (centred and right-aligned captions measured in the
// picture); a legend arrow becomes a horizontal line of its colour and width
// through its middle, without its head. Nothing happens without a chart.
void DrawLegends(const QWidget *chart, const QList<QWidget *> &ownerComponents, TBitmap &picture);
