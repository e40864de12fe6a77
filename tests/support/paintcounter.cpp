#include "paintcounter.h"

#include <QCoreApplication>
#include <QTest>

void SettlePaints()
{
    QCoreApplication::processEvents();
    QTest::qWait(20);
}
