/*
 * Checks that an enemy's calm, searching and engaging looks can be told apart, also under the
 * colour visions listed in kVisions. The palette tests take colours from Patrol's
 * Enemy_Sight_Area, or averaged from PNG marks, pass them through seenBy() and hold the result of
 * difference() against one shared threshold. The other fixture tests drive Patrol through the
 * states with noise and player position, then compare what is drawn with the look wanted for that
 * state. They depend on order: a setting or stimulus comes first, then enough frames for the enemy
 * to react, then the comparison.
 */
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "EnemyArena.h"
#include "enemy/EnemyAwareness.h"
#include "enemy/Enemy_Alert_Marker.h"
#include "enemy/Enemy_Icon_Control.h"
#include "enemy/Enemy_Sight_Area.h"
#include "engine/content/Settings.h"
#include "engine/draw/FilledImage.h"
#include "engine/draw/SpriteRenderer.h"
#include "support/ColourVision.h"

using namespace enemy_testing;
using Tarvolin::Awareness;
using namespace colour_vision;

namespace {

// Blends a translucent colour over an opaque floor, channel by channel. A channel of 1.0 at alpha
// 0.25 over a floor of 0.2 gives 0.25 + 0.2 * 0.75 = 0.4.
Rgb over(const engine::Color& c, const Rgb& floor) {
    return {c.r * c.a + floor[0] * (1 - c.a), c.g * c.a + floor[1] * (1 - c.a),
            c.b * c.a + floor[2] * (1 - c.a)};
}
// Drops the alpha, so rims are compared as solid colours and need no floor beneath them.
Rgb opaque(const engine::Color& c) {
    return {c.r, c.g, c.b};
}

// The levels' floors as the discs are seen over them: concrete, grass, planks, the embassy's
// red carpet, pale paving and the night's dark yard.
const std::pair<const char*, Rgb> kFloors[] = {
    {"concrete", {0.35, 0.35, 0.35}}, {"grass", {0.25, 0.4, 0.2}},
    {"planks", {0.45, 0.33, 0.22}},   {"carpet", {0.45, 0.12, 0.12}},
    {"paving", {0.55, 0.55, 0.52}},   {"night", {0.08, 0.08, 0.1}},
};

// Measured in the units of difference(). The colour-safe set and the marks must reach it, while
// the standard set must fall below it in at least one pair.
constexpr double kApartAtAGlance = 20.0;

/// The smallest difference between any two of the three states' looks, over every vision and
/// floor; `where` names that worst pair.
double leastApart(const std::array<engine::Color, 3>& fills,
                  const std::array<engine::Color, 3>& rims, std::string& where) {
    // Starts far above the differences expected, so the first pair noted replaces it and fills
    // `where`.
    double least = 1e9;
    const auto note = [&](double d, const std::string& what) {
        if (d < least) least = d, where = what;
    };
    // The inner loops give the pairs 0/1, 0/2 and 1/2. A rim pair is compared once per vision, a
    // disc pair once per floor as well, since the floor shows through the fill.
    for (const Vision& v : kVisions)
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j) {
                const std::string pair = std::to_string(i) + "/" + std::to_string(j);
                note(difference(seenBy(v, opaque(rims[i])), seenBy(v, opaque(rims[j]))),
                     std::string(v.name) + " rims " + pair);
                for (const auto& [floor, under] : kFloors)
                    note(difference(seenBy(v, over(fills[i], under)),
                                    seenBy(v, over(fills[j], under))),
                         std::string(v.name) + " discs " + pair + " on " + floor);
            }
    return least;
}

