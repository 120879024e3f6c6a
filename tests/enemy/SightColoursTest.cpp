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

using namespace enemy_testing;
using Tarvolin::Awareness;

namespace {

// How the common colour-vision deficiencies see a colour: the full-severity simulation matrices
// of Machado, Oliveira and Fernandes (2009), applied to linear RGB.
using Matrix = std::array<std::array<double, 3>, 3>;
struct Vision {
    const char* name;
    Matrix m;
};
const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protan",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deutan",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritan",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

using Rgb = std::array<double, 3>;  // sRGB, 0 to 1

double toLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double toSrgb(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

Rgb seenBy(const Vision& vision, const Rgb& colour) {
    Rgb out{};
    for (int i = 0; i < 3; ++i) {
        double sum = 0;
        for (int j = 0; j < 3; ++j) sum += vision.m[i][j] * toLinear(colour[j]);
        out[i] = toSrgb(sum);
    }
    return out;
}

/// CIELAB (D65) of an sRGB colour.
Rgb lab(const Rgb& colour) {
    const double r = toLinear(colour[0]), g = toLinear(colour[1]), b = toLinear(colour[2]);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

/// The CIE 1976 colour difference; about 2 is just noticeable, 20 apart at a glance.
double difference(const Rgb& a, const Rgb& b) {
    const Rgb p = lab(a), q = lab(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

Rgb over(const engine::Color& c, const Rgb& floor) {
    return {c.r * c.a + floor[0] * (1 - c.a), c.g * c.a + floor[1] * (1 - c.a),
            c.b * c.a + floor[2] * (1 - c.a)};
}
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

constexpr double kApartAtAGlance = 20.0;

/// The smallest difference between any two of the three states' looks, over every vision and
/// floor; `where` names that worst pair.
double leastApart(const std::array<engine::Color, 3>& fills,
                  const std::array<engine::Color, 3>& rims, std::string& where) {
    double least = 1e9;
    const auto note = [&](double d, const std::string& what) {
        if (d < least) least = d, where = what;
    };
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

class SightColoursTest : public EnemyArena {
protected:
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
    EXPECT_EQ(disc().color(), a.engagingColor);
    EXPECT_EQ(disc().rimDash(), 0.0f) << "no pattern in the standard look";
}

TEST_F(SightColoursTest, ColourSafeDiscsShowTheStateByTheRimsShapeToo) {
    game->settings().setColourSafe(true);
    frames(1);
    walkThroughTheStates(true);
    const Tarvolin::Enemy_Sight_Area& a = area();
    const auto calm = a.lookFor(Awareness::Calm, true);
    const auto searching = a.lookFor(Awareness::Searching, true);
    const auto engaging = a.lookFor(Awareness::Engaging, true);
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
    frames(static_cast<int>((marker.holdSeconds + marker.fadeSeconds) / 0.02f) + 10);
    ASSERT_EQ(awarenessOf(route("Patrol")), Awareness::Searching);
    engine::SceneObject& mark = *find("Patrol/Alert_Mark");
    EXPECT_TRUE(mark.activeSelf()) << "the question mark stays as long as the search";
    EXPECT_EQ(mark.getComponent<engine::SpriteRenderer>()->sprite(), marker.searchingSprite);
    EXPECT_FLOAT_EQ(mark.getComponent<engine::SpriteRenderer>()->color().a, 1.0f);
}

}  // namespace
