/*
 * Checks that engine::radialProfile describes a picture by colour stops along its radius when its
 * colours depend on the distance from the centre, and returns nothing for the pictures it must
 * refuse. The pictures come from painted, which calls a Painter for each pixel, or from loaded,
 * which reads a file under the assets folder. For accepted pictures largestStray goes back over
 * the pixels and measures how far the profile is from them. The refused ones are the parameters of
 * a single test.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "engine/draw/RadialPicture.h"

using engine::Color;
using engine::ImageAsset;

namespace {

using Painter = std::function<Color(float x, float y)>;  // from the centre, in pixels

std::unique_ptr<ImageAsset> painted(int width, int height, const Painter& paint) {
    auto image = std::make_unique<ImageAsset>();
    image->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    image->width = width;
    image->height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Samples at the pixel's middle, which keeps the picture symmetric: at width 4 the
            // columns fall at -1.5, -0.5, 0.5 and 1.5.
            const Color c = paint(static_cast<float>(x) + 0.5f - 0.5f * width,
                                  static_cast<float>(y) + 0.5f - 0.5f * height);
            // Channels must lie in 0 to 1. 0.5 becomes 128, but 1.01 would round to 258 and wrap
            // to 2.
            const auto level = [](float v) { return static_cast<Uint8>(std::lround(v * 255.0f)); };
            SDL_Rect pixel{x, y, 1, 1};
            // A fill stores the pixel as given, without blending, so the painted alpha survives.
            SDL_FillRect(image->surface, &pixel,
                         SDL_MapRGBA(image->surface->format, level(c.r), level(c.g), level(c.b),
                                     level(c.a)));
        }
    return image;
}

std::unique_ptr<ImageAsset> loaded(const std::string& path) {
    auto image = std::make_unique<ImageAsset>();
    image->surface = IMG_Load((std::string(TARVOLIN_ASSETS_DIR) + "/" + path).c_str());
    // A failed load leaves the surface null, and callers must check it before they use the
    // picture.
    if (image->surface) {
        image->width = image->surface->w;
        image->height = image->surface->h;
    }
    return image;
}

/// The largest difference, over every pixel and premultiplied channel, between a picture and the
/// colour its profile gives at the pixel's distance from the centre.
float largestStray(const ImageAsset& image, const engine::RadialProfile& profile) {
    float most = 0.0f;
    // Half the width serves both axes, so the picture has to be square.
    const float half = 0.5f * static_cast<float>(image.width);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            Uint32 pixel = 0;
            // Rows are found by pitch, since they may be padded, and four bytes are read for each
            // pixel, so the surface must be a 32-bit one.
            std::memcpy(
                &pixel,
                static_cast<const Uint8*>(image.surface->pixels) + y * image.surface->pitch + x * 4,
                4);
            Uint8 r, g, b, a;
            SDL_GetRGBA(pixel, image.surface->format, &r, &g, &b, &a);
            // Radius 1 is the middle of an edge. Corners lie further out, at about 1.39 in a 64 by
            // 64 picture, so the profile is asked beyond 1 too.
            const float radius = std::hypot(static_cast<float>(x) + 0.5f - half,
                                            static_cast<float>(y) + 0.5f - half) /
                                 half;
            const Color c = profile.at(radius);
            // Weighting by alpha keeps colour that cannot be seen out of the result: a clear pixel
            // counts as 0 in each channel, whatever its red, green and blue.
            const float alpha = a / 255.0f;
            for (const auto& [seen, expected] :
                 {std::pair{r / 255.0f * alpha, c.r * c.a},
                  std::pair{g / 255.0f * alpha, c.g * c.a},
                  std::pair{b / 255.0f * alpha, c.b * c.a}, std::pair{alpha, c.a}})
                most = std::max(most, std::fabs(seen - expected));
        }
    return most;
}

TEST(RadialPictureTest, ShippedViewDiscsAreRadialAndTheirProfilesRedrawThem) {
    for (const char* path : {"sprites/view/view_cone.png", "sprites/view/view_cone_enemy.png"}) {
        SCOPED_TRACE(path);
        const auto image = loaded(path);
        ASSERT_NE(image->surface, nullptr);
        const auto profile = engine::radialProfile(*image);
        ASSERT_TRUE(profile);
        EXPECT_LT(profile->stops.size(), 24u) << "a handful of stops, not one per pixel";
        EXPECT_EQ(profile->stops.front().radius, 0.0f);
        EXPECT_LE(profile->outer(), 1.0f);
        // At most a stray of just under six steps of an 8-bit channel.
        EXPECT_LT(largestStray(*image, *profile), 6.0f / 255.0f);
    }
}

TEST(RadialPictureTest, ItsBendsBecomeStops) {
    // Red at the centre turning blue toward 0.8 of the radius; opaque to half of it, then fading
    // out by 0.8.
    const auto image = painted(64, 64, [](float x, float y) {
        const float r = std::hypot(x, y) / 32.0f;
        const float blue = std::min(r / 0.8f, 1.0f);
        const float alpha = r < 0.5f ? 1.0f : std::max(0.0f, (0.8f - r) / 0.3f);
        return Color{1 - blue, 0, blue, alpha};
    });
    const auto profile = engine::radialProfile(*image);
    ASSERT_TRUE(profile);
    EXPECT_NEAR(profile->at(0.25f).r, 1 - 0.25f / 0.8f, 0.02f);
    EXPECT_NEAR(profile->at(0.25f).b, 0.25f / 0.8f, 0.02f);
    EXPECT_NEAR(profile->at(0.25f).a, 1.0f, 0.02f);
    // Halfway down the fade: (0.8 - 0.65) / 0.3 = 0.5.
    EXPECT_NEAR(profile->at(0.65f).a, 0.5f, 0.02f);
    // The outer radius is where alpha reaches zero; the tolerance is about one pixel of the 32 in
    // the radius.
    EXPECT_NEAR(profile->outer(), 0.8f, 0.03f);
    // Past the outer radius alpha must be exactly zero, not merely close to it.
    EXPECT_EQ(profile->at(0.95f).a, 0.0f);
    EXPECT_LT(largestStray(*image, *profile), 5.0f / 255.0f);
}

// The name becomes the test's suffix, so it may hold only letters and digits and must differ from
// case to case.
struct NotRadialCase {
    const char* name;
    int width, height;
    Painter paint;
};

class NotRadialTest : public ::testing::TestWithParam<NotRadialCase> {};

TEST_P(NotRadialTest, HasNoProfile) {
    const NotRadialCase& c = GetParam();
    const auto image = painted(c.width, c.height, c.paint);
    EXPECT_FALSE(engine::radialProfile(*image));
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, NotRadialTest,
    ::testing::Values(
        NotRadialCase{"OffCentreDot", 32, 32,
                      [](float x, float y) {
                          // The dot sits 6 pixels right of the centre, so pixels at the same
                          // distance differ.
                          return std::hypot(x - 6, y) < 4 ? Color{1, 1, 1, 1} : Color{0, 0, 0, 0};
                      }},
        NotRadialCase{"OpaqueSquare", 32, 32,
                      [](float, float) {
                          // The colour is the same at each distance, but the corners, up to about
                          // 1.37 half-widths out, are opaque as well.
                          return Color{1, 1, 1, 1};
                      }},
        NotRadialCase{"NotSquare", 48, 32,
                      [](float x, float y) {
                          // The disc itself is round and centred; the picture's 48 by 32 shape is
                          // what sets this case apart.
                          return std::hypot(x, y) < 10 ? Color{1, 1, 1, 1} : Color{0, 0, 0, 0};
                      }},
        NotRadialCase{"SharpRingInside", 32, 32,
                      [](float x, float y) {
                          const float r = std::hypot(x, y);
                          if (r >= 14) return Color{0, 0, 0, 0};
                          // Red jumps to half-clear blue at 7 pixels with no ramp between, unlike
                          // the gradual bends that are accepted above.
                          return r < 7 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 0.5f};
                      }},
        NotRadialCase{"HalvesOfTwoColours", 32, 32,
                      [](float x, float y) {
                          if (std::hypot(x, y) >= 12) return Color{0, 0, 0, 0};
                          // Alpha is the same all through the disc, so only the colours tell its
                          // two sides apart.
                          return x < 0 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1};
                      }},
        NotRadialCase{"Clear", 32, 32,
                      [](float, float) {
                          return Color{0, 0, 0, 0};
                      }},
        NotRadialCase{"TooSmall", 4, 4,
                      [](float, float) {
                          return Color{1, 1, 1, 1};
                      }}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
