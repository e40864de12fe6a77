/*
 * Tests which PowerControl ThePowerControl returns. While the fake-poweroff variable is set it is
 * a RecordingPowerControl that counts requests. A control installed with SetPowerControl takes its
 * place until it is removed. Without the variable it is a SystemPowerControl.
 */
#include "platform/poweroff.h"

#include <QTest>

// Nothing here ever calls the system power control: with the variable unset
// it is only looked at.
class TestPowerOff : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void fakeWhileTheVariableIsSet();
    void installedControlWinsUntilRemoved();
    void systemControlWithoutTheVariable();
};

void TestPowerOff::initTestCase()
{
    // Set before any test runs, so every request goes to a recording control.
    qputenv("VASTREL_FAKE_POWEROFF", "1");
}

void TestPowerOff::fakeWhileTheVariableIsSet()
{
    auto *recording = dynamic_cast<RecordingPowerControl *>(&ThePowerControl());
    QVERIFY(recording);
    const int before = recording->Requests();
    QVERIFY(ThePowerControl().RequestPowerOff());
    QVERIFY(ThePowerControl().RequestPowerOff());
    QCOMPARE(recording->Requests(), before + 2);
}

void TestPowerOff::installedControlWinsUntilRemoved()
{
    auto installed = std::make_unique<RecordingPowerControl>();
    RecordingPowerControl *control = installed.get();
    // Installing returns the control held before, which is null here because none was installed.
    QVERIFY(!SetPowerControl(std::move(installed)));
    QCOMPARE(&ThePowerControl(), control);
    QVERIFY(ThePowerControl().RequestPowerOff());
    QCOMPARE(control->Requests(), 1);
    // After Refuse, requests fail and report the given reason, and they are still counted.
    control->Refuse(QStringLiteral("no right"));
    QVERIFY(!ThePowerControl().RequestPowerOff());
    QCOMPARE(ThePowerControl().Refusal(), QStringLiteral("no right"));
    QCOMPARE(control->Requests(), 2);

    // Installing null hands back ownership of the installed control. ThePowerControl then falls
    // back to the recording one, because the variable is still set.
    const std::unique_ptr<PowerControl> removed = SetPowerControl(nullptr);
    QCOMPARE(removed.get(), control);
    QVERIFY(&ThePowerControl() != control);
    QVERIFY(dynamic_cast<RecordingPowerControl *>(&ThePowerControl()));
}

void TestPowerOff::systemControlWithoutTheVariable()
{
    qunsetenv("VASTREL_FAKE_POWEROFF");
    const bool isSystem = dynamic_cast<SystemPowerControl *>(&ThePowerControl()) != nullptr;
    // The variable is restored before the checks, so a failed check that returns early cannot
    // leave it unset. The system control's type is only inspected and it is never asked to power
    // off.
    qputenv("VASTREL_FAKE_POWEROFF", "1");
    QVERIFY(isSystem);
    QVERIFY(dynamic_cast<RecordingPowerControl *>(&ThePowerControl()));
}

QTEST_APPLESS_MAIN(TestPowerOff)
#include "tst_poweroff.moc"
