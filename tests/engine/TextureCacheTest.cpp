#include "DrawingFixture.h"

#include "engine/draw/TextureCache.h"

using namespace testing_support;

namespace {

/// Pictures, their copies at a drawn size and flat colour all come from one texture, so that
/// they can be drawn in one batch; a copy shows the picture scaled and is made once.
TEST(TextureCacheTest, PicturesCopiesAndFlatColourShareOneTexture) {
    engine::TextureCache cache("", nullptr);
    const engine::Sprite picture = solidSprite(kRed, kBlue, 4, 4, 4.0f);
    const engine::Sprite other = solidSprite(kGreen, 2, 2, 4.0f);
    const engine::AtlasPlace* copy = cache.copyAtSize(picture->image, 16, 8);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->width, 16);
    EXPECT_EQ(copy->height, 8);
    const engine::AtlasPlace* own = cache.picture(picture->image);
    const engine::AtlasPlace* second = cache.picture(other->image);
    const engine::AtlasPlace* white = cache.white();
    ASSERT_NE(own, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(own->texture, copy->texture);
    EXPECT_EQ(second->texture, copy->texture);
    EXPECT_EQ(white->texture, copy->texture);
    EXPECT_EQ(cache.atlas().pageCount(), 1);

    EXPECT_EQ(pieceTexel(*copy, 2, 3), kRed);
    EXPECT_EQ(pieceTexel(*copy, 13, 3), kBlue);
    const engine::AtlasPlace again = *copy;
    const engine::AtlasPlace* repeated = cache.copyAtSize(picture->image, 16, 8);
    ASSERT_NE(repeated, nullptr);
    EXPECT_EQ(repeated->x, again.x) << "made once";
    EXPECT_EQ(repeated->y, again.y);
    EXPECT_EQ(cache.copyAtSize(picture->image, engine::TextureCache::kLargestCopy + 1, 8), nullptr);
}

/// A picture larger than the atlas's pages is drawn from a picture of its own.
TEST(TextureCacheTest, PictureLargerThanTheAtlasHasAPictureOfItsOwn) {
    engine::TextureCache cache("", nullptr, 32);
    const engine::Sprite wide = solidSprite(kRed, kBlue, 40, 4, 4.0f);
    const engine::AtlasPlace* small = cache.white();
    const engine::AtlasPlace* piece = cache.picture(wide->image);
    ASSERT_NE(piece, nullptr);
    ASSERT_NE(small, nullptr);
    EXPECT_NE(piece->texture, small->texture);
    EXPECT_EQ(piece->width, 40);
    EXPECT_EQ(pieceTexel(*piece, 5, 1), kRed);
    EXPECT_EQ(pieceTexel(*piece, 35, 1), kBlue);
    EXPECT_EQ(cache.copyAtSize(wide->image, 64, 8), nullptr) << "no copy larger than the atlas";
}

/// When the atlas is full it is emptied, what was waiting to be drawn is sent first, and the
/// pictures drawn next are placed anew with their own pixels.
TEST(TextureCacheTest, FullAtlasIsEmptiedAndPicturesArePlacedAnew) {
    engine::TextureCache cache("", nullptr, 16);
    int sent = 0;
    cache.setBeforeReuse([&] { ++sent; });
    const engine::Sprite picture = solidSprite(kRed, kBlue, 4, 4, 4.0f);
    ASSERT_NE(cache.picture(picture->image), nullptr);
    const std::uint64_t before = cache.atlas().generation();
    // Copies at growing sizes until the pages are full.
    for (int side = 5; side <= 12 && cache.atlas().generation() == before; ++side)
        ASSERT_NE(cache.copyAtSize(picture->image, side, side), nullptr);
    ASSERT_NE(cache.atlas().generation(), before) << "the atlas never filled";
    EXPECT_GE(sent, 1);
    const engine::AtlasPlace* placed = cache.picture(picture->image);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(pieceTexel(*placed, 0, 0), kRed);
    EXPECT_EQ(pieceTexel(*placed, 3, 3), kBlue);
}

}  // namespace
