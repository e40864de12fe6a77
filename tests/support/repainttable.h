#pragma once

#include "elements/factory.h"

#include "paintcounter.h"

#include <QByteArray>
#include <QMetaProperty>
#include <QTest>
#include <QVariant>
#include <QWidget>

#include <cmath>
#include <initializer_list>

// Repaint tables for the element tests: a row per property write, by name or
// by a path into an owned object ("Pen.Width"), and what the write does to
// the shown element.
//
//     void repaints_data()
//     {
//         AddRepaintRows({
//             {"Color", "Color", clBlue, Repaint::Once},
//             {"Color unchanged", "Color", clRed, Repaint::Same},
//             {"ConfigName stored only", "ConfigName", "x.INI", Repaint::StoredOnly},
//         });
//     }
//     void repaints() { TArrow arrow; CheckRepaintRow(arrow); }
//
// Each row proves it can fail for its reason: the value a "Once" or
// "StoredOnly" row writes must differ from the one held, and a "Same" or
// "Always" row must write the held value; a row that does not is reported
// as faulty.

enum class Repaint
{
    Once,       // a new value of a drawn property: one paint
    Same,       // the value the property holds: no paint
    StoredOnly, // a new value of a property the picture does not show: no paint
    Always,     // the held value again, to a setter that repaints without comparing: one paint
};
Q_DECLARE_METATYPE(Repaint)

// The paints a row of this kind expects.
inline int ExpectedPaints(Repaint expect)
{
    return expect == Repaint::Once || expect == Repaint::Always ? 1 : 0;
}

struct RepaintCase
{
    const char *Tag;
    const char *Property;
    QVariant Value;
    Repaint Expect;
};

inline void RepaintColumns()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<Repaint>("expect");
}

inline void AddRepaintRow(const RepaintCase &row)
{
    QTest::newRow(row.Tag) << QByteArray(row.Property) << row.Value << row.Expect;
}

// The columns and the rows of a repaint table.
inline void AddRepaintRows(std::initializer_list<RepaintCase> rows)
{
    RepaintColumns();
    for (const RepaintCase &row : rows)
        AddRepaintRow(row);
}

// Whether `written` is the value `held`, once converted to its type; two
// NaNs are the same value here.
inline bool SameValue(const QVariant &held, QVariant written)
{
    if (written.metaType() != held.metaType() && !written.convert(held.metaType()))
        return false;
    if (held.metaType() == QMetaType::fromType<double>()) {
        const double a = held.toDouble();
        const double b = written.toDouble();
        return a == b || (std::isnan(a) && std::isnan(b));
    }
    return written == held;
}

// The value held at `path` from `root`; invalid when there is no such
// property.
inline QVariant HeldValue(QObject *root, const QByteArray &path)
{
    QMetaProperty property;
    QObject *owner = root;
    if (!FindPropertyPath(owner, QString::fromLatin1(path), property))
        return {};
    return property.read(owner);
}

// Fails when the row's write could not show what the row claims: a new
// value that is the held one, or the held value that is not.
inline void VerifyRowCanFail(QObject *root, const QByteArray &path, const QVariant &value,
                             Repaint expect)
{
    const QVariant held = HeldValue(root, path);
    QVERIFY2(held.isValid(), path.constData());
    if (expect == Repaint::Same || expect == Repaint::Always)
        QVERIFY2(SameValue(held, value), "the row writes a value the property does not hold");
    else
        QVERIFY2(!SameValue(held, value), "the row writes the value the property already holds");
}

// Whether the check reads the property back after the write.
enum class ReadBack
{
    No,   // the element may hold the value within its limits
    Same, // the property then holds the value written
};

// Runs the current row on `element`, shown: the property is found from
// `root` (the element when none is given), the write is taken, and the
// element paints once or not at all.
inline void CheckRepaintRow(QWidget &element, ReadBack readBack = ReadBack::No,
                            QObject *root = nullptr)
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(Repaint, expect);
    if (!root)
        root = &element;
    VerifyRowCanFail(root, property, value, expect);
    if (QTest::currentTestFailed())
        return;
    const QString path = QString::fromLatin1(property);
    bool written = false;
    QCOMPARE(PaintsOnChange(element, [&] { written = WritePropertyPath(root, path, value); }),
             ExpectedPaints(expect));
    QVERIFY(written);
    if (readBack == ReadBack::Same)
        QVERIFY2(SameValue(HeldValue(root, property), value), "the property holds another value");
}
