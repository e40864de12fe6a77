/*
 * Sets up the level-indicator editor: a preview barrel whose pen gives the wall width, and three
 * colour buttons that edit the preview's wall, bottom and top colours. Loading the target's look
 * into the preview and carrying it back through the config file both come from TLookEditDialog.
 */
#include "mnemo/barreleditor.h"

#include "elements/barrel.h"
#include "platform/pen.h"

TFormEditBarrel::TFormEditBarrel(TEventReporter report, QWidget *parent)
    : TLookEditDialog(
          QStringLiteral("FormEditBarrel"), QStringLiteral("Свойства индикатора уровня"),
          QStringLiteral("Толщина стенок:"), QStringLiteral("2"), std::move(report), parent)
{
    TestBarrel = new TBarrel(this);
    TestBarrel->setObjectName(QStringLiteral("TestBarrel"));
    // The barrel is passed as the preview widget and as its own config, so its saved look is the
    // file that the target later reloads from.
    SetPreview(TestBarrel, TestBarrel, TestBarrel->Pen());

    ButWallColor = AddColorButton(
        "ButWallColor", QStringLiteral("Цвет стенок"),
        [this] { return TestBarrel->Pen()->Color(); },
        [this](TColor color) { TestBarrel->Pen()->SetColor(color); });
    ButDownColor = AddColorButton(
        "ButDownColor", QStringLiteral("Цвет внизу"), [this] { return TestBarrel->DownColor(); },
        [this](TColor color) { TestBarrel->SetDownColor(color); });
    // Here BitBtn1 is the top-colour button, a colour button like the other two.
    BitBtn1 = AddColorButton(
        "BitBtn1", QStringLiteral("Цвет вверху"), [this] { return TestBarrel->UpColor(); },
        [this](TColor color) { TestBarrel->SetUpColor(color); });
}
