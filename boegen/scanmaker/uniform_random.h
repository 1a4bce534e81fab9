#pragma once
// A seeded random number spread evenly between two limits, as the made-up
// scans draw their pens, marks and distortions.

#include <random>

namespace boegen::scanmaker {

inline double Uniform(std::mt19937& random, double low, double high)
{
    return std::uniform_real_distribution<double>(low, high)(random);
}

} // namespace boegen::scanmaker
