#pragma once

#include "platform/color.h"

#include <QByteArray>
#include <QImage>
#include <QWidget>

// Pictures for the drawing tests.

// A colour as the pixel value an RGB32 image holds.
QRgb Rgb(TColor color);

// An RGB32 image of `size` filled with `color`.
QImage FilledImage(QSize size, QRgb color);

// The widget painted over an image of its size filled with `background`,
// which shows wherever the widget leaves its pixels alone.
QImage RenderOver(QWidget &widget, QRgb background,
                  QWidget::RenderFlags flags = QWidget::DrawChildren);

// The pixels where two pictures of one size differ, "x,y x,y ...", for a
// failure message; empty when they are the same.
QByteArray PixelDifferences(const QImage &actual, const QImage &expected);
