#include <cmath>

#include "EnemyArena.h"
#include "enemy/Enemy_Icon_Control.h"
#include "enemy/Enemy_Sight_Area.h"
#include "enemy/Folow_Point_Control.h"
#include "engine/draw/FilledImage.h"
#include "engine/physics/BoxCollider.h"

using namespace enemy_testing;

namespace {

class EnemySightAreaTest : public EnemyArena {
protected:
    /// The arena's player is a stand-in without a view cone: say the player sees the patrol, so
    /// that its view image shows.
    void SetUp() override {
        EnemyArena::SetUp();
        frames(1);
        find("Patrol")->getComponent<Tarvolin::Enemy_Icon_Control>()->Hide = false;
    }
    Tarvolin::Enemy_Sight_Area& area(const std::string& enemy) {
        return *find(enemy)->getComponent<Tarvolin::Enemy_Sight_Area>();
    }
    engine::FilledImage& disc(const std::string& enemy) {
        return *find(enemy + "/View_Cone")->getComponent<engine::FilledImage>();
    }
    engine::Color tint(const std::string& enemy) { return disc(enemy).color(); }
    /// The disc's rim is the state's own, colour and width.
    void expectRim(const std::string& enemy, engine::Color rim, float width) {
        EXPECT_EQ(disc(enemy).rimColor(), rim);
        EXPECT_EQ(disc(enemy).rimWidth(), width);
    }
    /// The reach of the ray nearest to a world direction, in degrees from +x.
    float reachToward(const std::string& enemy, float degrees) {
        const auto& reach = area(enemy).reach();
        const std::size_t n = reach.size();
        const long i = std::lround(degrees / 360.0f * static_cast<float>(n));
        return reach[static_cast<std::size_t>((i % static_cast<long>(n) + n) % n)];
    }
};

TEST_F(EnemySightAreaTest, OutlineStopsAtTheWallAndReachesTheRangeElsewhere) {
    // The wall "Screen" covers x 0 to 60, y -200 to -198: its face is 18 below the soldier.
    placeEnemy("Patrol", {30, -180});
    frames(2);
    ASSERT_EQ(area("Patrol").reach().size(), 120u);
    EXPECT_NEAR(reachToward("Patrol", 270), 18.0f, 0.05f) << "down to the wall's face";
    EXPECT_NEAR(reachToward("Patrol", 240), 18.0f / std::sin(60.0f * engine::kDegToRad), 0.05f);
    EXPECT_NEAR(reachToward("Patrol", 90), 42.0f, 1e-3f) << "the full view range";
    EXPECT_NEAR(reachToward("Patrol", 0), 42.0f, 1e-3f);
    EXPECT_NEAR(reachToward("Patrol", 198), 42.0f, 1e-3f) << "past the wall's end";
}

// A soldier standing still keeps its outline from frame to frame; a wall that comes, moves or
// goes in front of it must still show in the next frame's.
TEST_F(EnemySightAreaTest, OutlineOfAStandingSoldierFollowsAWallThatComesMovesAndGoes) {
    placeEnemy("Patrol", {30, -120});
    find("Patrol")->getComponent<Tarvolin::Folow_Point_Control>()->setEnabled(false);
    frames(60);  // at rest
    ASSERT_NEAR(reachToward("Patrol", 270), 42.0f, 1e-3f);
    engine::SceneObject* wall = game->scene()->createObject("NewWall");
    wall->setLayer(*game->project().layerByName("Wall"));
    wall->setPosition(engine::Vec2{30, -131});
    auto* box = wall->addComponent<engine::BoxCollider>();
    box->setSize({20, 2});
    frames(1);
    EXPECT_NEAR(reachToward("Patrol", 270), 10.0f, 0.05f) << "a wall put up";
    wall->setPosition(engine::Vec2{30, -141});
    frames(1);
    EXPECT_NEAR(reachToward("Patrol", 270), 20.0f, 0.05f) << "the wall moved away";
    box->setSize({20, 10});
    frames(1);
    EXPECT_NEAR(reachToward("Patrol", 270), 16.0f, 0.05f) << "the wall made thicker";
    wall->setLayer(*game->project().layerByName("Enemy"));
    frames(1);
    EXPECT_NEAR(reachToward("Patrol", 270), 42.0f, 1e-3f) << "the wall on a layer seen through";
    wall->setLayer(*game->project().layerByName("Wall"));
    frames(1);
    box->setEnabled(false);
    frames(1);
    EXPECT_NEAR(reachToward("Patrol", 270), 42.0f, 1e-3f) << "the wall taken down";
}

TEST_F(EnemySightAreaTest, SoldiersDoNotCutTheOutline) {
    placeEnemy("Patrol", {0, 0});
    placeEnemy("Runner", {0, 15});
    placePlayer({15, 0});
    frames(3);
    EXPECT_NEAR(reachToward("Patrol", 90), 42.0f, 1e-3f) << "an ally in the way";
    EXPECT_NEAR(reachToward("Patrol", 0), 42.0f, 1e-3f) << "the target in the way";
}

TEST_F(EnemySightAreaTest, TintFollowsCalmSearchingAndEngaging) {
    placeEnemy("Patrol", {0, 0});
    frames(2);
    const Tarvolin::Enemy_Sight_Area& look = area("Patrol");
    EXPECT_EQ(tint("Patrol"), look.calmColor);
    expectRim("Patrol", look.calmRim, look.calmRimWidth);
    playerNoise({0, -50});
    EXPECT_EQ(tint("Patrol"), look.searchingColor);
    expectRim("Patrol", look.searchingRim, look.searchingRimWidth);
    placePlayer({0, 30});
    frames(3);
    EXPECT_EQ(tint("Patrol"), look.engagingColor);
    expectRim("Patrol", look.engagingRim, look.engagingRimWidth);
}

TEST_F(EnemySightAreaTest, EveryStateHasARimThatTheOthersDoNot) {
    placeEnemy("Patrol", {0, 0});
    frames(1);
    const Tarvolin::Enemy_Sight_Area& look = area("Patrol");
    const std::pair<engine::Color, float> rims[] = {{look.calmRim, look.calmRimWidth},
                                                    {look.searchingRim, look.searchingRimWidth},
                                                    {look.engagingRim, look.engagingRimWidth}};
    for (const auto& [colour, width] : rims) {
        EXPECT_GT(colour.a, 0.5f) << "a rim too faint to read over a floor";
        EXPECT_GE(width, 1.0f);
    }
    // Widths alone tell the states apart where a floor shares a rim's colour.
    EXPECT_LT(look.calmRimWidth, look.searchingRimWidth);
    EXPECT_LT(look.searchingRimWidth, look.engagingRimWidth);
}

}  // namespace
