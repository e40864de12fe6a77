/*
 * Declares the cursor-value window of the suspension-level trends: five rows, each a caption, an
 * output field name, a colour and two indices, plus the window's size and column positions.
 * TPointWindow builds everything from this design, and Attach gives the trend window a link that
 * creates the form through a factory.
 */
#include "charts/graphsusplevelpoint.h"

#include <utility>

namespace {

constexpr TPointRowDesign Rows[] = {
    {u"Уровень КС,%:", u"OutFieldVAL10", clRed, 0, 0},
    {u"Уровень НС, %:", u"OutFieldVAL11", clBlue, 0, 1},
    {u"Текущий уровень НС2, %:", u"OutFieldVAL12", clGreen, 0, 2},
    {u"Положение клапана НС, %:", u"OutFieldVAL20", clBlue, 1, 0},
    {u"Положение клапана НС2, %:", u"OutFieldVAL21", clBlue, 1, 1},
};

constexpr TPointWindowDesign SuspLevelPoint = {
    .Name = u"FormSuspLevelPoint",
    .ClientWidth = 306,
    .ClientHeight = 184,
    .FieldLeft = 227,
    .DateWidth = 128,
    .Rows = Rows,
};

} // namespace

TFormSuspLevelPoint::TFormSuspLevelPoint(TTrendWindow &owner, TActiveChild activeChild,
                                         QWidget *parent)
    : TPointWindow(SuspLevelPoint, owner, std::move(activeChild), parent)
{
}

// The link keeps the factory and uses it, rather than this function, to create the window on
// demand.
TPointWindowLink *TFormSuspLevelPoint::Attach(TTrendWindow &trend, QWidget *mainWindow,
                                              TActiveChild activeChild)
{
    return new TPointWindowLink(
        trend, mainWindow, std::move(activeChild),
        [](TTrendWindow &owner, TActiveChild active, QWidget *parent) -> TPointWindow * {
            // Each call makes a fresh form for the given owner, passing along the active-child
            // handle it was given.
            return new TFormSuspLevelPoint(owner, std::move(active), parent);
        });
}
