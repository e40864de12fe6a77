#pragma once

#include <QString>
#include <QtGlobal>

// The remembered database password is kept in the settings file as a
// scrambled text. There is no secret: each text carries its own random
// shifts and its own substitution key, so the same password gives a
// different text on every save. The password is scrambled as Windows-1251
// bytes; characters outside that code page do not survive.

// A random byte, normally distributed about 128 with deviation 43.
quint8 NoiseByte();

// The stored text of a password: 50 + 4 * length characters.
QString ScramblePassword(const QString &password);

// The password of a stored text. Raises EConvertError for a text shorter than
// 50 characters or one with fewer than 34 digits of its key.
QString UnscramblePassword(const QString &stored);
