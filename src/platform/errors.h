#pragma once

#include <QString>

#include <stdexcept>

// Errors of the program are exceptions caught at the edge of each operation.
// The message is kept as UTF-8 so that Cyrillic texts survive what().
class EVastrelError : public std::runtime_error
{
public:
    explicit EVastrelError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString Message() const { return QString::fromUtf8(what()); }
};

// A value that cannot be converted (a bad date, hour, number or stored text).
class EConvertError : public EVastrelError
{
public:
    using EVastrelError::EVastrelError;
};

// A drawing computation that cannot give a pixel (a NaN, an infinite or an
// out-of-range coordinate). Elements catch it in their paint and beep.
class EPaintError : public EVastrelError
{
public:
    using EVastrelError::EVastrelError;
};
