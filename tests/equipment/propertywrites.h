#pragma once

#include "elements/factory.h"

#include "paintcounter.h"

#include <QByteArray>
#include <QTest>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>

// Property writes for the element tests, as a layout writes them: by name,
// or by a path into an owned object ("Pen.Width").

// Writes every change; one the element does not take fails the test.
inline void WriteProperties(QObject &element, const QVariantMap &changes)
{
    for (auto change = changes.cbegin(); change != changes.cend(); ++change)
        QVERIFY2(WritePropertyPath(&element, change.key(), change.value()),
                 qPrintable(change.key()));
}

// A repaint table: the property's path, the value written and whether the
// write repaints.
inline void RepaintColumns()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("repaints");
}

inline void RepaintRow(const char *tag, const char *property, const QVariant &value, bool repaints)
{
    QTest::newRow(tag) << QByteArray(property) << value << repaints;
}

// The row's write on `element`: taken, and painted once or not at all.
inline void CheckRepaintRow(QWidget &element)
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(bool, repaints);
    const QString path = QString::fromLatin1(property);
    bool written = false;
    QCOMPARE(PaintsOnChange(element, [&] { written = WritePropertyPath(&element, path, value); }),
             repaints ? 1 : 0);
    QVERIFY(written);
}
