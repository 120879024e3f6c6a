#include <cmath>

#include "EnemyArena.h"
#include "engine/core/Scene.h"
#include "world/WorldNames.h"

using namespace enemy_testing;

namespace {

class EnemyObstacleTest : public EnemyArena {
protected:
    void SetUp() override {
        EnemyArena::SetUp();
        frames(2);
    }
    void bump(const std::string& enemy, engine::SceneObject* other) {
        engine::Contact contact;
        contact.otherObject = other;
        contact.otherBody = other;
        route(enemy).onCollisionEntered(contact);
    }
    /// A wall-passage point: tagged "WallPass", with a small collider on the WallPass layer.
    engine::SceneObject* passage(const std::string& name, engine::Vec2 at) {
        engine::SceneObject* point = game->scene()->createObject(name);
        point->setTag(Tarvolin::Tags::WallPass);
        point->setLayer(*game->project().layerByName("WallPass"));
        point->setPosition(at);
        point->addComponent<engine::CircleCollider>()->setRadius(0.5f);
        return point;
    }
};

TEST_F(EnemyObstacleTest, BlockSendsTheSoldierToTheNearerEnterPointForSixTenthsOfASecond) {
    struct Case {
        engine::Vec2 soldier;
        const char* point;
    };
    // Enter points at (-6, 300) and (6, 300).
    const Case cases[] = {{{-1, 303}, "Crate/Enter_point1"},  // 5.8 against 12.4
                          {{2, 297}, "Crate/Enter_point2"},   // 5 against 8.5
                          {{0, 310}, "Crate/Enter_point1"}};  // a tie
    for (const Case& c : cases) {
        SetUp();
        placeEnemy("Patrol", c.soldier);
        bump("Patrol", find("Crate"));
        EXPECT_EQ(state(route("Patrol"), "curentTarget"), c.point);
        EXPECT_TRUE(state(route("Patrol"), "moveBlock"));
        frames(31);
        EXPECT_FALSE(state(route("Patrol"), "moveBlock"));
        EXPECT_EQ(state(route("Patrol"), "curentTarget"), state(route("Patrol"), "lastTarget"));
    }
}

TEST_F(EnemyObstacleTest, BlockWithThreeChildrenHoldsTheDetourWithoutATarget) {
    game->scene()->createObject("Extra", find("Crate"));
    const nlohmann::json before = state(route("Patrol"), "curentTarget");
    bump("Patrol", find("Crate"));
    EXPECT_EQ(state(route("Patrol"), "curentTarget"), before);
    EXPECT_TRUE(state(route("Patrol"), "moveBlock"));
    frames(31);
    EXPECT_FALSE(state(route("Patrol"), "moveBlock"));
}

TEST_F(EnemyObstacleTest, WalkingIntoABlockGoesToAnEnterPoint) {
    find("Crate")->setPosition(engine::Vec2{0, 10});  // across the way to the first route point
    bool detoured = false;
    for (int f = 0; f < 100 && !detoured; ++f) {
        frames(1);
        const std::string target = state(route("Patrol"), "curentTarget");
        detoured = target.rfind("Crate/Enter_point", 0) == 0;
    }
    EXPECT_TRUE(detoured);
}

TEST_F(EnemyObstacleTest, AnotherEnemySendsTheSoldierAsideAlongARandomFacing) {
    bump("Patrol", find("Post"));
    EXPECT_TRUE(state(route("Patrol"), "bypass"));
    const float facing = state(route("Patrol"), "randomRotation");
    EXPECT_GE(facing, 0.0f);
    EXPECT_LT(facing, 360.0f);
    EXPECT_EQ(facing, std::floor(facing));
    frames(31);
    EXPECT_FALSE(state(route("Patrol"), "bypass"));
    EXPECT_FALSE(state(route("Patrol"), "moveBlock"));
}

TEST_F(EnemyObstacleTest, WallSendsTheSoldierToTheNearestVisiblePassage) {
    // The wall runs along y = -200 from x = -30 to 30; the soldier stands at (0, -190).
    load("arena.json");
    passage("Far", {8, -190});
    passage("Hidden", {0, -203});  // nearer, but behind the wall
    passage("Near", {-5, -190});
    passage("Tie", {5, -190});  // as near as "Near", later in the list
    frames(2);
    placeEnemy("Patrol", {0, -190});
    bump("Patrol", find("Walls/Screen"));
    EXPECT_EQ(state(route("Patrol"), "curentTarget"), "Near");
    EXPECT_TRUE(state(route("Patrol"), "moveBlock"));
    frames(51);
    EXPECT_FALSE(state(route("Patrol"), "moveBlock"));
    EXPECT_EQ(state(route("Patrol"), "curentTarget"), state(route("Patrol"), "lastTarget"));
}

TEST_F(EnemyObstacleTest, WallWithoutAVisiblePassageLeavesTheSoldierStuckUntilItHearsSomething) {
    placeEnemy("Patrol", {0, -190});
    bump("Patrol", find("Walls/Screen"));
    EXPECT_TRUE(state(route("Patrol"), "moveBlock"));
    frames(100);
    EXPECT_TRUE(state(route("Patrol"), "moveBlock"));
    playerNoise({0, -150});
    EXPECT_FALSE(state(route("Patrol"), "moveBlock")) << "the investigation ends the detour";
}

TEST_F(EnemyObstacleTest, EngagedSoldierIgnoresObstacles) {
    route("Patrol").targetInSight = true;
    route("Patrol").AimTarget = find("Player");
    bump("Patrol", find("Crate"));
    bump("Patrol", find("Post"));
    bump("Patrol", find("Walls/Screen"));
    EXPECT_FALSE(state(route("Patrol"), "moveBlock"));
    EXPECT_FALSE(state(route("Patrol"), "bypass"));
}

}  // namespace
