#pragma once

#include <QPolygon>
#include <QSize>
#include <QStringList>

#include <array>

// Corners given in percent of an element's size, one "x; y" line each (the
// polygon's shape, the separator's tank). Keeps the last good reading: a
// faulty list is reported to the operator once per text and leaves the
// corners as they were.
class TPercentPoints
{
public:
    static constexpr int MaxPoints = 100;

    // Reads the lines, x mirrored (100 - x) when `flip`. Fewer than three
    // lines give no shape. More than MaxPoints lines, or a line without a
    // number on both sides of its first ";", is a fault.
    void Parse(const QStringList &lines, bool flip);
    int Count() const { return m_count; }
    // In pixels for `size`, truncated toward zero. EPaintError when a corner
    // lies beyond any pixel.
    QPolygon Corners(QSize size) const;

private:
    void ReportFault(const QStringList &lines, const QString &message);

    int m_count = 0;
    std::array<double, MaxPoints> m_x{};
    std::array<double, MaxPoints> m_y{};
    // The list last reported as faulty: reading it again after a change of
    // a pen, a brush or the flip tells the operator nothing new.
    QStringList m_faultyLines;
};
