#include "elements/basicelements.h"

#include "elements/factory.h"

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
}
