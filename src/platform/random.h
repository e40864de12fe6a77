#pragma once

#include <QtGlobal>

// One uniform generator for the whole program, seeded from the clock when it
// is first used. Tests call RandomSeed for a repeatable sequence.

// Uniform in [0, 1).
double RandomUniform();

// Uniform in [0, n); 0 when n is not positive.
int RandomInt(int n);

// Normally distributed, by the polar method.
double RandomNormal(double mean, double deviation);

void RandomSeed(quint32 seed);