// Keeps Patrol at the origin: area() gives the colours and looks it is set up with, disc() what is
// drawn at the moment. Both dereference the component directly, so the arena's Patrol must carry
// them.
class SightColoursTest : public EnemyArena {
protected:
    // Overriding SetUp hides the arena's own, so that one is called explicitly, and first, before
    // Patrol is looked up.
    void SetUp() override {
        EnemyArena::SetUp();
        frames(1);
        find("Patrol")->getComponent<Tarvolin::Enemy_Icon_Control>()->Hide = false;
        placeEnemy("Patrol", {0, 0});
        frames(2);
    }
    Tarvolin::Enemy_Sight_Area& area() {
        return *find("Patrol")->getComponent<Tarvolin::Enemy_Sight_Area>();
    }
    engine::FilledImage& disc() {
        return *find("Patrol/View_Cone")->getComponent<engine::FilledImage>();
    }
    // Compares exactly, so the disc has to hold the final values of the look, not something on the
    // way to them. EXPECT rather than ASSERT lets one run report all four mismatches.
    void expectLook(const Tarvolin::Enemy_Sight_Area::Look& look, const char* state) {
        EXPECT_EQ(disc().color(), look.fill) << state;
        EXPECT_EQ(disc().rimColor(), look.rim) << state;
        EXPECT_EQ(disc().rimWidth(), look.rimWidth) << state;
        EXPECT_EQ(disc().rimDash(), look.rimDash) << state;
    }
    /// Calm, then searching (a shot heard behind its back), then engaging (the player in sight).
    void walkThroughTheStates(bool colourSafe) {
        const Tarvolin::Enemy_Sight_Area& a = area();
        expectLook(a.lookFor(Awareness::Calm, colourSafe), "calm");
        playerNoise({0, -50});
        frames(1);
        // ASSERT in a helper leaves only the helper: the calling test goes on with its own checks
        // after a failure here.
        ASSERT_EQ(awarenessOf(route("Patrol")), Awareness::Searching);
        expectLook(a.lookFor(Awareness::Searching, colourSafe), "searching");
        placePlayer({0, 30});
        frames(3);
        ASSERT_EQ(awarenessOf(route("Patrol")), Awareness::Engaging);
        expectLook(a.lookFor(Awareness::Engaging, colourSafe), "engaging");
    }
};

TEST_F(SightColoursTest, ColourSafeTintsStayApartForEveryCommonDeficiencyOnEveryFloor) {
    const Tarvolin::Enemy_Sight_Area& a = area();
    std::string where;
    // Callers pass calm, searching, engaging in this order, so "0/2" in `where` means calm against
    // engaging.
    const double safe = leastApart({a.safeCalmColor, a.safeSearchingColor, a.safeEngagingColor},
                                   {a.safeCalmRim, a.safeSearchingRim, a.safeEngagingRim}, where);
    EXPECT_GE(safe, kApartAtAGlance) << "closest: " << where;
    // What the option is for: the standard colours run together for some players.
    const double standard = leastApart({a.calmColor, a.searchingColor, a.engagingColor},
                                       {a.calmRim, a.searchingRim, a.engagingRim}, where);
    EXPECT_LT(standard, kApartAtAGlance) << "closest: " << where;
}

TEST_F(SightColoursTest, StandardColoursAreTheStandardOnesExactly) {
    ASSERT_FALSE(game->settings().colourSafe());
    const Tarvolin::Enemy_Sight_Area& a = area();
    walkThroughTheStates(false);
    // The walk ends while engaging. Comparing with the plain field checks lookFor() as well, which
    // expectLook() takes as its reference.
    EXPECT_EQ(disc().color(), a.engagingColor);
    EXPECT_EQ(disc().rimDash(), 0.0f) << "no pattern in the standard look";
}

TEST_F(SightColoursTest, ColourSafeDiscsShowTheStateByTheRimsShapeToo) {
    game->settings().setColourSafe(true);
    // The walk checks the calm look before it steps a frame, so the disc needs this one to take up
    // the changed setting.
    frames(1);
    walkThroughTheStates(true);
    const Tarvolin::Enemy_Sight_Area& a = area();
    const auto calm = a.lookFor(Awareness::Calm, true);
    const auto searching = a.lookFor(Awareness::Searching, true);
    const auto engaging = a.lookFor(Awareness::Engaging, true);
    // Shape alone separates the three: the dash singles out searching, and width tells the two
    // solid rims apart.
    EXPECT_EQ(calm.rimDash, 0.0f);
    EXPECT_GT(searching.rimDash, 0.0f) << "searching: dashed";
    EXPECT_EQ(engaging.rimDash, 0.0f);
    EXPECT_LT(calm.rimWidth, searching.rimWidth);
    EXPECT_LT(searching.rimWidth, engaging.rimWidth) << "engaging: the broadest";
}

