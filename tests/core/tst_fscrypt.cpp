#include "core/fscrypt.h"

#include "platform/errors.h"
#include "platform/random.h"

#include <QSet>
#include <QStringDecoder>
#include <QTest>

#include <random>

namespace {

const QString Key = QStringLiteral("K7?M2@Z:A9;Q0X=F");

// The characters 0x80..0xFF of the code page that have a letter or sign.
QString UpperHalf()
{
    QByteArray bytes;
    for (int b = 0x80; b <= 0xFF; ++b) {
        if (b != 0x98) // unassigned
            bytes.append(char(b));
    }
    QStringDecoder fromCodePage("windows-1251");
    return fromCodePage(bytes);
}

} // namespace

class TestFsCrypt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void noiseByteIsTruncatedAndClamped();
    void roundTrip_data();
    void roundTrip();
    void samePasswordScramblesDifferently();
    void keyIsSixteenDistinctCharacters();
    void saltIsNotUsed();
    void knownTexts_data();
    void knownTexts();
    void unreadableTextsRaise_data();
    void unreadableTextsRaise();
    void anyTextGivesAPasswordOrAnError();
};

void TestFsCrypt::noiseByteIsTruncatedAndClamped()
{
    RandomSeed(31337);
    const int draws = 200000;
    double sum = 0;
    int zeros = 0;
    int full = 0;
    for (int i = 0; i < draws; ++i) {
        const quint8 b = NoiseByte();
        sum += b;
        zeros += b == 0;
        full += b == 255;
    }
    // About 0.15 % of the normal deviates lie below 0 and as many above 255.
    QVERIFY2(zeros > draws / 1000 && zeros < draws / 400, qPrintable(QString::number(zeros)));
    QVERIFY2(full > draws / 1000 && full < draws / 400, qPrintable(QString::number(full)));
    // Truncation takes half a unit off the mean of 128.
    QVERIFY2(qAbs(sum / draws - 127.5) < 0.25, qPrintable(QString::number(sum / draws)));
}

void TestFsCrypt::roundTrip_data()
{
    QTest::addColumn<QString>("password");

    QTest::newRow("ascii") << QStringLiteral("masterkey");
    QTest::newRow("digits") << QStringLiteral("0123456789");
    QTest::newRow("signs and space") << QStringLiteral("p@ss w0rd!~");
    QTest::newRow("empty") << QString();
    QTest::newRow("cyrillic") << QStringLiteral("Пароль");
    QTest::newRow("upper half of the code page") << UpperHalf();
    QTest::newRow("control characters") << QStringLiteral("\x01\t\x7f");
}

void TestFsCrypt::roundTrip()
{
    QFETCH(QString, password);

    for (int i = 0; i < 50; ++i) {
        const QString stored = ScramblePassword(password);
        QCOMPARE(stored.size(), 50 + 4 * password.size());
        QCOMPARE(UnscramblePassword(stored), password);
    }
}

void TestFsCrypt::samePasswordScramblesDifferently()
{
    const QString first = ScramblePassword(QStringLiteral("Пароль"));
    const QString second = ScramblePassword(QStringLiteral("Пароль"));
    QVERIFY(first != second);
    QCOMPARE(UnscramblePassword(first), QStringLiteral("Пароль"));
    QCOMPARE(UnscramblePassword(second), QStringLiteral("Пароль"));
}

void TestFsCrypt::keyIsSixteenDistinctCharacters()
{
    for (int i = 0; i < 100; ++i) {
        const QString stored = ScramblePassword(QStringLiteral("abc"));
        QCOMPARE(stored.size(), 62);
        const QString key = stored.right(16);
        QCOMPARE(QSet<QChar>(key.begin(), key.end()).size(), 16);
        for (const QChar c : stored)
            QVERIFY2(c >= QLatin1Char('0') && c <= QLatin1Char('Z'), qPrintable(stored));
        for (const QChar c : stored.left(46))
            QVERIFY2(key.contains(c), qPrintable(stored));
    }
}

void TestFsCrypt::saltIsNotUsed()
{
    const QString stored = ScramblePassword(QStringLiteral("Смена1"));
    const QString key = stored.right(16);
    for (const QString &salt : {key.left(2), key.right(2), key.mid(7, 2)}) {
        QString altered = stored;
        altered.replace(0, 2, salt);
        QCOMPARE(UnscramblePassword(altered), QStringLiteral("Смена1"));
    }
}

