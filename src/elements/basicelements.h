#pragma once

// Registers the element classes of this library, TLabel and TPanel with the
// element factory, and the constants of their enumerations.
void RegisterBasicElements();
