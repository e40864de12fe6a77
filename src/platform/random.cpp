/*
 * One Mersenne Twister is shared by every function here. RandomInt and RandomNormal build on
 * RandomUniform, and RandomSeed reseeds the same generator, so the sequences repeat after a fixed
 * seed.
 */
#include "platform/random.h"

#include <chrono>
#include <cmath>
#include <random>

namespace {

std::mt19937 &Generator()
{
    static std::mt19937 generator(
        static_cast<quint32>(std::chrono::system_clock::now().time_since_epoch().count()));
    return generator;
}

} // namespace

double RandomUniform()
{
    // 32 random bits over 2^32: the largest value, 1 - 2^-32, is still below 1.
    return Generator()() / 4294967296.0;
}

int RandomInt(int n)
{
    if (n <= 0)
        return 0;
    // Truncation turns [0, n) into 0 to n-1; n = 6 and a draw of 0.99 give 5.
    return static_cast<int>(RandomUniform() * n);
}

double RandomNormal(double mean, double deviation)
{
    double u;
    double s;
    do {
        u = 2.0 * RandomUniform() - 1.0;
        const double v = 2.0 * RandomUniform() - 1.0;
        s = u * u + v * v;
    } while (s >= 1.0 || s == 0.0); // s = 0 would divide zero by zero below
    // The accepted point lies strictly inside the unit circle, so log(s) is negative and the root
    // is real.
    return mean + deviation * u * std::sqrt(-2.0 * std::log(s) / s);
}

void RandomSeed(quint32 seed)
{
    Generator().seed(seed);
}
