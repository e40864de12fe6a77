// Colour groups: what a colour means per class, the darkened hydrocyclone
// colour and the diagram's groups and named elements.
#include "mnemo/colorgroups.h"

#include "elements/arrow.h"
#include "elements/outfield.h"
#include "elements/poligon.h"
#include "elements/pump.h"
#include "equipment/bladewheel.h"
#include "equipment/conusbox.h"
#include "equipment/mixer.h"
#include "equipment/separator.h"
#include "equipment/valve.h"

#include "paintcounter.h"

#include "platform/label.h"
#include "platform/panel.h"

#include <QtTest>

namespace {

// A pump that is not a TPump by its exact class.
class TBigPump : public TPump
{
    Q_OBJECT

public:
    using TPump::TPump;
};

// Builds one element of class T on the window, which as its parent owns and deletes it. The object
// name and the "Tag" property are what the colour groups match on. The list keeps creation order,
// so the i-th call is at index i.
template <typename T>
T *Make(QWidget &window, QList<QWidget *> &components, const char *name, int tag)
{
    auto *element = new T(&window);
    element->setObjectName(QLatin1String(name));
    element->setProperty("Tag", tag);
    components.append(element);
    return element;
}

} // namespace

class TestColorGroups : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void darkenedColor_data()
    {
        QTest::addColumn<TColor>("color");
        QTest::addColumn<TColor>("darkened");
        // Each channel is scaled down: 255 becomes 152, 128 becomes 76, 5 becomes 2 and 1 becomes
        // 0, so black stays black.
        QTest::newRow("yellow") << clYellow << RGBColor(152, 152, 0);
        QTest::newRow("half") << RGBColor(128, 5, 1) << RGBColor(76, 2, 0);
        QTest::newRow("black") << clBlack << clBlack;
        QTest::newRow("white") << clWhite << RGBColor(152, 152, 152);
        // A system colour counts as the colour it stands for.
        QTest::newRow("window text")
            << clWindowText << DarkenedColor(QColorToColor(ColorToQColor(clWindowText)));
    }

    void darkenedColor()
    {
        QFETCH(TColor, color);
        QFETCH(TColor, darkened);
        QCOMPARE(DarkenedColor(color), darkened);
    }

    // All tag-100 elements but one take the mdCondition colour, and the tag-200 arrow takes
    // mdNonCondition. Each class keeps the colour in its own place: an arrow's or panel's Color, a
    // field's pen, a caption's font, a brush, both blade-wheel pens, or a water colour.
    void tagColorByExactClass()
    {
        QWidget window;
        QList<QWidget *> components;
        auto *arrow = Make<TArrow>(window, components, "Arrow1", 100);
        auto *field = Make<TOutField>(window, components, "OutField1", 100);
        auto *label = Make<TLabel>(window, components, "Label1", 100);
        auto *pump = Make<TPump>(window, components, "Pump1", 100);
        auto *poligon = Make<TPoligon>(window, components, "Poligon1", 100);
        auto *panel = Make<TPanel>(window, components, "Panel1", 100);
        auto *bigPump = Make<TBigPump>(window, components, "Pump2", 100);
        auto *otherGroup = Make<TArrow>(window, components, "Arrow2", 200);
        auto *wheel = Make<TBladeWheel>(window, components, "Wheel1", 100);
        auto *mixer = Make<TMixer>(window, components, "Mixer1", 100);
        auto *tank = Make<TConusBox>(window, components, "Tank1", 100);
        auto *bath = Make<TSeparator>(window, components, "Bath1", 100);
        // Read before Apply, so the check below shows that a subclass of TPump with the group's
        // tag is left as it was.
        const TColor pumpColor = bigPump->Brush()->Color();

        TColorSet colors = DefaultColorSet();
        // Only the two media under test get distinct colours, so each check tells which medium
        // reached the element.
        colors[mdCondition] = clGray;
        colors[mdNonCondition] = clNavy;
        TProcessColorTargets(components).Apply(colors);
        QCOMPARE(arrow->Color(), clGray);
        QCOMPARE(field->Pen()->Color(), clGray);
        QCOMPARE(label->Font()->Color(), clGray);
        QCOMPARE(pump->Brush()->Color(), clGray);
        QCOMPARE(poligon->Brush()->Color(), clGray);
        QCOMPARE(panel->Color(), clGray);
        // TBigPump has tag 100, like Pump1, yet it keeps its colour: a class is matched exactly,
        // not by inheritance.
        QCOMPARE(bigPump->Brush()->Color(), pumpColor);
        QCOMPARE(otherGroup->Color(), clNavy);
        QCOMPARE(wheel->BladePen()->Color(), clGray);
        QCOMPARE(wheel->Pen()->Color(), clGray);
        QCOMPARE(mixer->WaterColor(), clGray);
        QCOMPARE(tank->WaterColor(), clGray);
        QCOMPARE(bath->WaterColor(), clGray);
    }

    // Applied on every tick while the section runs without coal: a colour
    // in place is not written again, and a valve repaints only when one of
    // its colours really changes.
    void applyingAgainRepaintsNothing()
    {
        QWidget window;
        window.resize(200, 200);
        QList<QWidget *> components;
        // Tag 300 puts both the valve and the pipe in the mdWater group.
        auto *valve = Make<TValve>(window, components, "Valve1", 300);
        valve->setGeometry(10, 10, 40, 40);
        auto *pipe = Make<TArrow>(window, components, "Pipe1", 300);
        pipe->setGeometry(60, 10, 100, 20);
        const TProcessColorTargets targets(components);
        TColorSet colors = DefaultColorSet();
        colors[mdWater] = clTeal;
        // The first Apply puts teal in place, so the applies measured below find nothing to
        // change.
        targets.Apply(colors);

        for (QWidget *element : {static_cast<QWidget *>(valve), static_cast<QWidget *>(pipe)})
            QCOMPARE(PaintsOnChange(*element, [&] { targets.Apply(colors); }), 0);
        colors[mdWater] = clPurple;
        // A real change costs the valve exactly one repaint, even though both its pen and its
        // brush take the new colour.
        QCOMPARE(PaintsOnChange(*valve, [&] { targets.Apply(colors); }), 1);
        QCOMPARE(valve->Pen()->Color(), clPurple);
        QCOMPARE(valve->Brush()->Color(), clPurple);
        QCOMPARE(pipe->Color(), clPurple);
    }

    // Every group in its medium's colour, the second hydrocyclone layer
    // darker, the named elements that exist, groups without a medium alone.
    void processColors()
    {
        QWidget window;
        QList<QWidget *> components;
        // Each group tag is paired with its medium, and the arrows built from this list follow the
        // same order.
        const QList<std::pair<int, TMedium>> groups = {
            {100, mdCondition},  {200, mdNonCondition}, {300, mdWater},      {400, mdHydroCyclone},
            {500, mdShlamWater}, {600, mdGCMix},        {900, mdWaterCyrcle}};
        for (const auto &[tag, medium] : groups)
            Make<TArrow>(window, components, "Pipe", tag);
        // Tag 402 is the second hydrocyclone layer, which takes a darkened mdHydroCyclone colour
        // rather than the plain one.
        auto *layer2 = Make<TPoligon>(window, components, "Cyclone2", 402);
        // Tag 1000 has no medium, so this arrow must keep its own colour.
        auto *untouched = Make<TArrow>(window, components, "Pipe1000", 1000);
        // Tag 0 puts these pumps in no group; they are coloured through their names PumpKS and
        // PumpNS instead.
        auto *pumpKS = Make<TPump>(window, components, "PumpKS", 0);
        auto *pumpNS = Make<TPump>(window, components, "PumpNS", 0);

        TColorSet colors;
        // The red channel runs 5, 15, 25 and so on, one value per medium. A medium swapped for
        // another would show up as a wrong colour.
        for (int i = 0; i < MediumCount; ++i)
            colors[i] = RGBColor(10 * i + 5, 0, 200);
        TProcessColorTargets(components).Apply(colors);

        // The first groups.size() components are the arrows in list order, because Make appends
        // each element as it is built.
        for (qsizetype i = 0; i < groups.size(); ++i)
            QCOMPARE(static_cast<TArrow *>(components.at(i))->Color(), colors[groups.at(i).second]);
        QCOMPARE(layer2->Brush()->Color(), DarkenedColor(colors[mdHydroCyclone]));
        // clRed is the colour this check expects an arrow to keep when no medium touched it.
        QCOMPARE(untouched->Color(), clRed);
        QCOMPARE(pumpKS->Brush()->Color(), colors[mdCondition]);
        QCOMPARE(pumpNS->Brush()->Color(), colors[mdNonCondition]);
    }
};

QTEST_MAIN(TestColorGroups)
#include "tst_colorgroups.moc"
