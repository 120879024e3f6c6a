#include "engine/draw/Rasteriser.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

/// Pixels handled at once: a row is drawn in pieces this long from a buffer on the stack.
constexpr int kChunk = 256;
/// Further from the target than this, a pixel coordinate is as good as infinitely far.
constexpr double kFar = 1.0e9;

/// x / 255 rounded, for the two 16-bit lanes of `x` (each at most 255 * 255).
inline std::uint32_t div255Lanes(std::uint32_t x) {
    x += 0x00800080u;
    return ((x + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

/// `s` over `d`: each colour channel s * a + d * (1 - a), alpha a + d * (1 - a), rounded.
inline std::uint32_t over(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24, rest = 255u - a;
    const std::uint32_t rb = div255Lanes((s & 0x00ff00ffu) * a + (d & 0x00ff00ffu) * rest);
    const std::uint32_t ag =
        div255Lanes((0x00ff0000u | ((s >> 8) & 0xffu)) * a + ((d >> 8) & 0x00ff00ffu) * rest);
    return (ag << 8) | rb;
}

/// Each channel of `s` times the same of `by` (as pixels are), rounded.
inline std::uint32_t times(std::uint32_t s, std::uint32_t by) {
    const std::uint32_t rb =
        div255Lanes(((s >> 16) & 0xffu) * ((by >> 16) & 0xffu) << 16 | (s & 0xffu) * (by & 0xffu));
    const std::uint32_t ag =
        div255Lanes((s >> 24) * (by >> 24) << 16 | ((s >> 8) & 0xffu) * ((by >> 8) & 0xffu));
    return (ag << 8) | rb;
}

// Built for the processor's widest vectors where it has them (not under the address checker,
// which does not follow the choice made at load).
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVOLIN_CHECKED_ADDRESSES
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TARVOLIN_CHECKED_ADDRESSES
#endif
#if defined(__x86_64__) && defined(__GNUC__) && !defined(TARVOLIN_CHECKED_ADDRESSES)
#define TARVOLIN_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define TARVOLIN_WIDE_VECTORS
#endif

TARVOLIN_WIDE_VECTORS
void blendRow(std::uint32_t* __restrict to, const std::uint32_t* __restrict from, int count) {
    for (int i = 0; i < count; ++i) to[i] = over(from[i], to[i]);
}

TARVOLIN_WIDE_VECTORS
void tintRow(std::uint32_t* __restrict to, const std::uint32_t* __restrict from, int count,
             std::uint32_t tint) {
    for (int i = 0; i < count; ++i) to[i] = times(from[i], tint);
}

TARVOLIN_WIDE_VECTORS
bool opaqueRow(const std::uint32_t* from, int count) {
    std::uint32_t all = 0xffffffffu;
    for (int i = 0; i < count; ++i) all &= from[i];
    return (all >> 24) == 0xffu;
}

std::uint32_t packed(SDL_Color c) {
    return pixelOf(c.r, c.g, c.b, c.a);
}

bool sameColour(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

/// The first pixel whose centre is at or after `edge` (rounded to the target's range).
int firstCentreFrom(double edge, int limit) {
    if (!(edge > -kFar)) return 0;
    if (edge > kFar) return limit;
    return std::clamp(static_cast<int>(std::ceil(edge - 0.5)), 0, limit);
}

/// A coordinate bounded far beyond any picture; not a number is taken as its lowest.
double bounded(double texels) {
    if (!(texels >= -kFar)) return -kFar;
    return std::min(texels, kFar);
}

/// A texel coordinate in 16.16 fixed point.
std::int64_t fixed(double texels) {
    return static_cast<std::int64_t>(bounded(texels) * 65536.0);
}

/// The texel a coordinate falls in, within `size`.
int texelIn(double texels, int size) {
    return static_cast<int>(std::clamp(std::floor(bounded(texels)), 0.0, size - 1.0));
}

/// The texel of a 16.16 coordinate, within `size`.
int texelAt(std::int64_t at, int size) {
    return static_cast<int>(std::clamp<std::int64_t>(at >> 16, 0, size - 1));
}

bool within(double texels, int size) {
    return texels >= 0.0 && texels < static_cast<double>(size);
}

/// The texels of pixels `skip` up to `skip + taken` of a run of `count` pixels along a row of a
/// triangle: the first of the run at (u, v) in texels, each next one (du, dv) on, those beyond
/// the picture taken from its edge. Stepped in fixed point from the run's first pixel, so that
/// part of a run samples exactly what the whole run samples there.
void gather(const PixelImage& source, int rows, double u, double v, double du, double dv, int count,
            int skip, int taken, std::uint32_t* out) {
    const double lastU = u + du * (count - 1), lastV = v + dv * (count - 1);
    const std::int64_t ds = fixed(du), dt = fixed(dv);
    std::int64_t s = fixed(u) + ds * skip, t = fixed(v) + dt * skip;
    if (within(u, source.width) && within(lastU, source.width) && within(v, rows) &&
        within(lastV, rows)) {
        // All of the row within the picture: no texel needs bringing back inside.
        const std::uint32_t* texels = source.pixels.data();
        const auto width = static_cast<std::int64_t>(source.width);
        for (int k = 0; k < taken; ++k, s += ds, t += dt)
            out[k] = texels[(t >> 16) * width + (s >> 16)];
        return;
    }
    for (int k = 0; k < taken; ++k, s += ds, t += dt)
        out[k] = source.row(texelAt(t, rows))[texelAt(s, source.width)];
}

/// The part of the run of `count` pixels from `x` that lies within the target's clip: its first
/// pixel and its end; empty when end <= first.
struct Within {
    int first, end;
    bool empty() const { return end <= first; }
};
Within clipRun(const PixelTarget& to, int x, int count) {
    return {std::max(x, to.firstColumn()), std::min(x + count, to.endColumn())};
}

}  // namespace

struct Rasteriser::Rect {
    float left, right, top, bottom;      // on the target
    float sLeft, sRight, tTop, tBottom;  // the texel coordinates at those edges
    SDL_Color colour;
};

void Rasteriser::fill(const PixelTarget& to, std::uint32_t argb) {
    const int left = to.firstColumn(), width = to.endColumn() - left;
    for (int y = to.firstRow(); y < to.endRow(); ++y) std::fill_n(to.row(y) + left, width, argb);
    counts_.copied += static_cast<long>(width) * (to.endRow() - to.firstRow());
}

bool Rasteriser::covers(const PixelTarget& to, const PixelImage& from, int x, int y) {
    return x >= 0 && y >= 0 && x + to.width <= from.width && y + to.height <= from.heldRows();
}

bool Rasteriser::copy(const PixelTarget& to, const PixelImage& from, int x, int y) {
    if (!covers(to, from, x, y)) return false;
    const int left = to.firstColumn(), width = to.endColumn() - left;
    for (int row = to.firstRow(); row < to.endRow(); ++row)
        std::memcpy(to.row(row) + left, from.row(y + row) + x + left,
                    static_cast<std::size_t>(width) * sizeof(std::uint32_t));
    counts_.copied += static_cast<long>(width) * (to.endRow() - to.firstRow());
    return true;
}

void Rasteriser::put(std::uint32_t* to, const std::uint32_t* from, int count, SDL_Color tint) {
    std::uint32_t tinted[kChunk];
    if (!(tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255)) {
        tintRow(tinted, from, count, packed(tint));
        from = tinted;
    }
    if (opaqueRow(from, count)) {
        std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
        counts_.copied += count;
    } else {
        blendRow(to, from, count);
        counts_.blended += count;
    }
}

void Rasteriser::draw(const PixelTarget& to, const PixelImage* source, const SDL_Vertex* vertices,
                      int vertexCount, const int* indices, int indexCount) {
    if (!to.pixels || to.width <= 0 || to.height <= 0) return;
    if (source && (source->width <= 0 || source->heldRows() <= 0)) return;
    const auto at = [&](int i) -> const SDL_Vertex* {
        const int index = indices[i];
        return index >= 0 && index < vertexCount ? &vertices[index] : nullptr;
    };
    int i = 0;
    while (i + 3 <= indexCount) {
        if (i + 6 <= indexCount) {
            const SDL_Vertex* const six[6] = {at(i),     at(i + 1), at(i + 2),
                                              at(i + 3), at(i + 4), at(i + 5)};
            Rect rect;
            if (std::all_of(std::begin(six), std::end(six), [](auto* v) { return v; }) &&
                asRect(six, source, rect)) {
                drawRect(to, source, rect);
                i += 6;
                continue;
            }
        }
        const SDL_Vertex* const three[3] = {at(i), at(i + 1), at(i + 2)};
        if (three[0] && three[1] && three[2]) drawTriangle(to, source, three);
        i += 3;
    }
}

bool Rasteriser::asRect(const SDL_Vertex* const (&corners)[6], const PixelImage* source,
                        Rect& out) const {
    float x0 = corners[0]->position.x, x1 = x0, y0 = corners[0]->position.y, y1 = y0;
    for (const SDL_Vertex* v : corners) {
        x0 = std::min(x0, v->position.x);
        x1 = std::max(x1, v->position.x);
        y0 = std::min(y0, v->position.y);
        y1 = std::max(y1, v->position.y);
    }
    if (!(x1 > x0 && y1 > y0 && std::isfinite(x1 - x0) && std::isfinite(y1 - y0))) return false;
    // Every corner one of the rectangle's; u follows x and v follows y alone.
    float u[2] = {0, 0}, v[2] = {0, 0};
    bool uSeen[2] = {false, false}, vSeen[2] = {false, false};
    int missing[2] = {0, 0};  // the corner each triangle leaves out, as bits (right, bottom)
    for (int t = 0; t < 2; ++t) {
        int used = 0;
        for (int k = 0; k < 3; ++k) {
            const SDL_Vertex& c = *corners[3 * t + k];
            const bool right = c.position.x == x1, bottom = c.position.y == y1;
            if ((!right && c.position.x != x0) || (!bottom && c.position.y != y0)) return false;
            if (!sameColour(c.color, corners[0]->color)) return false;
            if (uSeen[right] && u[right] != c.tex_coord.x) return false;
            if (vSeen[bottom] && v[bottom] != c.tex_coord.y) return false;
            u[right] = c.tex_coord.x;
            v[bottom] = c.tex_coord.y;
            uSeen[right] = vSeen[bottom] = true;
            used |= 1 << (right + 2 * bottom);
        }
        if (__builtin_popcount(static_cast<unsigned>(used)) != 3) return false;
        missing[t] = __builtin_ctz(static_cast<unsigned>(~used & 15));
    }
    // The two halves meet on a diagonal: their missing corners are opposite.
    if ((missing[0] ^ missing[1]) != 3) return false;
    const float w = source ? static_cast<float>(source->width) : 1.0f;
    const float h = source ? static_cast<float>(source->height) : 1.0f;
    out = {x0, x1, y0, y1, u[0] * w, u[1] * w, v[0] * h, v[1] * h, corners[0]->color};
    return true;
}

void Rasteriser::drawRect(const PixelTarget& to, const PixelImage* source, const Rect& rect) {
    const int left = firstCentreFrom(rect.left, to.width);
    const int right = firstCentreFrom(rect.right, to.width);
    const int top = firstCentreFrom(rect.top, to.height);
    const int bottom = firstCentreFrom(rect.bottom, to.height);
    const int firstRow = std::max(top, to.firstRow()), endRow = std::min(bottom, to.endRow());
    if (right <= left || endRow <= firstRow || clipRun(to, left, right - left).empty()) return;
    std::uint32_t gathered[kChunk];
    if (!source) {
        std::fill_n(gathered, kChunk, 0xffffffffu);
        const Within run = clipRun(to, left, right - left);
        for (int y = firstRow; y < endRow; ++y)
            for (int x = run.first; x < run.end; x += kChunk)
                put(to.row(y) + x, gathered, std::min(kChunk, run.end - x), rect.colour);
        return;
    }
    const double across = static_cast<double>(rect.right) - rect.left;
    const double down = static_cast<double>(rect.bottom) - rect.top;
    const double sStep = (static_cast<double>(rect.sRight) - rect.sLeft) / across;
    const double tStep = (static_cast<double>(rect.tBottom) - rect.tTop) / down;
    const double sFirst = rect.sLeft + (left + 0.5 - rect.left) * sStep;
    const int rows = source->heldRows();
    // Texel for pixel along a row: its source pixels lie side by side when it is drawn at its
    // own size, unmirrored, within the picture.
    const bool straight = std::fabs(sStep - 1.0) < 1e-4;
    const bool mirrored = std::fabs(sStep + 1.0) < 1e-4;
    const double firstTexel = std::floor(bounded(sFirst));
    const bool inside = straight
                            ? firstTexel >= 0.0 && firstTexel + (right - left) <= source->width
                            : firstTexel < source->width && firstTexel - (right - left) >= -1.0;
    for (int y = firstRow; y < endRow; ++y) {
        const double t = rect.tTop + (y + 0.5 - rect.top) * tStep;
        const std::uint32_t* line = source->row(texelIn(t, rows));
        // Runs stepped from the rectangle's own left edge, each cut to the clip.
        for (int x = left; x < right; x += kChunk) {
            const Within run = clipRun(to, x, std::min(kChunk, right - x));
            if (run.empty()) continue;
            const int count = run.end - run.first;
            if (straight && inside) {
                put(to.row(y) + run.first, line + static_cast<int>(firstTexel) + (run.first - left),
                    count, rect.colour);
                continue;
            }
            if (mirrored && inside) {
                const std::uint32_t* from =
                    line + static_cast<int>(firstTexel) - (run.first - left);
                for (int k = 0; k < count; ++k) gathered[k] = from[-k];
                put(to.row(y) + run.first, gathered, count, rect.colour);
                continue;
            }
            const std::int64_t step = fixed(sStep);
            std::int64_t s = fixed(sFirst + (x - left) * sStep) + step * (run.first - x);
            for (int k = 0; k < count; ++k, s += step)
                gathered[k] = line[texelAt(s, source->width)];
            put(to.row(y) + run.first, gathered, count, rect.colour);
        }
    }
}

void Rasteriser::drawTriangle(const PixelTarget& to, const PixelImage* source,
                              const SDL_Vertex* const (&corners)[3]) {
    float px[3], py[3];
    for (int k = 0; k < 3; ++k) {
        px[k] = corners[k]->position.x;
        py[k] = corners[k]->position.y;
        if (!(std::isfinite(px[k]) && std::isfinite(py[k]))) return;
    }
    const double area = (double(px[1]) - px[0]) * (double(py[2]) - py[0]) -
                        (double(px[2]) - px[0]) * (double(py[1]) - py[0]);
    if (!(std::fabs(area) > 1e-9)) return;
    const float top = std::min({py[0], py[1], py[2]});
    const float bottom = std::max({py[0], py[1], py[2]});
    const int firstRow = std::max(firstCentreFrom(top, to.height), to.firstRow());
    const int endRow = std::min(firstCentreFrom(bottom, to.height), to.endRow());
    // Left alone without a look at its edges when it lies wholly beside the clip.
    const int firstColumn = firstCentreFrom(std::min({px[0], px[1], px[2]}), to.width);
    const int endColumn = firstCentreFrom(std::max({px[0], px[1], px[2]}), to.width) + 1;
    if (endRow <= firstRow || clipRun(to, firstColumn, endColumn - firstColumn).empty()) return;

    // Each attribute as a plane over the target: value at the first corner, and its slopes.
    const auto plane = [&](const float(&f)[3], double& dx, double& dy) {
        dx = ((double(f[1]) - f[0]) * (double(py[2]) - py[0]) -
              (double(f[2]) - f[0]) * (double(py[1]) - py[0])) /
             area;
        dy = ((double(f[2]) - f[0]) * (double(px[1]) - px[0]) -
              (double(f[1]) - f[0]) * (double(px[2]) - px[0])) /
             area;
    };
    const float w = source ? static_cast<float>(source->width) : 1.0f;
    const float h = source ? static_cast<float>(source->height) : 1.0f;
    float s[3], t[3], channel[4][3];
    for (int k = 0; k < 3; ++k) {
        s[k] = corners[k]->tex_coord.x * w;
        t[k] = corners[k]->tex_coord.y * h;
        const SDL_Color c = corners[k]->color;
        // In the order of a pixel's bytes, highest first.
        channel[0][k] = c.a;
        channel[1][k] = c.b;
        channel[2][k] = c.g;
        channel[3][k] = c.r;
    }
    double sdx, sdy, tdx, tdy;
    plane(s, sdx, sdy);
    plane(t, tdx, tdy);
    const bool uniform = sameColour(corners[0]->color, corners[1]->color) &&
                         sameColour(corners[0]->color, corners[2]->color);
    double cdx[4] = {}, cdy[4] = {};
    if (!uniform)
        for (int c = 0; c < 4; ++c) plane(channel[c], cdx[c], cdy[c]);

    // The sloping edges, each a bound on one side: left bounds take a centre on them, right
    // bounds do not. Each edge is walked from its upper end, so that two triangles sharing it
    // find the same crossings.
    struct Edge {
        double x, y, slope;
        bool left;
    };
    Edge edges[3];
    int edgeCount = 0;
    for (int k = 0; k < 3; ++k) {
        int a = k, b = (k + 1) % 3;
        const int c = (k + 2) % 3;
        if (py[a] == py[b]) continue;  // a flat edge: the rows' range bounds it
        if (py[a] > py[b]) std::swap(a, b);
        const double dx = double(px[b]) - px[a], dy = double(py[b]) - py[a];
        const double cross = dx * (double(py[c]) - py[a]) - dy * (double(px[c]) - px[a]);
        edges[edgeCount++] = {px[a], py[a], dx / dy, cross < 0.0f};
    }
    const int rows = source ? source->heldRows() : 1;
    std::uint32_t gathered[kChunk];
    for (int y = firstRow; y < endRow; ++y) {
        const double centre = y + 0.5;
        double low = -2.0 * kFar, high = 2.0 * kFar;
        for (int e = 0; e < edgeCount; ++e) {
            const double x = edges[e].x + (centre - edges[e].y) * edges[e].slope;
            if (edges[e].left)
                low = std::max(low, x);
            else
                high = std::min(high, x);
        }
        const int first = firstCentreFrom(low, to.width);
        const int end = firstCentreFrom(high, to.width);
        // Runs stepped from the span's own left end, each cut to the clip.
        for (int x = first; x < end; x += kChunk) {
            const int whole = std::min(kChunk, end - x);
            const Within run = clipRun(to, x, whole);
            if (run.empty()) continue;
            const int skip = run.first - x, count = run.end - run.first;
            const double cx = x + 0.5 - px[0], cy = centre - py[0];
            if (source) {
                const double u = s[0] + sdx * cx + sdy * cy, v = t[0] + tdx * cx + tdy * cy;
                gather(*source, rows, u, v, sdx, tdx, whole, skip, count, gathered);
            } else {
                std::fill_n(gathered, count, 0xffffffffu);
            }
            if (uniform) {
                put(to.row(y) + run.first, gathered, count, corners[0]->color);
                continue;
            }
            // Colours that differ from corner to corner, followed across the span.
            std::int64_t value[4], step[4];
            for (int c = 0; c < 4; ++c) {
                step[c] = fixed(cdx[c]);
                value[c] = fixed(channel[c][0] + cdx[c] * cx + cdy[c] * cy) + step[c] * skip;
            }
            for (int k = 0; k < count; ++k) {
                std::uint32_t tint = 0;
                for (int c = 0; c < 4; ++c) {
                    tint = tint << 8 | static_cast<std::uint32_t>(std::clamp<std::int64_t>(
                                           (value[c] + 32768) >> 16, 0, 255));
                    value[c] += step[c];
                }
                gathered[k] = times(gathered[k], tint);
            }
            put(to.row(y) + run.first, gathered, count, {255, 255, 255, 255});
        }
    }
}

}  // namespace engine
