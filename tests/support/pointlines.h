#pragma once

#include <QString>
#include <QStringList>

// `count` lines of percent points "x; y", x running 0..99 and y half the
// line number: more lines than a point list takes, at 101.
inline QStringList NumberedLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(QStringLiteral("%1; %2").arg(i % 100).arg(i / 2));
    return lines;
}
