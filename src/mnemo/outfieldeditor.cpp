/*
 * Builds the property dialog for a value field around a live sample field. The constructor gives
 * the sample a fixed caption, format, value, bold font and grey 3-pixel frame, and registers it as
 * the preview with its pen. It then adds two colour buttons bound to the sample's brush and pen,
 * and a font button.
 */
#include "mnemo/outfieldeditor.h"

#include "elements/outfield.h"
#include "platform/brush.h"
#include "platform/dialogs.h"
#include "platform/font.h"
#include "platform/pen.h"

#include <QPushButton>

TFormOutFieldEdit::TFormOutFieldEdit(TEventReporter report, QWidget *parent)
    : TLookEditDialog(QStringLiteral("FormOutFieldEdit"), QStringLiteral("Свойства поля вывода:"),
                      QStringLiteral("Толщина границы:"), QStringLiteral("2"), std::move(report),
                      parent)
{
    // The sample is a child of the dialog, so it lives as long as the lambdas below that reach it
    // through this.
    TestOutField = new TOutField(this);
    TestOutField->setObjectName(QStringLiteral("TestOutField"));
    TestOutField->resize(116, 34);
    TestOutField->SetCaption(QStringLiteral("297 т"));
    TestOutField->SetOutFormat(QStringLiteral("##0 т"));
    TestOutField->SetOutValue(297);
    TFont *font = TestOutField->Font();
    font->SetName(QStringLiteral("MS Sans Serif"));
    font->SetHeight(-16);
    font->SetStyle(fsBold);
    TestOutField->Pen()->SetColor(clGray);
    TestOutField->Pen()->SetWidth(3);
    SetPreview(TestOutField, TestOutField, TestOutField->Pen());

    // Each colour button is given a reader and a writer of one colour of the sample, so a choice
    // lands straight on the preview.
    ButBrushColor = AddColorButton(
        "ButBrushColor", QStringLiteral("Цвет фона"),
        [this] { return TestOutField->Brush()->Color(); },
        [this](TColor color) { TestOutField->Brush()->SetColor(color); });
    ButBorderColor = AddColorButton(
        "ButBorderColor", QStringLiteral("Цвет границы"),
        [this] { return TestOutField->Pen()->Color(); },
        [this](TColor color) { TestOutField->Pen()->SetColor(color); });
    ButFont = AddButton("ButFont", QStringLiteral("Шрифт"));
    connect(ButFont, &QPushButton::clicked, this, &TFormOutFieldEdit::ButFontClick);
}

void TFormOutFieldEdit::ButFontClick()
{
    FontDialog(*TestOutField->Font());
}
