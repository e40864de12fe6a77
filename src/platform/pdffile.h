#pragma once

#include <QString>

#include <functional>

class QPageLayout;
class QPagedPaintDevice;

// Draws a PDF document with `render` (false when it could not draw) onto
// pages of `layout` at 1200 dots per inch, and saves it as WriteFileWhole
// does.
bool WritePdfFile(const QString &path, const QString &title, const QPageLayout &layout,
                  const std::function<bool(QPagedPaintDevice &pages)> &render,
                  QString *error = nullptr);
