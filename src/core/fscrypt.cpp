#include "core/fscrypt.h"

#include "platform/errors.h"
#include "platform/random.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

// The stored text, as hexadecimal digits: a salt byte, the shift bytes
// S[0..15], then a (selector, index) byte pair per password byte, the password
// byte being (S[selector mod 16] + index) mod 256. Every digit d is written as
// the key character key[d], and the 16 key characters close the text.

namespace {

constexpr qsizetype KeyLength = 16;
constexpr qsizetype HeaderDigits = 2 + 2 * 16; // salt and shifts
constexpr qsizetype ShortestText = HeaderDigits + KeyLength;

using Shifts = std::array<quint8, 16>;

QString WithKey(const QList<quint8> &bytes, const QString &key)
{
    QString text;
    text.reserve(bytes.size() * 2 + KeyLength);
    for (const quint8 byte : bytes) {
        text.append(key.at(byte >> 4));
        text.append(key.at(byte & 0x0F));
    }
    return text + key;
}

// Sixteen distinct characters from "0" to "Z", in the order drawn.
QString NewKey()
{
    QString key;
    while (key.size() < KeyLength) {
        const char16_t c = NoiseByte();
        if (c >= u'0' && c <= u'Z' && !key.contains(QChar(c)))
            key.append(QChar(c));
    }
    return key;
}

} // namespace

quint8 NoiseByte()
{
    const double x = RandomNormal(128, 43);
    if (!(x > 0)) // negative, or not a number at all
        return 0;
    if (x >= 255)
        return 255;
    return static_cast<quint8>(x);
}

QString ScramblePassword(const QString &password)
{
    QStringEncoder toCodePage("windows-1251");
    const QByteArray plain = toCodePage(password);
    QList<quint8> bytes;
    bytes.append(NoiseByte()); // salt
    Shifts shifts;
    for (quint8 &shift : shifts) {
        shift = NoiseByte();
        bytes.append(shift);
    }
    for (const char c : plain) {
        const quint8 selector = NoiseByte();
        bytes.append(selector);
        bytes.append(static_cast<quint8>(static_cast<quint8>(c) - shifts[selector % 16]));
    }
    return WithKey(bytes, NewKey());
}

QString UnscramblePassword(const QString &stored)
{
    if (stored.size() < ShortestText)
        throw EConvertError(
            QStringLiteral("Сохранённый пароль короче %1 знаков").arg(ShortestText));
    const QStringView key = QStringView(stored).right(KeyLength);
    QList<quint8> digits;
    for (const QChar c : QStringView(stored).left(stored.size() - KeyLength)) {
        const qsizetype digit = key.indexOf(c);
        if (digit >= 0)
            digits.append(static_cast<quint8>(digit));
    }
    if (digits.size() < HeaderDigits)
        throw EConvertError(
            QStringLiteral("В сохранённом пароле меньше %1 цифр").arg(HeaderDigits));

    const auto byteAt = [&digits](qsizetype i) {
        return static_cast<quint8>(digits.at(i) * 16 + digits.at(i + 1));
    };
    Shifts shifts;
    for (qsizetype k = 0; k < 16; ++k)
        shifts[k] = byteAt(2 + 2 * k); // the salt before them is not used
    QByteArray plain;
    // One to three digits left at the end make no pair and are ignored.
    for (qsizetype i = HeaderDigits; digits.size() - i > 3; i += 4)
        plain.append(
            static_cast<char>(static_cast<quint8>(shifts[byteAt(i) & 0x0F] + byteAt(i + 2))));
    QStringDecoder fromCodePage("windows-1251");
    return fromCodePage(plain);
}
