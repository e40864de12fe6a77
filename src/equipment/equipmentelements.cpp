#include "equipment/equipmentelements.h"

#include "elements/factory.h"

void RegisterEquipmentElements()
{
}
