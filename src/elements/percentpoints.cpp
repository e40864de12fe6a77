#include "elements/percentpoints.h"

#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/formatfloat.h"

void TPercentPoints::Parse(const QStringList &lines, bool flip)
{
    if (lines.size() < 3) {
        m_count = 0;
        m_faultyLines.clear();
        return;
    }
    if (lines.size() > MaxPoints) {
        ReportFault(lines, QStringLiteral("Слишком большое количество точек!"));
        return;
    }
    // Into temporaries first: a faulty line must not leave a mix of old and
    // new corners behind.
    std::array<double, MaxPoints> xs;
    std::array<double, MaxPoints> ys;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const qsizetype separator = line.indexOf(QLatin1Char(';'));
        double x = 0;
        double y = 0;
        if (separator <= 0 || !TryStrToFloat(line.left(separator), x) ||
            !TryStrToFloat(line.mid(separator + 1), y)) {
            ReportFault(lines, QStringLiteral("Правильно указываете координаты точек.\n\r"));
            return;
        }
        xs[i] = flip ? 100 - x : x;
        ys[i] = y;
    }
    m_x = xs;
    m_y = ys;
    m_count = int(lines.size());
    m_faultyLines.clear();
}

QPolygon TPercentPoints::Corners(QSize size) const
{
    QPolygon corners;
    for (int i = 0; i < m_count; ++i)
        corners.append(QPoint(PixelTrunc(size.width() * m_x[i] * 0.01),
                              PixelTrunc(size.height() * m_y[i] * 0.01)));
    return corners;
}

void TPercentPoints::ReportFault(const QStringList &lines, const QString &message)
{
    if (lines == m_faultyLines)
        return;
    // Remembered before the modal box runs its event loop, where the next
    // change (a tick's colours) may read the same text again.
    m_faultyLines = lines;
    ShowError(message);
}
