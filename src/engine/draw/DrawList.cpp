/*
 * Records a frame as a list of steps (fills, whole-screen copies and pieces of triangles),
 * compares it with another frame's list and replays it inside a clip rectangle. begin() comes
 * first; vertices and indices are then appended and closePiece() turns what was added into a step.
 * changedSince() yields the rectangles where two frames may differ, coveringRects() reduces such
 * rectangles to a few, and draw() can repeat the steps for each of them.
 */
#include "engine/draw/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

namespace {

/// Joined rectangles may cover this much more than the two apart (and a little more for small
/// ones), where drawing one costs less than drawing two.
constexpr double kJoinSlack = 1.25;
constexpr long kJoinLeast = 32 * 32;
/// Rectangles covering more of the screen than this are drawn as the whole screen.
constexpr double kMostOfTheScreen = 0.6;

// The result depends on the order of the words. Hashes only narrow the search: same() decides, so
// a collision costs time and not correctness.
std::uint64_t mix(std::uint64_t hash, std::uint64_t word) {
    hash ^= word + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    return hash * 0xff51afd7ed558ccdull;
}

// Comparing bits makes a NaN equal to itself and tells 0 from -0, so equal means the very same
// input to the rasteriser. memcpy reads the bits without breaking the aliasing rules.
std::uint32_t bitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::uint32_t packedColour(SDL_Color c) {
    return pixelOf(c.r, c.g, c.b, c.a);
}

bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return bitsOf(a.position.x) == bitsOf(b.position.x) &&
           bitsOf(a.position.y) == bitsOf(b.position.y) &&
           packedColour(a.color) == packedColour(b.color) &&
           bitsOf(a.tex_coord.x) == bitsOf(b.tex_coord.x) &&
           bitsOf(a.tex_coord.y) == bitsOf(b.tex_coord.y);
}

bool worthJoining(const PixelRect& a, const PixelRect& b) {
    if (a.overlaps(b)) return true;
    const double apart = static_cast<double>(a.area()) + static_cast<double>(b.area());
    // Two far rectangles of 10 x 10 allow a joined box of 200 x 1.25 + 1024 = 1274 pixels, so
    // small ones join across a fair gap while large ones must lie close.
    return static_cast<double>(a.joined(b).area()) <= apart * kJoinSlack + kJoinLeast;
}

/// Joins `rects[at]` with every other worth joining, again with what it has become, until none is.
void joinAround(std::vector<PixelRect>& rects, std::size_t at) {
    // Each join enlarges rects[at], which may bring rectangles already passed over within reach,
    // so the scan starts again.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t k = 0; k < rects.size(); ++k) {
            if (k == at || !worthJoining(rects[at], rects[k])) continue;
            rects[at] = rects[at].joined(rects[k]);
            // The last rectangle fills the gap, which keeps removal cheap but does not keep the
            // order.
            rects[k] = rects.back();
            rects.pop_back();
            if (at == rects.size()) at = k;  // it was the last, moved into k's place
            joined = true;
            break;
        }
    }
}

long totalArea(const std::vector<PixelRect>& rects) {
    long area = 0;
    for (const PixelRect& r : rects) area += r.area();
    return area;
}

}  // namespace

PixelRect PixelRect::joined(const PixelRect& o) const {
    // An empty rectangle has no place, so its corners must not stretch the other one.
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
            std::max(bottom, o.bottom)};
}

