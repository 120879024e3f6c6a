#include <SDL.h>

#include <vector>

#include "DrawingFixture.h"
#include "engine/draw/Atlas.h"

using namespace testing_support;

namespace {

SDL_Surface* filled(int width, int height, Rgb c) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGBA(surface->format, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g),
                             static_cast<Uint8>(c.b), 255));
    return surface;
}

/// Pieces of different sizes lie apart from each other, each with a border of its own edge
/// pixels, so that a filtered sample just outside a piece takes its own colour.
TEST(AtlasTest, PiecesLieApartWithABorderOfTheirOwnEdges) {
    engine::Atlas atlas(nullptr, 32);
    const struct {
        int width, height;
        Rgb colour;
    } cases[] = {{5, 3, kRed}, {2, 7, kGreen}, {6, 6, kBlue}, {1, 1, {255, 255, 255}}};
    std::vector<engine::AtlasPlace> places;
    for (const auto& c : cases) {
        SDL_Surface* pixels = filled(c.width, c.height, c.colour);
        engine::AtlasPlace place;
        ASSERT_TRUE(atlas.place(pixels, place));
        SDL_FreeSurface(pixels);
        EXPECT_EQ(place.width, c.width);
        EXPECT_EQ(place.height, c.height);
        places.push_back(place);
    }
    EXPECT_EQ(atlas.pageCount(), 1);
    for (std::size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(i);
        const engine::AtlasPlace& p = places[i];
        for (int y = -1; y <= p.height; ++y)
            for (int x = -1; x <= p.width; ++x) EXPECT_EQ(pieceTexel(p, x, y), cases[i].colour);
        for (std::size_t j = 0; j < i; ++j) {
            const engine::AtlasPlace& q = places[j];
            const bool apart = p.x + p.width + 1 <= q.x - 1 || q.x + q.width + 1 <= p.x - 1 ||
                               p.y + p.height + 1 <= q.y - 1 || q.y + q.height + 1 <= p.y - 1;
            EXPECT_TRUE(apart) << "piece " << i << " overlaps piece " << j;
        }
    }
}

/// A piece that fills no page is refused; a full atlas adds pages up to its most, then empties
/// them all, says so first and counts a new generation.
TEST(AtlasTest, TooLargeIsRefusedAndAFullAtlasIsEmptied) {
    engine::Atlas atlas(nullptr, 16, 2);
    int sent = 0;
    atlas.setBeforeReuse([&] { ++sent; });
    SDL_Surface* large = filled(15, 2, kRed);  // with its border, wider than the page
    engine::AtlasPlace place;
    EXPECT_FALSE(atlas.place(large, place));
    SDL_FreeSurface(large);
    EXPECT_EQ(atlas.pageCount(), 0);

    SDL_Surface* piece = filled(12, 12, kGreen);  // one to a page
    ASSERT_TRUE(atlas.place(piece, place));
    ASSERT_TRUE(atlas.place(piece, place));
    EXPECT_EQ(atlas.pageCount(), 2);
    EXPECT_EQ(atlas.generation(), 0u);
    EXPECT_EQ(sent, 0);
    ASSERT_TRUE(atlas.place(piece, place));
    SDL_FreeSurface(piece);
    EXPECT_EQ(atlas.pageCount(), 2);
    EXPECT_EQ(atlas.generation(), 1u);
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(place.x, 1);
    EXPECT_EQ(place.y, 1);
}

/// A piece that takes most of a page still goes on a page holding a small one, if there is room.
TEST(AtlasTest, LargePieceFillsTheRoomLeftOnAPage) {
    engine::Atlas atlas(nullptr, 16, 2);
    SDL_Surface* small = filled(2, 2, kRed);
    SDL_Surface* large = filled(12, 10, kBlue);  // 14 x 12 with its border, below the small one
    engine::AtlasPlace first, second;
    EXPECT_TRUE(atlas.place(small, first));
    EXPECT_TRUE(atlas.place(large, second));
    SDL_FreeSurface(small);
    SDL_FreeSurface(large);
    EXPECT_EQ(atlas.pageCount(), 1);
    EXPECT_EQ(second.texture, first.texture);
    EXPECT_EQ(atlas.generation(), 0u);
}

}  // namespace
