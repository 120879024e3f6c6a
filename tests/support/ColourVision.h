#pragma once
// How players with the common colour-vision deficiencies see a colour, and how far apart two
// colours look: for the tests that hold the game's marks and tints apart.

#include <algorithm>
#include <array>
#include <cmath>

namespace colour_vision {

// How the common colour-vision deficiencies see a colour: the full-severity simulation matrices
// of Machado, Oliveira and Fernandes (2009), applied to linear RGB.
using Matrix = std::array<std::array<double, 3>, 3>;
struct Vision {
    const char* name;
    Matrix m;
};
inline const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protan",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deutan",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritan",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

using Rgb = std::array<double, 3>;  // sRGB, 0 to 1

inline double toLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
inline double toSrgb(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

inline Rgb seenBy(const Vision& vision, const Rgb& colour) {
    Rgb out{};
    for (int i = 0; i < 3; ++i) {
        double sum = 0;
        for (int j = 0; j < 3; ++j) sum += vision.m[i][j] * toLinear(colour[j]);
        out[i] = toSrgb(sum);
    }
    return out;
}

/// CIELAB (D65) of an sRGB colour.
inline Rgb lab(const Rgb& colour) {
    const double r = toLinear(colour[0]), g = toLinear(colour[1]), b = toLinear(colour[2]);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

/// The CIE 1976 colour difference; about 2 is just noticeable, 20 apart at a glance.
inline double difference(const Rgb& a, const Rgb& b) {
    const Rgb p = lab(a), q = lab(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

}  // namespace colour_vision
