/*
 * Builds the polygon property dialog around a sample polygon with yellow fill, red walls and a
 * star outline, registered as the preview together with its pen. Two colour buttons then read and
 * write the sample's pen and brush colours through lambdas, so the preview follows every choice.
 */
#include "mnemo/poligoneditor.h"

#include "elements/poligon.h"
#include "platform/brush.h"
#include "platform/pen.h"
#include "platform/stringlist.h"

TFormEditPoligon::TFormEditPoligon(TEventReporter report, QWidget *parent)
    : TLookEditDialog(QStringLiteral("FormEditPoligon"), QStringLiteral("Свойства многоугольника:"),
                      QStringLiteral("Толщина стенок:"), QStringLiteral("2"), std::move(report),
                      parent)
{
    TestPoligon = new TPoligon(this);
    TestPoligon->setObjectName(QStringLiteral("TestPoligon"));
    TestPoligon->resize(113, 155);
    TestPoligon->Brush()->SetColor(clYellow);
    TestPoligon->Pen()->SetColor(clRed);
    // The eight vertices go in as "x;y" text lines with coordinates from 0 to 100. Their order
    // makes the edges cross each other, which traces the star.
    TStringList star;
    for (const char *point :
         {"50; 0", "75;75", "0; 50", "75;25", "50;100", "25;25", "100;50", "25;75"})
        star.Add(QLatin1String(point));
    TestPoligon->SetPointList(star);
    SetPreview(TestPoligon, TestPoligon, TestPoligon->Pen());

    ButPenColor = AddColorButton(
        "ButPenColor", QStringLiteral("Цвет стенок"),
        [this] { return TestPoligon->Pen()->Color(); },
        [this](TColor color) { TestPoligon->Pen()->SetColor(color); });
    ButBrushColor = AddColorButton(
        "ButBrushColor", QStringLiteral("Цвет заливки"),
        [this] { return TestPoligon->Brush()->Color(); },
        [this](TColor color) { TestPoligon->Brush()->SetColor(color); });
}
