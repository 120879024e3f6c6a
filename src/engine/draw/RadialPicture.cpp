#include "engine/draw/RadialPicture.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <SDL.h>

namespace engine {

namespace {

constexpr int kSmallestSide = 8;
constexpr int kLargestSide = 2048;
// How far a pixel may stray from the colour of its ring, in each premultiplied channel: a few
// levels of 255, as the smoothed rim of a picture drawn from a gradient shows; and how far the
// profile may stray from the straight line between two of its stops.
constexpr float kPixelTolerance = 4.5f / 255.0f;
constexpr float kStopTolerance = 1.5f / 255.0f;
constexpr float kClear = 0.5f / 255.0f;
// Rings a pixel apart would blur a sharp rim more than the tolerance allows.
constexpr float kRingsPerPixel = 4.0f;

using Premultiplied = std::array<float, 4>;  // r*a, g*a, b*a, a

Premultiplied premultiply(Color c) {
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

Premultiplied mix(const Premultiplied& a, const Premultiplied& b, float t) {
    Premultiplied out;
    for (std::size_t i = 0; i < 4; ++i) out[i] = a[i] + (b[i] - a[i]) * t;
    return out;
}

float largestDifference(const Premultiplied& a, const Premultiplied& b) {
    float most = 0.0f;
    for (std::size_t i = 0; i < 4; ++i) most = std::max(most, std::fabs(a[i] - b[i]));
    return most;
}

/// Reads the pixels of a 32-bit surface, whatever the order of its channels.
class PixelReader {
public:
    explicit PixelReader(SDL_Surface* surface) : surface_(surface) {
        locked_ = SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) == 0;
    }
    ~PixelReader() {
        if (locked_) SDL_UnlockSurface(surface_);
    }
    PixelReader(const PixelReader&) = delete;
    PixelReader& operator=(const PixelReader&) = delete;

    bool usable() const {
        return surface_->pixels && surface_->format->BytesPerPixel == 4 &&
               (!SDL_MUSTLOCK(surface_) || locked_);
    }
    Premultiplied at(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        Uint32 pixel = 0;
        SDL_memcpy(&pixel, row + x * 4, 4);
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
        return premultiply({r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f});
    }

private:
    SDL_Surface* surface_;
    bool locked_ = false;
};

float ringOf(int x, int y, float centre) {
    return kRingsPerPixel *
           std::hypot(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre);
}

/// The mean colour at each ring (a quarter of a pixel apart), each pixel shared between the two
/// rings around its radius; a ring no pixel is near takes its colour from the rings beside it.
std::vector<Premultiplied> ringMeans(const PixelReader& pixels, int side) {
    const float centre = 0.5f * static_cast<float>(side);
    const std::size_t rings =
        static_cast<std::size_t>(std::ceil(kRingsPerPixel * centre * std::sqrt(2.0f))) + 2;
    std::vector<Premultiplied> sums(rings, Premultiplied{});
    std::vector<float> weights(rings, 0.0f);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float r = ringOf(x, y, centre);
            const auto inner = static_cast<std::size_t>(r);
            const float share = r - static_cast<float>(inner);
            const Premultiplied colour = pixels.at(x, y);
            for (std::size_t i = 0; i < 4; ++i) {
                sums[inner][i] += colour[i] * (1.0f - share);
                sums[inner + 1][i] += colour[i] * share;
            }
            weights[inner] += 1.0f - share;
            weights[inner + 1] += share;
        }
    }
    std::vector<std::size_t> filled;
    for (std::size_t k = 0; k < rings; ++k) {
        if (weights[k] < 1e-3f) continue;
        for (float& channel : sums[k]) channel /= weights[k];
        filled.push_back(k);
    }
    for (std::size_t n = 0; n + 1 < filled.size(); ++n)
        for (std::size_t k = filled[n] + 1; k < filled[n + 1]; ++k)
            sums[k] = mix(
                sums[filled[n]], sums[filled[n + 1]],
                static_cast<float>(k - filled[n]) / static_cast<float>(filled[n + 1] - filled[n]));
    if (!filled.empty())
        for (std::size_t k = 0; k < filled.front(); ++k) sums[k] = sums[filled.front()];
    return sums;
}

