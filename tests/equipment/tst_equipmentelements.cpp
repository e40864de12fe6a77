// Every equipment class can be laid out by its exact class name.
#include "equipment/equipmentelements.h"

#include "elements/factory.h"

#include <QtTest>

class TestEquipmentElements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createdByExactName()
    {
        RegisterEquipmentElements();
        const QStringList expected = {QStringLiteral("TAniTrans"), QStringLiteral("TColumnMixer"),
                                      QStringLiteral("TEBM"),      QStringLiteral("TValve"),
                                      QStringLiteral("TWaterMEO"), QStringLiteral("TFlake"),
                                      QStringLiteral("TGFlake"),   QStringLiteral("TWaterCircle"),
                                      QStringLiteral("TPandus"),   QStringLiteral("TSkat")};
        QWidget parent;
        for (const QString &name : expected) {
            QVERIFY2(RegisteredElementClasses().contains(name), qPrintable(name));
            QWidget *element = CreateElement(name, &parent);
            QVERIFY2(element, qPrintable(name));
            QCOMPARE(QString::fromLatin1(element->metaObject()->className()), name);
        }
    }
};

QTEST_MAIN(TestEquipmentElements)
#include "tst_equipmentelements.moc"
