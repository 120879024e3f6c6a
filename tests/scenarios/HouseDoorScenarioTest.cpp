// The demo compound's house door, pushed by the player's soldier through the real scene and
// physics: from the yard or from inside the house, near the hinge, in the middle or near the free
// end, straight or slanting, the soldier pushes the door open and gets through; and a soldier
// pushing it from the other side never holds the two of them still on either side of it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "engine/core/Math.h"
#include "soldier/Soldier_Control.h"
#include "support/ScriptedGame.h"
#include "world/Scene_Control.h"

using testing_support::ScriptedGame;

namespace {

constexpr int kPlentyOfLife = 100000;
// The door hangs on its hinge at (-25.5, 2) along +x, across the doorway from x = -26 to -12.
constexpr float kHingeX = -25.5f;
constexpr float kDoorwayY = 2.0f;
// A soldier counts as through once its centre is this far past the doorway.
constexpr float kThrough = 7.0f;

/// The way into (or out of) the house that a soldier walks: the point of the door it walks at,
/// measured from the hinge, and its heading off straight across the doorway, in degrees.
struct Approach {
    const char* where;
    float fromHinge;
    float slant;
    bool fromInside;
};

std::string describe(const Approach& a) {
    char text[120];
    std::snprintf(text, sizeof text, "%s, %.1f from the hinge, slanting %+.0f, %s", a.where,
                  a.fromHinge, a.slant, a.fromInside ? "from inside" : "from the yard");
    return text;
}

void PrintTo(const Approach& a, std::ostream* out) {
    *out << describe(a);
}

/// "Yard_At25_Left25": a test name for the approach.
std::string nameOf(const ::testing::TestParamInfo<Approach>& info) {
    const Approach& a = info.param;
    std::string name = a.fromInside ? "House_" : "Yard_";
    name += "At" + std::to_string(static_cast<int>(std::lround(a.fromHinge * 10.0f))) + "_";
    name += a.slant < 0.0f ? "Left" : a.slant > 0.0f ? "Right" : "Straight";
    if (a.slant != 0.0f) name += std::to_string(static_cast<int>(std::lround(std::fabs(a.slant))));
    return name;
}

engine::Vec2 heading(const Approach& a) {
    const float radians = a.slant * engine::kDegToRad;
    const float across = a.fromInside ? -1.0f : 1.0f;
    return {std::sin(radians), across * std::cos(radians)};
}

/// 10 units before the door on the line that meets it at the approach's point.
engine::Vec2 start(const Approach& a) {
    const engine::Vec2 way = heading(a);
    return {kHingeX + a.fromHinge - 10.0f * way.x, kDoorwayY - 10.0f * way.y};
}

/// From the next frame on, the stick is held along the approach (the left stick feeds the
/// movement axes as a gamepad does).
void holdTheStickAlong(ScriptedGame& g, const Approach& a) {
    const engine::Vec2 way = heading(a);
    char script[96];
    std::snprintf(script, sizeof script, "0 axis %.4f Horizontal\n0 axis %.4f Vertical\n", way.x,
                  way.y);
    g.script(script);
}

/// Walks the player along the approach; the frames it took to get through, or -1.
int framesToGetThrough(ScriptedGame& g, const Approach& a, int limit) {
    holdTheStickAlong(g, a);
    const float across = a.fromInside ? -1.0f : 1.0f;
    for (int frame = 0; frame < limit; ++frame) {
        g.frames();
        if (across * (g.find("Player")->position().y - kDoorwayY) > kThrough) return frame;
    }
    return -1;
}

void giveThePlayerPlentyOfLife(ScriptedGame& g) {
    g.component<Tarvolin::Soldier_Control>("Player/Soldier_default")->HP = kPlentyOfLife;
}

class HouseDoorPassage : public ::testing::TestWithParam<Approach> {};

TEST_P(HouseDoorPassage, TheSoldierPushesItOpenAndGetsThrough) {
    const Approach& a = GetParam();
    ScriptedGame g("Demo_Scen");
    ASSERT_TRUE(g.loaded);
    giveThePlayerPlentyOfLife(g);
    g.find("DemoEnemies")->setActive(false);  // the door alone
    g.find("Player")->setPosition(start(a));
    g.frames(2);
    const float rest = g.find("Doors/House_Door")->rotation();
    const int frames = framesToGetThrough(g, a, 300);
    EXPECT_GE(frames, 0) << describe(a) << ": still short of the doorway after 6 s";
    EXPECT_GT(std::fabs(engine::deltaAngle(g.find("Doors/House_Door")->rotation(), rest)), 20.0f)
        << describe(a) << ": the door was pushed open on the way";
}

const Approach kApproaches[] = {
    {"near the hinge", 2.5f, -25.0f, false},     {"near the hinge", 2.5f, 0.0f, false},
    {"near the hinge", 2.5f, 25.0f, false},      {"in the middle", 6.4f, -25.0f, false},
    {"in the middle", 6.4f, 0.0f, false},        {"in the middle", 6.4f, 25.0f, false},
    {"near the free end", 10.5f, -25.0f, false}, {"near the free end", 10.5f, 0.0f, false},
    {"near the free end", 10.5f, 25.0f, false},  {"near the hinge", 2.5f, 0.0f, true},
    {"in the middle", 6.4f, -25.0f, true},       {"in the middle", 6.4f, 25.0f, true},
    {"near the free end", 10.5f, 0.0f, true},    {"at the free end", 12.2f, 0.0f, true},
};

INSTANTIATE_TEST_SUITE_P(Approaches, HouseDoorPassage, ::testing::ValuesIn(kApproaches), nameOf);

/// The player walks west along the yard and then north, straight at the door (the mouse left
/// where it starts); the alarm is up by then and the VIP, fleeing along its alarm route, pushes
/// the door from inside. Before doors were smooth the two held it 21 degrees open between them
/// for as long as W was held.
TEST(HouseDoor, PlayerMeetingTheFleeingVipAtTheDoorGetsIn) {
    ScriptedGame g("Demo_Scen", "", 2);
    ASSERT_TRUE(g.loaded);
    giveThePlayerPlentyOfLife(g);
    g.script("1 key_down A\n235 key_up A\n240 key_down W\n");
    g.frames(240);
    const int frames =
        g.framesUntil([&] { return g.find("Player")->position().y > kDoorwayY + kThrough; }, 400);
    EXPECT_TRUE(frames) << "the player is held at the door at " << g.find("Player")->position().x
                        << ", " << g.find("Player")->position().y;
}

/// The player waits in the yard until the fleeing VIP is close to the door inside, then walks at
/// the door: either the player gets in or the VIP gets out, and soon.
class HouseDoorOpposed : public ::testing::TestWithParam<Approach> {};

TEST_P(HouseDoorOpposed, NeitherSideHoldsTheOtherAtTheDoor) {
    const Approach& a = GetParam();
    ScriptedGame g("Demo_Scen");
    ASSERT_TRUE(g.loaded);
    giveThePlayerPlentyOfLife(g);
    Tarvolin::Scene_Control::find(g.scene())->Alarm = true;
    engine::SceneObject* vip = g.find("DemoEnemies/VIP");
    const auto vipNearTheDoor = [&] {
        const engine::Vec2 at = vip->position().xy();
        return at.y > kDoorwayY && at.y < kDoorwayY + 8.0f && std::fabs(at.x + 19.0f) < 10.0f;
    };
    const bool met = g.framesUntil(
        [&] {
            g.find("Player")->setPosition(start(a));
            return vipNearTheDoor();
        },
        1500);
    ASSERT_TRUE(met) << "the VIP never came to the door";
    holdTheStickAlong(g, a);
    const bool someoneThrough = g.framesUntil(
        [&] {
            return g.find("Player")->position().y > kDoorwayY + kThrough ||
                   vip->position().y < kDoorwayY - kThrough;
        },
        600);
    EXPECT_TRUE(someoneThrough) << describe(a) << ": player at " << g.find("Player")->position().x
                                << ", " << g.find("Player")->position().y << ", VIP at "
                                << vip->position().x << ", " << vip->position().y;
}

INSTANTIATE_TEST_SUITE_P(Meetings, HouseDoorOpposed,
                         ::testing::Values(Approach{"in the middle", 6.4f, 0.0f, false},
                                           Approach{"near the free end", 10.5f, 0.0f, false},
                                           Approach{"at the free end", 12.0f, 0.0f, false},
                                           Approach{"near the hinge", 2.5f, 25.0f, false},
                                           Approach{"in the middle", 6.4f, 25.0f, false}),
                         nameOf);

}  // namespace
