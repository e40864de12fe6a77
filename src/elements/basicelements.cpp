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

namespace {

template <typename T>
void Register(const char *className)
{
    RegisterElementClass(QLatin1String(className), [](QWidget *parent) { return new T(parent); });
}

} // namespace

void RegisterBasicElements()
{
    Register<TLabel>("TLabel");
    Register<TPanel>("TPanel");
    Register<TArrow>("TArrow");
    Register<TOutField>("TOutField");
    Register<TActionLabel>("TActionLabel");
    Register<TActionPanel>("TActionPanel");
    Register<TPoligon>("TPoligon");
    Register<TPump>("TPump");
    Register<TBarrel>("TBarrel");
    RegisterLayoutConstants({{QStringLiteral("nd_VAlignCenter"), nd_VAlignCenter},
                             {QStringLiteral("nd_VAlignTop"), nd_VAlignTop},
                             {QStringLiteral("nd_VAlignBottom"), nd_VAlignBottom}});
}
