// Every equipment class can be laid out by its exact class name, and a
// layout file places one of each with its properties.
#include "equipment/equipmentelements.h"

#include "elements/factory.h"
#include "elements/layout.h"

#include <QtTest>

namespace {

// One of each class with a property of its own, as a layout file would
// place them.
const char *const OneOfEach = R"(TAniTrans Conveyor
    Position = 25
TColumnMixer Column
    FlakeTop = 70
TEBM Drum
    BladeAngle = 30
TValve Valve
    Bounds = 0, 0, 37, 33
TWaterMEO Gauge
    Position = 40
TFlake Collector
    WaterLevel = 35
TGFlake Tank
    WaterLevel = 70
TWaterCircle Spray
    WaterColor = clAqua
TPandus Ramp
    XFlip = True
TSkat Chute
    TopWidth = 40
TBladeWheel Wheel
    Alpha = 9
TMixer Agitator
    WaterLevel = 25
TFan Fan
    BladeCount = 4
TConusBox Cone
    WaterH = 60
TSeparator Bath
    WaterLevel = 8
TWaterBox Funnel
    WaterLevel = 5
TShlamBox Sludge
    L1 = 40
TPullOut Hopper
    Brush.Color = clSilver
TTransporter Belt
    R1Persent = 0
TDensMeter Meter
    OutValue = 100
TTermoScale Scale
    Lines = ["0", "50", "100"]
)";

} // namespace

class TestEquipmentElements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { RegisterEquipmentElements(); }

    void layoutPlacesOneOfEach()
    {
        QStringList errors;
        const QList<TLayoutElement> layout = ParseLayout(QString::fromUtf8(OneOfEach), errors);
        QWidget root;
        const QList<QWidget *> created = BuildLayout(layout, &root, {}, errors);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QCOMPARE(created.size(), layout.size());
        for (qsizetype i = 0; i < layout.size(); ++i) {
            // The exact class, not a base that happens to take the properties.
            QCOMPARE(QString::fromLatin1(created.at(i)->metaObject()->className()),
                     layout.at(i).ClassName);
            QVERIFY2(RegisteredElementClasses().contains(layout.at(i).ClassName),
                     qPrintable(layout.at(i).ClassName));
        }
    }
};

QTEST_MAIN(TestEquipmentElements)
#include "tst_equipmentelements.moc"
