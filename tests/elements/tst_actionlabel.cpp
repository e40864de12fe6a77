/*
 * Checks that TActionLabel and TActionPanel, once given a QAction through their "Action" property,
 * mirror its text, tool tip, status tip and enabled state, run it on a left click, and let it go
 * when it is deleted or replaced. Most tests run once per control kind through AddKinds. They
 * build the control with Make and reach it only through QWidget, the property system and Shown, so
 * both kinds must publish the same "Action" and "Caption" properties. One extra test checks that
 * the panel keeps its colour and bevel after binding.
 */
#include "elements/actionlabel.h"
#include "elements/actionpanel.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

enum class Kind
{
    Label,
    Panel
};

// Each test declares its actions before calling this, so the returned control is destroyed first,
// because locals are destroyed in reverse order.
std::unique_ptr<QWidget> Make(Kind kind)
{
    if (kind == Kind::Label)
        return std::make_unique<TActionLabel>();
    return std::make_unique<TActionPanel>();
}

// Through the published property, as a layout sets it.
void Bind(QWidget &control, QAction *action)
{
    // QObject::setProperty returns false when no declared property has this name, so the check
    // fails if a control lacks "Action".
    QVERIFY(control.setProperty("Action", QVariant::fromValue(action)));
}

QAction *Bound(const QWidget &control)
{
    return control.property("Action").value<QAction *>();
}

// The text on the screen: both read "&" as an accelerator mark.
QString Shown(const QWidget &control)
{
    if (const auto *label = qobject_cast<const TActionLabel *>(&control))
        return label->ShownText();
    // The panel's Caption keeps the raw marks, so they are stripped here. "&&" is expected to come
    // out as a single "&".
    return StripAccelerator(static_cast<const TPanel &>(control).Caption());
}

void AddKinds()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("label") << Kind::Label;
    QTest::newRow("panel") << Kind::Panel;
}

} // namespace

// Required for Kind to be used as a QTest data column.
Q_DECLARE_METATYPE(Kind)

class TestActionLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsTheAction_data();
    void followsTheAction();
    void clickRunsTheAction_data() { AddKinds(); }
    void clickRunsTheAction();
    void withoutActionPlainCaption_data() { AddKinds(); }
    void withoutActionPlainCaption();
    void rebindingLeavesTheOldAction_data() { AddKinds(); }
    void rebindingLeavesTheOldAction();
    void panelKeepsItsLook();
};

void TestActionLabel::followsTheAction_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    for (const auto &[name, kind] :
         {std::pair("label", Kind::Label), std::pair("panel", Kind::Panel)}) {
        QTest::addRow("%s, accelerator", name) << kind << "&Журнал"
                                               << "Журнал";
        QTest::addRow("%s, literal ampersand", name) << kind << "Пуск && стоп"
                                                     << "Пуск & стоп";
    }
}

void TestActionLabel::followsTheAction()
{
    QFETCH(Kind, kind);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QAction action(text);
    action.setToolTip(QStringLiteral("Показать журнал событий"));
    action.setStatusTip(QStringLiteral("Журнал событий за период"));
    // The action is disabled before binding, so the control must copy the state at bind time, not
    // only on later changes.
    action.setEnabled(false);
    const auto control = Make(kind);
    Bind(*control, &action);
    QCOMPARE(Bound(*control), &action);
    QCOMPARE(Shown(*control), shown);
    QCOMPARE(control->toolTip(), action.toolTip());
    QCOMPARE(control->statusTip(), action.statusTip());
    QVERIFY(!control->isEnabled());

    // Changes made after binding must reach the control without rebinding it.
    action.setText(QStringLiteral("&Тренды"));
    action.setToolTip(QStringLiteral("Показать тренды"));
    action.setEnabled(true);
    QCOMPARE(Shown(*control), QStringLiteral("Тренды"));
    QCOMPARE(control->toolTip(), QStringLiteral("Показать тренды"));
    QVERIFY(control->isEnabled());
}