Premultiplied ringColourAt(const std::vector<Premultiplied>& rings, float r) {
    const auto inner = std::min(static_cast<std::size_t>(r), rings.size() - 2);
    return mix(rings[inner], rings[inner + 1], r - static_cast<float>(inner));
}

bool everyPixelOnItsRing(const PixelReader& pixels, int side,
                         const std::vector<Premultiplied>& rings) {
    const float centre = 0.5f * static_cast<float>(side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float r = ringOf(x, y, centre);
            if (largestDifference(pixels.at(x, y), ringColourAt(rings, r)) > kPixelTolerance)
                return false;
        }
    }
    return true;
}

/// Keeps the rings `first` and `last` and, between them, the one farthest from the straight
/// line between the two while it is farther than the tolerance (and so on within each half).
void keepBends(const std::vector<Premultiplied>& rings, std::size_t first, std::size_t last,
               std::vector<bool>& kept) {
    if (last <= first + 1) return;
    std::size_t farthest = first;
    float most = 0.0f;
    for (std::size_t k = first + 1; k < last; ++k) {
        const float t = static_cast<float>(k - first) / static_cast<float>(last - first);
        const float off = largestDifference(rings[k], mix(rings[first], rings[last], t));
        if (off > most) {
            most = off;
            farthest = k;
        }
    }
    if (most <= kStopTolerance) return;
    kept[farthest] = true;
    keepBends(rings, first, farthest, kept);
    keepBends(rings, farthest, last, kept);
}

Color straight(const Premultiplied& p, Color fallback) {
    if (p[3] <= kClear) return {fallback.r, fallback.g, fallback.b, 0.0f};
    return {clamp01(p[0] / p[3]), clamp01(p[1] / p[3]), clamp01(p[2] / p[3]), clamp01(p[3])};
}

}  // namespace

Color RadialProfile::at(float radius) const {
    if (stops.empty() || radius > stops.back().radius) return {1.0f, 1.0f, 1.0f, 0.0f};
    if (radius <= stops.front().radius) return stops.front().color;
    if (radius == stops.back().radius) return stops.back().color;
    const auto after = std::upper_bound(stops.begin(), stops.end(), radius,
                                        [](float r, const RadialStop& s) { return r < s.radius; });
    const RadialStop& b = *after;
    const RadialStop& a = *(after - 1);
    const float t = (radius - a.radius) / (b.radius - a.radius);
    return {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
            a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t};
}

std::optional<RadialProfile> radialProfile(const ImageAsset& picture) {
    SDL_Surface* surface = picture.surface;
    if (!surface || surface->w != surface->h || surface->w < kSmallestSide ||
        surface->w > kLargestSide)
        return std::nullopt;
    const int side = surface->w;
    const PixelReader pixels(surface);
    if (!pixels.usable()) return std::nullopt;
    const std::vector<Premultiplied> rings = ringMeans(pixels, side);
    if (!everyPixelOnItsRing(pixels, side, rings)) return std::nullopt;

    // Clear from the inscribed circle on, or the square's corners would be part of the picture.
    const auto half = static_cast<std::size_t>(kRingsPerPixel * static_cast<float>(side / 2));
    for (std::size_t k = half; k < rings.size(); ++k)
        if (rings[k][3] > kPixelTolerance) return std::nullopt;
    std::size_t last = half;
    while (last > 0 && rings[last - 1][3] <= kClear) --last;
    if (last == 0) return std::nullopt;  // a clear picture shows nothing either way

    std::vector<bool> kept(last + 1, false);
    kept[0] = kept[last] = true;
    keepBends(rings, 0, last, kept);
    RadialProfile profile;
    const float scale = 1.0f / (kRingsPerPixel * static_cast<float>(side / 2));
    Color previous{1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t k = 0; k <= last; ++k) {
        if (!kept[k]) continue;
        const Color colour = straight(rings[k], previous);
        profile.stops.push_back({static_cast<float>(k) * scale, colour});
        previous = colour;
    }
    return profile;
}

}  // namespace engine