std::vector<PixelRect> coveringRects(const std::vector<PixelRect>& rects, int width, int height,
                                     std::size_t most) {
    const PixelRect screen{0, 0, width, height};
    const long screenArea = screen.area();
    std::vector<PixelRect> kept;
    for (PixelRect r : rects) {
        // Clipping comes first, so that parts off the screen neither cause joins nor count as
        // area.
        r = {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, width),
             std::min(r.bottom, height)};
        if (r.empty()) continue;
        kept.push_back(r);
        joinAround(kept, kept.size() - 1);
    }
    // Too many: the two that grow least when joined, until few enough.
    while (kept.size() > std::max<std::size_t>(most, 1)) {
        std::size_t bestA = 0, bestB = 1;
        long bestGrowth = std::numeric_limits<long>::max();
        for (std::size_t a = 0; a < kept.size(); ++a)
            for (std::size_t b = a + 1; b < kept.size(); ++b) {
                // The growth is the area drawn needlessly: 10 x 10 boxes at x = 0 and x = 20 join
                // to 30 x 10, a growth of 300 - 200 = 100.
                const long growth =
                    kept[a].joined(kept[b]).area() - kept[a].area() - kept[b].area();
                if (growth < bestGrowth) {
                    bestGrowth = growth;
                    bestA = a;
                    bestB = b;
                }
            }
        kept[bestA] = kept[bestA].joined(kept[bestB]);
        kept[bestB] = kept.back();
        kept.pop_back();
        joinAround(kept, bestA);  // bestA < bestB: not the one moved
    }
    // Overlapping rectangles have been joined by now, so the sum counts no pixel twice. On a 1000
    // x 1000 screen, more than 600000 pixels give the whole screen.
    if (static_cast<double>(totalArea(kept)) > kMostOfTheScreen * static_cast<double>(screenArea))
        return {screen};
    return kept;
}

void DrawList::begin(int width, int height) {
    vertices.clear();
    indices.clear();
    steps_.clear();
    width_ = width;
    height_ = height;
    // These go back to zero together with the emptied vectors; otherwise the next piece would
    // start past their end.
    closedVertices_ = closedIndices_ = 0;
    stamp_ = 0;
    comparable_ = true;
    byHash_.clear();
    // The hash index describes the steps just dropped and has to be built again when next asked
    // for.
    indexed_ = false;
}

void DrawList::fill(std::uint32_t argb) {
    Step step{};
    step.kind = Kind::Fill;
    step.colour = argb;
    add(step);
}

bool DrawList::copy(const PixelImage& from, int x, int y, std::uint64_t drawn) {
    // Only a copy that covers the whole screen is taken, because add() gives it the full screen as
    // its place. On false no step is recorded.
    if (!Rasteriser::covers({nullptr, width_, height_, width_}, from, x, y)) return false;
    Step step{};
    step.kind = Kind::Copy;
    // Only the pointer is kept, so the picture must live until the list has been drawn.
    step.from = &from;
    step.x = x;
    step.y = y;
    step.drawn = drawn;
    add(step);
    return true;
}

// Takes all that was appended since the last close. With 4 vertices and 6 indices closed and 8 and
// 12 now present, the piece holds vertices 4 to 7 and indices 6 to 11.
void DrawList::closePiece(const PixelImage* texture) {
    const int vertexEnd = static_cast<int>(vertices.size());
    const int indexEnd = static_cast<int>(indices.size());
    if (indexEnd > closedIndices_) {
        Step step{};
        step.kind = Kind::Piece;
        step.from = texture;
        step.firstVertex = closedVertices_;
        step.vertexEnd = vertexEnd;
        step.firstIndex = closedIndices_;
        step.indexEnd = indexEnd;
        add(step);
    }
    // Moved on even when no step was added, so vertices without indices do not slip into the next
    // piece.
    closedVertices_ = vertexEnd;
    closedIndices_ = indexEnd;
}

void DrawList::add(Step step) {
    step.place = step.kind == Kind::Piece ? placeOf(step.firstVertex, step.vertexEnd)
                                          : PixelRect{0, 0, width_, height_};
    steps_.push_back(step);
}

