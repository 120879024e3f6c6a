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

}  // namespace
