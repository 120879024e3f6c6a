#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/draw/Rasteriser.h"

namespace {

using engine::PixelImage;
using engine::pixelOf;
using engine::PixelTarget;
using engine::Rasteriser;

constexpr SDL_Color kWhite{255, 255, 255, 255};

/// A picture of the given pixels, rows top first.
PixelImage picture(int width, int height, std::vector<std::uint32_t> pixels) {
    PixelImage image(width, height);
    image.pixels = std::move(pixels);
    return image;
}

SDL_Vertex vertex(float x, float y, float u = 0, float v = 0, SDL_Color colour = kWhite) {
    return {{x, y}, colour, {u, v}};
}

/// A quad of four corners drawn as two triangles through its first corner.
void drawQuad(Rasteriser& raster, PixelImage& into, const PixelImage* source,
              const SDL_Vertex (&corners)[4]) {
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    raster.draw(PixelTarget::of(into), source, corners, 4, indices, 6);
}

constexpr std::uint32_t kRed = pixelOf(255, 0, 0, 255);
constexpr std::uint32_t kGreen = pixelOf(0, 255, 0, 255);
constexpr std::uint32_t kBlue = pixelOf(0, 0, 255, 255);
constexpr std::uint32_t kGrey = pixelOf(90, 90, 90, 255);
constexpr std::uint32_t kYellow = pixelOf(255, 255, 0, 255);
constexpr std::uint32_t kCyan = pixelOf(0, 255, 255, 255);

/// An upright picture at its own size lands texel for texel, whatever order its triangles'
/// corners come in, and opaque pixels are copied, not blended.
TEST(RasteriserTest, UprightPictureAtItsOwnSizeIsCopiedTexelForTexel) {
    const PixelImage source = picture(3, 2, {kRed, kGreen, kBlue, kYellow, kCyan, kGrey});
    for (const auto& order :
         {std::vector<int>{0, 1, 2, 0, 2, 3}, std::vector<int>{2, 3, 0, 1, 2, 0},
          std::vector<int>{3, 1, 0, 3, 2, 1}}) {
        PixelImage into(5, 4, pixelOf(0, 0, 0, 255));
        const SDL_Vertex corners[4] = {vertex(1, 1, 0, 0), vertex(4, 1, 1, 0), vertex(4, 3, 1, 1),
                                       vertex(1, 3, 0, 1)};
        Rasteriser raster;
        raster.draw(PixelTarget::of(into), &source, corners, 4, order.data(), 6);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(into.row(1 + y)[1 + x], source.row(y)[x]) << x << ", " << y;
        EXPECT_EQ(into.row(0)[0], pixelOf(0, 0, 0, 255));
        EXPECT_EQ(into.row(3)[4], pixelOf(0, 0, 0, 255));
        EXPECT_EQ(raster.counts().copied, 6);
        EXPECT_EQ(raster.counts().blended, 0);
    }
}

/// Each channel is the source's times its alpha and the colour's times the rest, rounded; the
/// vertices' colour tints the texel first.
TEST(RasteriserTest, PixelsBlendOverWhatIsThereByTheirAlpha) {
    const struct {
        const char* name;
        std::uint32_t texel;
        SDL_Color tint;
        std::uint32_t under, expected;
    } cases[] = {
        {"half red over blue", pixelOf(255, 0, 0, 128), kWhite, kBlue, pixelOf(128, 0, 127, 255)},
        {"clear leaves it", pixelOf(255, 255, 255, 0), kWhite, kGrey, kGrey},
        {"opaque replaces it", kRed, kWhite, kBlue, kRed},
        {"tinted",
         pixelOf(255, 255, 255, 255),
         {255, 128, 0, 255},
         kBlue,
         pixelOf(255, 128, 0, 255)},
        {"tinted half clear",
         pixelOf(255, 255, 255, 255),
         {0, 255, 0, 51},
         kGrey,
         pixelOf(72, 123, 72, 255)},
        {"over a clear picture", pixelOf(200, 100, 0, 128), kWhite, pixelOf(0, 0, 0, 0),
         pixelOf(100, 50, 0, 128)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelImage source = picture(1, 1, {c.texel});
        PixelImage into(4, 3, c.under);
        const SDL_Vertex corners[4] = {vertex(0, 0, 0, 0, c.tint), vertex(4, 0, 1, 0, c.tint),
                                       vertex(4, 3, 1, 1, c.tint), vertex(0, 3, 0, 1, c.tint)};
        Rasteriser raster;
        drawQuad(raster, into, &source, corners);
        for (const std::uint32_t p : into.pixels) EXPECT_EQ(p, c.expected) << std::hex << p;
    }
}

/// Triangles that share edges, a turned quad and a fan round a point, cover their pixels once:
/// a translucent colour shows the same everywhere it is drawn, never doubled on a seam.
TEST(RasteriserTest, TrianglesSharingEdgesDrawEachPixelOnce) {
    const SDL_Color glass{255, 255, 255, 100};
    const std::uint32_t background = pixelOf(0, 0, 0, 255);
    const std::uint32_t once = pixelOf(100, 100, 100, 255);
    // A quad turned by 30 degrees about (20, 20).
    std::vector<SDL_Vertex> vertices;
    for (int k = 0; k < 4; ++k) {
        const double angle = (30.0 + 90.0 * k) * M_PI / 180.0;
        vertices.push_back(vertex(static_cast<float>(20 + 14 * std::cos(angle)),
                                  static_cast<float>(20 + 14 * std::sin(angle)), 0, 0, glass));
    }
    std::vector<int> indices = {0, 1, 2, 0, 2, 3};
    // A fan of twelve triangles round (60, 20), its rim not on whole pixels.
    const int centre = static_cast<int>(vertices.size());
    vertices.push_back(vertex(60.3f, 20.7f, 0, 0, glass));
    for (int k = 0; k <= 12; ++k) {
        const double angle = k * 30.0 * M_PI / 180.0;
        vertices.push_back(vertex(static_cast<float>(60.3 + 15.5 * std::cos(angle)),
                                  static_cast<float>(20.7 + 15.5 * std::sin(angle)), 0, 0, glass));
        if (k > 0) indices.insert(indices.end(), {centre, centre + k, centre + k + 1});
    }
    PixelImage into(80, 40, background);
    Rasteriser raster;
    raster.draw(PixelTarget::of(into), nullptr, vertices.data(), static_cast<int>(vertices.size()),
                indices.data(), static_cast<int>(indices.size()));
    long drawn = 0;
    for (const std::uint32_t p : into.pixels) {
        if (p == background) continue;
        ++drawn;
        ASSERT_EQ(p, once) << std::hex << p;
    }
    EXPECT_EQ(drawn, raster.counts().blended);
    // Near the areas drawn: the quad 2 x 14 x 14, the fan a little under pi x 15.5 squared.
    EXPECT_NEAR(static_cast<double>(drawn), 392 + 12 * 0.5 * 15.5 * 15.5 * std::sin(M_PI / 6), 40);
}

/// Pictures turned, mirrored or scaled show their texels where those land.
TEST(RasteriserTest, PictureShowsTurnedMirroredAndScaled) {
    const PixelImage source = picture(2, 2, {kRed, kGreen, kBlue, kYellow});
    const struct {
        const char* name;
        float uv[4][2];             // at the corners top left, top right, bottom right, bottom left
        std::uint32_t expected[4];  // the quarters top left, top right, bottom right, bottom left
    } cases[] = {
        {"upright, twice its size",
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
         {kRed, kGreen, kYellow, kBlue}},
        {"a quarter turn", {{0, 1}, {0, 0}, {1, 0}, {1, 1}}, {kBlue, kRed, kGreen, kYellow}},
        {"mirrored left to right",
         {{1, 0}, {0, 0}, {0, 1}, {1, 1}},
         {kGreen, kRed, kBlue, kYellow}},
        {"upside down", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {kBlue, kYellow, kGreen, kRed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PixelImage into(4, 4);
        const float at[4][2] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
        SDL_Vertex corners[4];
        for (int k = 0; k < 4; ++k) corners[k] = vertex(at[k][0], at[k][1], c.uv[k][0], c.uv[k][1]);
        Rasteriser raster;
        drawQuad(raster, into, &source, corners);
        const int quarters[4][2] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
        for (int q = 0; q < 4; ++q)
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x)
                    EXPECT_EQ(into.row(quarters[q][1] + y)[quarters[q][0] + x], c.expected[q])
                        << "quarter " << q;
    }
}

/// Colours that differ from corner to corner blend across the triangle.
TEST(RasteriserTest, CornerColoursBlendAcrossTheTriangle) {
    PixelImage into(40, 2, pixelOf(0, 0, 0, 255));
    const SDL_Color red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    const SDL_Vertex corners[4] = {vertex(0, 0, 0, 0, red), vertex(40, 0, 0, 0, blue),
                                   vertex(40, 2, 0, 0, blue), vertex(0, 2, 0, 0, red)};
    Rasteriser raster;
    drawQuad(raster, into, nullptr, corners);
    const auto red_of = [](std::uint32_t p) { return static_cast<int>(p & 255); };
    const auto blue_of = [](std::uint32_t p) { return static_cast<int>((p >> 16) & 255); };
    EXPECT_GT(red_of(into.row(0)[0]), 240);
    EXPECT_GT(blue_of(into.row(1)[39]), 240);
    EXPECT_NEAR(red_of(into.row(0)[20]), 125, 8);
    EXPECT_NEAR(blue_of(into.row(0)[20]), 130, 8);
}

/// Geometry far outside the target, not on finite points or pointing past its vertices draws
/// what it can within the target and nothing beyond it.
TEST(RasteriserTest, HostileGeometryStaysWithinTheTarget) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* name;
        SDL_Vertex corners[4];
        std::vector<int> indices;
        long drawn;  // pixels of the 6 x 5 target
        bool textured = false;
    } cases[] = {
        {"enormous, covering it all",
         {vertex(-1e8f, -1e8f), vertex(1e8f, -1e8f), vertex(1e8f, 1e8f), vertex(-1e8f, 1e8f)},
         {0, 1, 2, 0, 2, 3},
         30},
        {"huge triangle across it",
         {vertex(-3e6f, -2e6f), vertex(4e6f, 3.0f), vertex(-3e6f, 2e6f), vertex(0, 0)},
         {0, 1, 2},
         30},
        {"not a number",
         {vertex(nan, 0), vertex(6, 0), vertex(6, 5), vertex(0, 5)},
         {0, 1, 2, 1, 2, 3},
         15},
        {"infinitely far",
         {vertex(0, 0), vertex(inf, 0), vertex(6, inf), vertex(0, 5)},
         {0, 1, 2, 0, 2, 3},
         0},
        {"indices past the vertices",
         {vertex(0, 0), vertex(6, 0), vertex(6, 5), vertex(0, 5)},
         {0, 1, 7, 0, 2, 3, -1, 2, 3, 0, 1},
         15},
        {"no area", {vertex(0, 0), vertex(3, 3), vertex(6, 6), vertex(0, 5)}, {0, 1, 2}, 0},
        {"texture coordinates not numbers or far off",
         {vertex(0, 0, nan, 0), vertex(6, 0, 1e30f, nan), vertex(6, 5, -inf, 1),
          vertex(0, 5, 0, inf)},
         {0, 1, 2, 0, 2, 3},
         30,
         true},
        {"upright, texture coordinates far off",
         {vertex(0, 0, -1e30f, 0), vertex(6, 0, 1e30f, 0), vertex(6, 5, 1e30f, nan),
          vertex(0, 5, -1e30f, nan)},
         {0, 1, 2, 0, 2, 3},
         30,
         true},
    };
    const PixelImage source = picture(1, 1, {kRed});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The target is a window into a larger picture: nothing may land in its margin.
        PixelImage around(10, 9, pixelOf(0, 0, 0, 255));
        PixelTarget target{around.row(2) + 2, 6, 5, around.width};
        Rasteriser raster;
        raster.draw(target, c.textured ? &source : nullptr, c.corners, 4, c.indices.data(),
                    static_cast<int>(c.indices.size()));
        long inside = 0;
        for (int y = 0; y < around.height; ++y)
            for (int x = 0; x < around.width; ++x) {
                const bool mine = x >= 2 && x < 8 && y >= 2 && y < 7;
                const bool drawn = around.row(y)[x] != pixelOf(0, 0, 0, 255);
                EXPECT_TRUE(mine || !drawn) << "drawn outside at " << x << ", " << y;
                inside += mine && drawn;
            }
        EXPECT_EQ(inside, c.drawn);
    }
}