TEST_F(SightColoursTest, ColourSafeBadgeStaysWhileTheSoldierSearches) {
    game->settings().setColourSafe(true);
    playerNoise({0, -50});
    const Tarvolin::Enemy_Alert_Marker& marker =
        *find("Patrol")->getComponent<Tarvolin::Enemy_Alert_Marker>();
    // Runs past the time the badge would hold and fade. With 1.5 s for both, that is about 75
    // frames of 0.02 s plus 10 spare, which also cover the cast rounding down.
    frames(static_cast<int>((marker.holdSeconds + marker.fadeSeconds) / 0.02f) + 10);
    ASSERT_EQ(awarenessOf(route("Patrol")), Awareness::Searching);
    engine::SceneObject& mark = *find("Patrol/Alert_Mark");
    EXPECT_TRUE(mark.activeSelf()) << "the question mark stays as long as the search";
    EXPECT_EQ(mark.getComponent<engine::SpriteRenderer>()->sprite(), marker.searchingSprite);
    // Full alpha shows that the badge has not begun to fade, which being active alone would not.
    EXPECT_FLOAT_EQ(mark.getComponent<engine::SpriteRenderer>()->color().a, 1.0f);
}

/// The main colour of a mark's picture: the mean of its opaque pixels, its dark outline left out.
Rgb mainColour(const std::string& sprite) {
    SDL_Surface* loaded = IMG_Load((std::string(TARVOLIN_ASSETS_DIR) + "/" + sprite).c_str());
    EXPECT_NE(loaded, nullptr) << sprite;
    // ASSERT cannot be used in a function that returns a value, so the failure is noted above and
    // black is returned.
    if (!loaded) return {};
    // RGBA32 puts the bytes in the order R, G, B, A on any platform, which the indexing below
    // relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    Rgb sum{};
    int counted = 0;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) {
            // Rows are pitch bytes apart, which may be more than w * 4.
            const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
            // Skips soft edges and dark pixels: (50, 50, 49) sums to 149 and is left out, (50, 50,
            // 50) is counted.
            if (p[3] < 250 || p[0] + p[1] + p[2] < 150) continue;
            for (int c = 0; c < 3; ++c) sum[c] += p[c] / 255.0;
            ++counted;
        }
    SDL_FreeSurface(rgba);
    EXPECT_GT(counted, 0) << sprite;
    // With no pixel counted the divisor is 1, so the failed expectation above is not followed by a
    // division by zero.
    for (double& c : sum) c /= std::max(counted, 1);
    return sum;
}

TEST(MarkColoursTest, TeamAndStateMarksStayApartForEveryCommonDeficiency) {
    // The marker of a far enemy beside the arrow to the player's objective; the searching badge
    // beside the engaging one.
    const std::pair<const char*, const char*> pairs[] = {
        {"sprites/view/enemy_marker.png", "sprites/view/objective_arrow.png"},
        {"sprites/fx/alert_question.png", "sprites/fx/alert_exclaim.png"},
    };
    for (const auto& [a, b] : pairs) {
        // The pictures are averaged once per pair, then viewed through each vision. Marks are
        // compared only within their pair.
        const Rgb first = mainColour(a), second = mainColour(b);
        for (const Vision& v : kVisions)
            EXPECT_GE(difference(seenBy(v, first), seenBy(v, second)), kApartAtAGlance)
                << a << " beside " << b << ", " << v.name;
    }
}

}  // namespace
