/*
 * Builds the pump property dialog around a sample pump with yellow fill and red 2-pixel walls,
 * registered as the preview with its pen. It then adds two colour buttons whose lambdas read and
 * write the sample's pen and brush colours.
 */
#include "mnemo/pumpeditor.h"

#include "elements/pump.h"
#include "platform/brush.h"
#include "platform/pen.h"

TFormEditPump::TFormEditPump(TEventReporter report, QWidget *parent)
    : TLookEditDialog(QStringLiteral("FormEditPump"), QStringLiteral("Свойства насоса:"),
                      QStringLiteral("Толщина стенок:"), QStringLiteral("2"), std::move(report),
                      parent)
{
    // As a child of the dialog, the sample outlives every lambda that captures this.
    TestPump = new TPump(this);
    TestPump->setObjectName(QStringLiteral("TestPump"));
    TestPump->resize(110, 231);
    TestPump->Brush()->SetColor(clYellow);
    TestPump->Pen()->SetColor(clRed);
    TestPump->Pen()->SetWidth(2);
    SetPreview(TestPump, TestPump, TestPump->Pen());

    ButPenColor = AddColorButton(
        "ButPenColor", QStringLiteral("Цвет стенок"), [this] { return TestPump->Pen()->Color(); },
        [this](TColor color) { TestPump->Pen()->SetColor(color); });
    ButBrushColor = AddColorButton(
        "ButBrushColor", QStringLiteral("Цвет заливки"),
        [this] { return TestPump->Brush()->Color(); },
        [this](TColor color) { TestPump->Brush()->SetColor(color); });
}