/// The floors' copy takes a window of a larger picture, and refuses one that it does not cover.
TEST(RasteriserTest, CopyTakesAWindowOfALargerPicture) {
    PixelImage large(6, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            large.row(y)[x] =
                pixelOf(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255);
    PixelImage screen(3, 2);
    Rasteriser raster;
    ASSERT_TRUE(raster.copy(PixelTarget::of(screen), large, 2, 3));
    EXPECT_EQ(screen.row(0)[0], pixelOf(2, 3, 0, 255));
    EXPECT_EQ(screen.row(1)[2], pixelOf(4, 4, 0, 255));
    EXPECT_FALSE(raster.copy(PixelTarget::of(screen), large, 4, 0));
    EXPECT_FALSE(raster.copy(PixelTarget::of(screen), large, 0, 4));
    EXPECT_FALSE(raster.copy(PixelTarget::of(screen), large, -1, 0));
}

/// A picture of see-through and opaque texels in no pattern, so that a texel taken from the
/// wrong place shows.
PixelImage noise(int width, int height) {
    PixelImage image(width, height);
    std::uint32_t state = 12345;
    for (std::uint32_t& p : image.pixels) {
        state = state * 1664525u + 1013904223u;
        p = (state >> 8) | ((state & 0x80u) ? 0xff000000u : 0x60000000u);
    }
    return image;
}

/// Drawn within a clip, every pixel inside it is what drawing without the clip writes there, and
/// every pixel outside it is left as it was: turned, scaled and mirrored pictures, corner colours
/// and flat colour, over rows longer than the rasteriser draws at once, cut anywhere.
TEST(RasteriserTest, DrawingWithinAClipWritesThereExactlyWhatDrawingWholeWrites) {
    constexpr int kWide = 600, kTall = 40;
    const PixelImage source = noise(37, 23);
    const SDL_Color tint{200, 160, 255, 230};
    const std::vector<SDL_Vertex> vertices = {
        // a picture turned and stretched across the target
        vertex(-3.3f, 4.2f, 0, 0), vertex(590.7f, -1.1f, 1, 0), vertex(596.2f, 35.6f, 1, 1),
        vertex(2.1f, 39.4f, 0, 1),
        // corner colours
        vertex(40.5f, 2.5f, 0.2f, 0.1f, {255, 0, 0, 255}),
        vertex(560.2f, 20.7f, 0.9f, 0.5f, {0, 255, 0, 120}),
        vertex(90.1f, 38.8f, 0.4f, 0.9f, {0, 0, 255, 200}),
        // upright at a size not its own, tinted
        vertex(5, 3, 0, 0, tint), vertex(525, 3, 1, 0, tint), vertex(525, 30, 1, 1, tint),
        vertex(5, 30, 0, 1, tint),
        // upright at its own size, mirrored
        vertex(300, 8, 1, 0), vertex(337, 8, 0, 0), vertex(337, 31, 0, 1), vertex(300, 31, 1, 1)};
    const std::vector<int> indices = {0, 1, 2, 0,  2,  3,  4,  5,  6,  7, 8,
                                      9, 7, 9, 10, 11, 12, 13, 11, 13, 14};
    const std::vector<int> flatIndices = {7, 8, 9, 7, 9, 10};
    const auto drawAll = [&](const PixelTarget& to) {
        Rasteriser raster;
        raster.draw(to, &source, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                    static_cast<int>(indices.size()));
        raster.draw(to, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                    flatIndices.data(), static_cast<int>(flatIndices.size()));
    };
    const PixelImage before = noise(kWide, kTall);
    PixelImage whole = before;
    drawAll(PixelTarget::of(whole));
    const struct {
        int left, top, right, bottom;
    } clips[] = {{0, 0, kWide, kTall}, {3, 5, 17, 30},      {250, 0, 270, kTall},
                 {255, 7, 257, 9},     {300, 10, 599, 11},  {511, 0, 513, kTall},
                 {-5, -5, 20, 50},     {590, 30, 700, 90},  {10, 10, 10, 20},
                 {100, 12, 101, 13},   {310, 0, 320, kTall}};
    for (const auto& c : clips) {
        SCOPED_TRACE(testing::Message()
                     << "clip " << c.left << "," << c.top << " to " << c.right << "," << c.bottom);
        PixelImage clipped = before;
        drawAll(PixelTarget::of(clipped).clipped(c.left, c.top, c.right, c.bottom));
        int wrong = 0;
        for (int y = 0; y < kTall; ++y)
            for (int x = 0; x < kWide; ++x) {
                const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
                wrong += clipped.row(y)[x] == (inside ? whole : before).row(y)[x] ? 0 : 1;
            }
        EXPECT_EQ(wrong, 0);
    }
}

/// A fill and a copy within a clip touch nothing beside it.
TEST(RasteriserTest, FillAndCopyWithinAClipStayInIt) {
    PixelImage large(8, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            large.row(y)[x] =
                pixelOf(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 9, 255);
    PixelImage screen(4, 3, kGrey);
    Rasteriser raster;
    const PixelTarget clip = PixelTarget::of(screen).clipped(1, 1, 3, 9);
    ASSERT_TRUE(raster.copy(clip, large, 2, 3));
    EXPECT_EQ(screen.row(0)[1], kGrey);
    EXPECT_EQ(screen.row(1)[0], kGrey);
    EXPECT_EQ(screen.row(1)[1], pixelOf(3, 4, 9, 255));
    EXPECT_EQ(screen.row(2)[2], pixelOf(4, 5, 9, 255));
    EXPECT_EQ(screen.row(2)[3], kGrey);
    raster.fill(clip, kCyan);
    EXPECT_EQ(screen.row(2)[2], kCyan);
    EXPECT_EQ(screen.row(2)[3], kGrey);
    EXPECT_EQ(screen.row(0)[2], kGrey);
}

}  // namespace