PixelRect DrawList::placeOf(int firstVertex, int vertexEnd) const {
    float low[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    float high[2] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (int i = firstVertex; i < vertexEnd; ++i) {
        const SDL_FPoint p = vertices[static_cast<std::size_t>(i)].position;
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;  // drawn by no triangle
        low[0] = std::min(low[0], p.x);
        low[1] = std::min(low[1], p.y);
        high[0] = std::max(high[0], p.x);
        high[1] = std::max(high[1], p.y);
    }
    // No finite corner was met, so low and high still hold their starting values and the piece
    // covers nothing.
    if (low[0] > high[0]) return {};
    // A pixel is drawn when its centre is covered: a pixel beyond the corners' reach is never.
    const auto bounded = [](float v, int limit) {
        // Clamped before the cast, since converting a float outside the range of int is undefined.
        return static_cast<int>(std::clamp(v, -1.0f, static_cast<float>(limit) + 1.0f));
    };
    // One pixel is added on each side as a margin: corners from 10.3 to 19.6 give 9 to 21. A piece
    // wholly off the left edge, from -50 to -10, gives 0 to 0 and so comes out empty.
    return {std::max(0, bounded(std::floor(low[0]), width_) - 1),
            std::max(0, bounded(std::floor(low[1]), height_) - 1),
            std::min(width_, bounded(std::ceil(high[0]), width_) + 1),
            std::min(height_, bounded(std::ceil(high[1]), height_) + 1)};
}

std::uint64_t DrawList::hashOf(const Step& step) const {
    std::uint64_t hash = mix(static_cast<std::uint64_t>(step.kind), step.colour);
    hash = mix(hash, reinterpret_cast<std::uintptr_t>(step.from));
    if (step.kind == Kind::Copy) {
        // Both go through 32 unsigned bits, so that a negative y does not spread its sign over the
        // half that holds x.
        hash = mix(hash, static_cast<std::uint64_t>(static_cast<std::uint32_t>(step.x)) << 32 |
                             static_cast<std::uint32_t>(step.y));
        return mix(hash, step.drawn);
    }
    if (step.kind != Kind::Piece) return hash;
    for (int i = step.firstVertex; i < step.vertexEnd; ++i) {
        const SDL_Vertex& v = vertices[static_cast<std::size_t>(i)];
        hash = mix(hash,
                   static_cast<std::uint64_t>(bitsOf(v.position.x)) << 32 | bitsOf(v.position.y));
        hash = mix(hash,
                   static_cast<std::uint64_t>(bitsOf(v.tex_coord.x)) << 32 | bitsOf(v.tex_coord.y));
        hash = mix(hash, packedColour(v.color));
    }
    // Indices are hashed relative to the piece's first vertex, so a piece hashes the same wherever
    // it lies in the vertex array.
    for (int i = step.firstIndex; i < step.indexEnd; ++i)
        hash = mix(hash, static_cast<std::uint32_t>(indices[static_cast<std::size_t>(i)] -
                                                    step.firstVertex));
    return hash;
}

// `a` is a step of this list and `b` one of `other`; each reads its own list's vertices and
// indices. The place needs no comparison, as it follows from the vertices and the screen size.
bool DrawList::same(const Step& a, const DrawList& other, const Step& b) const {
    if (a.kind != b.kind || a.from != b.from) return false;
    switch (a.kind) {
        case Kind::Fill:
            return a.colour == b.colour;
        case Kind::Copy:
            return a.x == b.x && a.y == b.y && a.drawn == b.drawn;
        case Kind::Piece:
            break;
    }
    if (a.vertexEnd - a.firstVertex != b.vertexEnd - b.firstVertex ||
        a.indexEnd - a.firstIndex != b.indexEnd - b.firstIndex)
        return false;
    for (int i = 0; i < a.vertexEnd - a.firstVertex; ++i)
        if (!sameVertex(vertices[static_cast<std::size_t>(a.firstVertex + i)],
                        other.vertices[static_cast<std::size_t>(b.firstVertex + i)]))
            return false;
    // Compared relative to the first vertex: 4, 5, 6 in a piece starting at vertex 4 equals 0, 1,
    // 2 in one starting at 0.
    for (int i = 0; i < a.indexEnd - a.firstIndex; ++i)
        if (indices[static_cast<std::size_t>(a.firstIndex + i)] - a.firstVertex !=
            other.indices[static_cast<std::size_t>(b.firstIndex + i)] - b.firstVertex)
            return false;
    return true;
}

// Built on first need and kept until begin(), so frames whose steps match one after another do not
// pay for hashing. Sorting by hash, then position, lets a search find the earliest equal step from
// a given position on.
void DrawList::index() const {
    if (indexed_) return;
    byHash_.clear();
    for (std::size_t i = 0; i < steps_.size(); ++i)
        byHash_.emplace_back(hashOf(steps_[i]), static_cast<std::uint32_t>(i));
    std::sort(byHash_.begin(), byHash_.end());
    indexed_ = true;
}

// False means the whole screen must be drawn; `out` may then already hold some rectangles, which
// do not describe the full change. On true the rectangles have been appended to what `out` held.
// The search writes to before.found_ and may build its index, so `before` must not be shared
// between threads meanwhile.
bool DrawList::changedSince(const DrawList& before, std::vector<PixelRect>& out) const {
    if (width_ != before.width_ || height_ != before.height_ || stamp_ != before.stamp_ ||
        !comparable_ || !before.comparable_ || steps_.empty() || before.steps_.empty())
        return false;
    // The first step covers the screen (a fill or the floors' copy): when it changed, all did.
    if (!same(steps_.front(), before, before.steps_.front())) return false;
    // The steps of this frame found among the earlier frame's, in the same order: each taken
    // from the earliest place after the last one found (most often the very next one). A step
    // found is drawn the same over the same pixels; every other, of either frame, may have
    // changed the pixels it lies on.
    before.found_.assign(before.steps_.size(), 0);
    // With A B C D before and A C X D now, A matches at 0, C is found at 2, X is new and adds its
    // place, and D matches at 3. B is left unfound and adds its place in the last loop.
    std::size_t next = 0;  // after the last one found
    for (const Step& step : steps_) {
        if (next < before.steps_.size() && same(step, before, before.steps_[next])) {
            before.found_[next++] = 1;
            continue;
        }
        before.index();
        const std::uint64_t hash = hashOf(step);
        // Starting at `next` keeps the matches in order: two overlapping steps that changed places
        // draw a different picture even though both are still there.
        auto at = std::lower_bound(before.byHash_.begin(), before.byHash_.end(),
                                   std::pair{hash, static_cast<std::uint32_t>(next)});
        bool found = false;
        for (; at != before.byHash_.end() && at->first == hash; ++at)
            if (same(step, before, before.steps_[at->second])) {
                before.found_[at->second] = 1;
                next = at->second + 1;
                found = true;
                break;
            }
        if (found) continue;
        if (step.place == PixelRect{0, 0, width_, height_}) return false;  // all of it
        out.push_back(step.place);
    }
    // Steps that went away, or were skipped to keep the order, may have left pixels that now show
    // something else.
    for (std::size_t i = 0; i < before.steps_.size(); ++i) {
        if (before.found_[i]) continue;
        if (before.steps_[i].place == PixelRect{0, 0, width_, height_}) return false;
        out.push_back(before.steps_[i].place);
    }
    return true;
}

// Steps before `first` are left out. The target itself is clipped, so a step reaching beyond
// `clip` changes nothing outside it.
void DrawList::draw(Rasteriser& raster, const PixelTarget& to, const PixelRect& clip,
                    std::size_t first) const {
    const PixelTarget within = to.clipped(clip.left, clip.top, clip.right, clip.bottom);
    for (std::size_t i = first; i < steps_.size(); ++i) {
        const Step& step = steps_[i];
        if (!step.place.overlaps(clip)) continue;
        switch (step.kind) {
            case Kind::Fill:
                raster.fill(within, step.colour);
                break;
            case Kind::Copy:
                raster.copy(within, *step.from, step.x, step.y);
                break;
            case Kind::Piece:
                // The whole vertex array is passed because the stored indices count from its
                // start, not from the piece's first vertex.
                raster.draw(within, step.from, vertices.data(), static_cast<int>(vertices.size()),
                            indices.data() + step.firstIndex, step.indexEnd - step.firstIndex);
                break;
        }
    }
}

// Exchanges buffers without copying them, so both lists keep their capacity. The sizes, stamp and
// index must move with the steps, or changedSince() would compare steps under the other list's
// state.
void DrawList::swap(DrawList& other) noexcept {
    vertices.swap(other.vertices);
    indices.swap(other.indices);
    steps_.swap(other.steps_);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(closedVertices_, other.closedVertices_);
    std::swap(closedIndices_, other.closedIndices_);
    std::swap(stamp_, other.stamp_);
    std::swap(comparable_, other.comparable_);
    byHash_.swap(other.byHash_);
    std::swap(indexed_, other.indexed_);
    found_.swap(other.found_);
}

}  // namespace engine
