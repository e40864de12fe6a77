#pragma once

// Registers the equipment element classes with the element factory, and
// the constants of their enumerations, for the layouts that name them.
void RegisterEquipmentElements();
