#include "DrawingFixture.h"

#include "engine/draw/TextureCache.h"

using namespace testing_support;
using Sampling = engine::TextureCache::Sampling;

namespace {

/// A picture drawn pixel for pixel and the same picture drawn scaled are sampled each their own
/// way, so that using one does not change how the other looks.
TEST(TextureCacheTest, EachSamplingOfAPictureHasATextureOfItsOwn) {
    Canvas canvas(8, 8);
    engine::TextureCache cache(canvas.renderer(), "", nullptr);
    const engine::Sprite picture = solidSprite(kRed, kBlue, 4, 4, 4.0f);
    SDL_Texture* nearest = cache.image(picture->image, Sampling::Nearest);
    SDL_Texture* linear = cache.image(picture->image, Sampling::Linear);
    ASSERT_NE(nearest, nullptr);
    ASSERT_NE(linear, nullptr);
    EXPECT_NE(nearest, linear);
    EXPECT_EQ(cache.image(picture->image, Sampling::Nearest), nearest);
    SDL_ScaleMode mode{};
    SDL_GetTextureScaleMode(nearest, &mode);
    EXPECT_EQ(mode, SDL_ScaleModeNearest);
    SDL_GetTextureScaleMode(linear, &mode);
    EXPECT_EQ(mode, SDL_ScaleModeLinear);
}

/// A copy at the size a picture is drawn is made once, tinted, kept while drawn every frame and
/// let go when not; one larger than any screen is not made.
TEST(TextureCacheTest, CopyAtADrawnSizeLastsWhileItIsDrawn) {
    Canvas canvas(16, 8);
    engine::TextureCache cache(canvas.renderer(), "", nullptr);
    const engine::Sprite picture = solidSprite(kRed, kBlue, 4, 4, 4.0f);
    const SDL_Color white{255, 255, 255, 255}, green{0, 255, 0, 255};
    EXPECT_EQ(cache.existingCopy(picture->image, 16, 8, white), nullptr);
    SDL_Texture* copy = cache.copyAtSize(picture->image, 16, 8, white);
    ASSERT_NE(copy, nullptr);
    int width = 0, height = 0;
    SDL_QueryTexture(copy, nullptr, nullptr, &width, &height);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 8);
    EXPECT_NE(cache.copyAtSize(picture->image, 16, 8, green), copy) << "each tint its own";

    // Drawn pixel for pixel, the copy shows the picture scaled: red on the left, blue right.
    SDL_RenderCopy(canvas.renderer(), copy, nullptr, nullptr);
    EXPECT_EQ(canvas.at(2, 4), kRed);
    EXPECT_EQ(canvas.at(13, 4), kBlue);

    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(cache.existingCopy(picture->image, 16, 8, white), copy);
        cache.endFrame();
    }
    cache.endFrame();
    cache.endFrame();
    EXPECT_EQ(cache.existingCopy(picture->image, 16, 8, white), nullptr);
    EXPECT_EQ(cache.copyAtSize(picture->image, engine::TextureCache::kLargestCopy + 1, 8, white),
              nullptr);
}

/// Two tints that differ in one channel only are two copies, whichever the channel.
TEST(TextureCacheTest, ATintDifferingInOneChannelHasACopyOfItsOwn) {
    Canvas canvas(16, 8);
    engine::TextureCache cache(canvas.renderer(), "", nullptr);
    const engine::Sprite picture = solidSprite(kRed, kBlue, 4, 4, 4.0f);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Texture* plain = cache.copyAtSize(picture->image, 16, 8, white);
    ASSERT_NE(plain, nullptr);
    const struct {
        const char* channel;
        SDL_Color tint;
    } cases[] = {{"red", {254, 255, 255, 255}},
                 {"green", {255, 254, 255, 255}},
                 {"blue", {255, 255, 254, 255}},
                 {"alpha", {255, 255, 255, 254}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        EXPECT_EQ(cache.existingCopy(picture->image, 16, 8, c.tint), nullptr);
        SDL_Texture* tinted = cache.copyAtSize(picture->image, 16, 8, c.tint);
        ASSERT_NE(tinted, nullptr);
        EXPECT_NE(tinted, plain);
        EXPECT_EQ(cache.existingCopy(picture->image, 16, 8, c.tint), tinted);
    }
    EXPECT_EQ(cache.existingCopy(picture->image, 16, 8, white), plain);
}

}  // namespace