// Texts written by hand from the layout: key "K7?M2@Z:A9;Q0X=F" (digit 0 is
// "K", ... digit 15 is "F"), salt 5A, shifts S[k] = (37k + 200) mod 256, that
// is C8 ED 12 37 5C 81 A6 CB F0 15 3A 5F 84 A9 CE F3.
void TestFsCrypt::knownTexts_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("password");

    const QString header = QStringLiteral("@;0A=X7?M:@0A7;Z0QFK7@M;@FA2;90=FM");
    // "A" = 41: selector 03 (S = 37), index 0A; "b" = 62: selector 9C (only
    // its low digit C counts, S = 84), index DE; "1" = 31: selector F0 (S = C8),
    // index 69.
    const QString ab1 = QStringLiteral("KMK;") + QStringLiteral("90X=") + QStringLiteral("FKZ9");
    QTest::newRow("Ab1") << header + ab1 + Key << QStringLiteral("Ab1");
    // Characters outside the key are skipped, and three digits left at the
    // end make no pair.
    QTest::newRow("Ab1 with stray characters and an odd tail")
        << header + QStringLiteral("KMK; 90X=\tFK1zZ9") + QStringLiteral("K7?") + Key
        << QStringLiteral("Ab1");
    // "Пароль" is CF E0 F0 EE EB FC, written with the selectors 80 81 4F FF 00
    // 77; the first pair is 80 07, as CF = C8 + 07.
    QTest::newRow("Пароль") << header + QStringLiteral("AKK:A7FM2FFXFFFQKK?M::M7") + Key
                            << QStringLiteral("Пароль");
    QTest::newRow("empty") << header + Key << QString();
}

void TestFsCrypt::knownTexts()
{
    QFETCH(QString, stored);
    QFETCH(QString, password);

    QCOMPARE(UnscramblePassword(stored), password);
}

void TestFsCrypt::unreadableTextsRaise_data()
{
    QTest::addColumn<QString>("stored");

    const QString empty = ScramblePassword(QString());
    QTest::newRow("nothing") << QString();
    QTest::newRow("49 characters") << empty.mid(1);
    QTest::newRow("33 digits") << empty.left(33) + QStringLiteral("x") + empty.right(16);
    QTest::newRow("no digit of the key") << QStringLiteral("abcdefghij").repeated(6) + Key;
}

void TestFsCrypt::unreadableTextsRaise()
{
    QFETCH(QString, stored);

    QVERIFY_THROWS_EXCEPTION(EConvertError, UnscramblePassword(stored));
}

// Whatever a settings file holds, reading it gives a password or an error.
void TestFsCrypt::anyTextGivesAPasswordOrAnError()
{
    std::mt19937 generator(20240611);
    const auto below = [&generator](int n) {
        return int(std::uniform_int_distribution<int>(0, n - 1)(generator));
    };
    const QString valid = ScramblePassword(QStringLiteral("Пароль123"));
    int passwords = 0;
    for (int round = 0; round < 5000; ++round) {
        QString text;
        if (round % 4 == 0) {
            // A stored text with characters cut out, changed or put in.
            text = valid;
            for (int edits = below(6); edits > 0 && !text.isEmpty(); --edits) {
                const int at = below(int(text.size()));
                switch (below(3)) {
                case 0:
                    text.remove(at, below(10) + 1);
                    break;
                case 1:
                    text[at] = QChar(char16_t(below(0x500)));
                    break;
                default:
                    text.insert(at, valid.at(below(int(valid.size()))));
                }
            }
        } else {
            for (int length = below(301); length > 0; --length) {
                switch (below(4)) {
                case 0:
                    text.append(QChar(char16_t(u'0' + below(43)))); // like a key character
                    break;
                case 1:
                    text.append(QChar(char16_t(0x0410 + below(64)))); // Cyrillic
                    break;
                case 2:
                    text.append(Key.at(below(16)));
                    break;
                default:
                    text.append(QChar(char16_t(below(0x10000))));
                }
            }
        }
        try {
            const QString password = UnscramblePassword(text);
            QVERIFY(text.size() >= 50);
            QVERIFY(password.size() <= (text.size() - 50) / 4);
            ++passwords;
        } catch (const EConvertError &) {
        }
    }
    QVERIFY(passwords > 0);
}

QTEST_GUILESS_MAIN(TestFsCrypt)
#include "tst_fscrypt.moc"