void TestActionLabel::clickRunsTheAction()
{
    QFETCH(Kind, kind);
    QAction action(QStringLiteral("Журнал"));
    QSignalSpy triggered(&action, &QAction::triggered);
    const auto control = Make(kind);
    // QTest::mouseClick clicks the centre by default, so the control needs a size for the click to
    // land inside it.
    control->resize(100, 20);
    Bind(*control, &action);
    QTest::mouseClick(control.get(), Qt::LeftButton);
    QCOMPARE(triggered.size(), 1);
    QTest::mouseClick(control.get(), Qt::RightButton);
    QCOMPARE(triggered.size(), 1);

    // A disabled action also disables the control, so the click runs nothing.
    action.setEnabled(false);
    QTest::mouseClick(control.get(), Qt::LeftButton);
    QCOMPARE(triggered.size(), 1);
}

void TestActionLabel::withoutActionPlainCaption()
{
    QFETCH(Kind, kind);
    const auto control = Make(kind);
    control->resize(100, 20);
    control->setProperty("Caption", QStringLiteral("КС"));
    QCOMPARE(Bound(*control), nullptr);
    QTest::mouseClick(control.get(), Qt::LeftButton);
    QCOMPARE(Shown(*control), QStringLiteral("КС"));

    // A command deleted under the control leaves it a plain caption.
    auto *action = new QAction(QStringLiteral("Тренды"));
    Bind(*control, action);
    delete action;
    // The binding is cleared when the action is destroyed. The caption keeps the action's last
    // text, Тренды, and a click does nothing.
    QCOMPARE(Bound(*control), nullptr);
    QTest::mouseClick(control.get(), Qt::LeftButton);
    QCOMPARE(Shown(*control), QStringLiteral("Тренды"));
}

void TestActionLabel::rebindingLeavesTheOldAction()
{
    QFETCH(Kind, kind);
    QAction first(QStringLiteral("Первая"));
    QAction second(QStringLiteral("Вторая"));
    QSignalSpy firstTriggered(&first, &QAction::triggered);
    QSignalSpy secondTriggered(&second, &QAction::triggered);
    const auto control = Make(kind);
    control->resize(100, 20);
    Bind(*control, &first);
    // Binding again replaces the first action completely, so its later text, enabled state and
    // clicks no longer reach the control.
    Bind(*control, &second);
    QCOMPARE(Shown(*control), QStringLiteral("Вторая"));

    first.setText(QStringLiteral("Изменена"));
    first.setEnabled(false);
    QCOMPARE(Shown(*control), QStringLiteral("Вторая"));
    QVERIFY(control->isEnabled());
    QTest::mouseClick(control.get(), Qt::LeftButton);
    QCOMPARE(firstTriggered.size(), 0);
    QCOMPARE(secondTriggered.size(), 1);
}

void TestActionLabel::panelKeepsItsLook()
{
    QAction action(QStringLiteral("Журнал"));
    TActionPanel panel;
    panel.resize(120, 30);
    panel.SetColor(clRed);
    panel.SetBevelOuter(bvNone);
    panel.SetAction(&action);
    QCOMPARE(panel.Color(), clRed);

    QImage image(panel.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    panel.render(&image);
    // Red corner pixels show that SetAction kept the colour and that, with bvNone, no bevel is
    // drawn over the edges.
    QCOMPARE(image.pixel(2, 2), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(117, 27), qRgb(255, 0, 0));
    // The caption is drawn on the colour.
    int text = 0;
    // Any non-red pixel along the middle row means the caption was painted over the background.
    for (int x = 30; x < 90; ++x)
        text += image.pixel(x, 15) != qRgb(255, 0, 0) ? 1 : 0;
    QVERIFY(text > 0);
}

// A full application object is used because the tests create and render widgets.
QTEST_MAIN(TestActionLabel)
#include "tst_actionlabel.moc"
