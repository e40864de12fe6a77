/*
 * Registers each element class of this library, plus TLabel and TPanel, with the element factory
 * under its own class name, and publishes the vertical alignment constants so that a layout can
 * use them by name.
 */
#include "elements/basicelements.h"

#include "elements/actionlabel.h"
#include "elements/actionpanel.h"
#include "elements/arrow.h"
#include "elements/barrel.h"
#include "elements/factory.h"
#include "elements/outfield.h"
#include "elements/poligon.h"
#include "elements/pump.h"

#include "platform/label.h"
#include "platform/panel.h"

void RegisterBasicElements()
{
    RegisterElementClass<TLabel>("TLabel");
    RegisterElementClass<TPanel>("TPanel");
    RegisterElementClass<TArrow>("TArrow");
    RegisterElementClass<TOutField>("TOutField");
    RegisterElementClass<TActionLabel>("TActionLabel");
    RegisterElementClass<TActionPanel>("TActionPanel");
    RegisterElementClass<TPoligon>("TPoligon");
    RegisterElementClass<TPump>("TPump");
    RegisterElementClass<TBarrel>("TBarrel");
    // Each of the three names maps to its nd_ value, so a layout file can write the name instead
    // of a number.
    RegisterLayoutConstants({{QStringLiteral("nd_VAlignCenter"), nd_VAlignCenter},
                             {QStringLiteral("nd_VAlignTop"), nd_VAlignTop},
                             {QStringLiteral("nd_VAlignBottom"), nd_VAlignBottom}});
}
