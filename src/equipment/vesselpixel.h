#pragma once

#include <QPoint>
#include <QPointF>
#include <QSize>

// A vessel's coordinates on its control: x in percent of the width from the
// left (from the right when flipped), y in percent of the height from the
// bottom. A value left of or above the control is pulled to 0, one on or
// beyond the right or bottom edge to the edge minus the pen's width, so
// outlines drawn there stay inside. A NaN passes through, for the pixel
// conversion to refuse.
QPointF VesselPoint(QSize size, int penWidth, bool xFlip, double x, double y);
// The same truncated toward zero to a pixel (EPaintError beyond pixels).
QPoint VesselPixel(QSize size, int penWidth, bool xFlip, double x, double y);
