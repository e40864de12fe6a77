/*
 * Declares the cursor-value window of the heavy-media trends: three rows, for current density, set
 * density and dilution-valve position, each with a caption, an output field, a colour and two
 * indices. TPointWindow builds the form from the design, and Attach wraps a factory in a
 * TPointWindowLink.
 */
#include "charts/hardparamspoint.h"

#include <utility>

namespace {

constexpr TPointRowDesign Rows[] = {
    {u"Текущая плотность суспензии, кг/м3:", u"OutFieldVAL10", clRed, 0, 0},
    {u"Заданная плотность суспензии, кг/м3:", u"OutFieldVAL11", clBlue, 0, 1},
    {u"Положение клапана разбавления, %:", u"OutFieldVAL20", clBlue, 1, 0},
};

constexpr TPointWindowDesign HardParamsPoint = {
    .Name = u"FormHardParamsPoint",
    .ClientWidth = 375,
    .ClientHeight = 163,
    .FieldLeft = 291,
    .DateWidth = 155,
    .Rows = Rows,
};

} // namespace

TFormHardParamsPoint::TFormHardParamsPoint(TTrendWindow &owner, TActiveChild activeChild,
                                           QWidget *parent)
    : TPointWindow(HardParamsPoint, owner, std::move(activeChild), parent)
{
}

// The returned link holds the factory and creates the form later, not here.
TPointWindowLink *TFormHardParamsPoint::Attach(TTrendWindow &trend, QWidget *mainWindow,
                                               TActiveChild activeChild)
{
    return new TPointWindowLink(
        trend, mainWindow, std::move(activeChild),
        [](TTrendWindow &owner, TActiveChild active, QWidget *parent) -> TPointWindow * {
            // Each call builds a new form for the owner, passing on the active-child handle.
            return new TFormHardParamsPoint(owner, std::move(active), parent);
        });
}
