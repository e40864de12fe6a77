#pragma once

#include "elements/factory.h"

#include <QTest>
#include <QVariant>
#include <QVariantMap>

// Property writes for the element tests, as a layout writes them: by name,
// or by a path into an owned object ("Pen.Width").

// Writes every change; one the element does not take fails the test.
inline void WriteProperties(QObject &element, const QVariantMap &changes)
{
    for (auto change = changes.cbegin(); change != changes.cend(); ++change)
        QVERIFY2(WritePropertyPath(&element, change.key(), change.value()),
                 qPrintable(change.key()));
}
