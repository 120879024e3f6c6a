/*
 * Checks how a soldier on its route gets round a block, another enemy or a wall. Most tests hand a
 * contact straight to the route component with bump() and then read its inner state by name:
 * moveBlock and bypass for the detour, curentTarget for where it walks, lastTarget for the route
 * point it returns to. The soldier must be placed before the bump, because the choice of detour
 * point depends on its position. How long a detour lasts is measured in frames of 0.02 s.
 */
#include <cmath>

#include "EnemyArena.h"
#include "engine/core/Scene.h"
#include "world/WorldNames.h"

using namespace enemy_testing;

namespace {

class EnemyObstacleTest : public EnemyArena {
protected:
    // The two extra frames let the components start, so bump() meets a soldier that already has a
    // route target.
    void SetUp() override {
        EnemyArena::SetUp();
        frames(2);
    }
    // Calls the collision handler directly, so the objects need not touch and the result can be
    // read without advancing a frame. Only the object and body of the contact are filled in.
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
        // Each case gets a fresh arena, so no detour is left over from the one before.
        SetUp();
        placeEnemy("Patrol", c.soldier);
        bump("Patrol", find("Crate"));
        EXPECT_EQ(state(route("Patrol"), "curentTarget"), c.point);
        EXPECT_TRUE(state(route("Patrol"), "moveBlock"));
        // 0.6 s is 30 frames; the 31st takes it past the end.
        frames(31);
        EXPECT_FALSE(state(route("Patrol"), "moveBlock"));
        EXPECT_EQ(state(route("Patrol"), "curentTarget"), state(route("Patrol"), "lastTarget"));
    }
}

TEST_F(EnemyObstacleTest, BlockWithThreeChildrenHoldsTheDetourWithoutATarget) {
    // With this third child no enter point is picked: curentTarget stays as it was, yet moveBlock
    // is still set and still runs out after 0.6 s.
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
    // No bump() here: the contact has to come from the soldier's own walk. The loop ends at the
    // first detour, as the target goes back to the route point later.
    for (int f = 0; f < 100 && !detoured; ++f) {
        frames(1);
        const std::string target = state(route("Patrol"), "curentTarget");
        // A prefix test, since either enter point will do.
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
    // The facing is drawn in whole degrees, from 0 to 359.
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
    // load() replaced the arena that SetUp() had advanced, so the new one needs its own first
    // frames.
    frames(2);
    placeEnemy("Patrol", {0, -190});
    bump("Patrol", find("Walls/Wall1"));
    EXPECT_EQ(state(route("Patrol"), "curentTarget"), "Near");
    EXPECT_TRUE(state(route("Patrol"), "moveBlock"));
    // A wall detour lasts 1 s, or 50 frames, against the 30 of a block.
    frames(51);
    EXPECT_FALSE(state(route("Patrol"), "moveBlock"));
    EXPECT_EQ(state(route("Patrol"), "curentTarget"), state(route("Patrol"), "lastTarget"));
}

TEST_F(EnemyObstacleTest, WallWithoutAVisiblePassageHoldsTheDetourForOneSecondOnly) {
    placeEnemy("Patrol", {0, -190});
    bump("Patrol", find("Walls/Wall1"));
    EXPECT_TRUE(state(route("Patrol"), "moveBlock"));
    // 49 frames are 0.98 s and two more make 1.02 s, so the checks lie on either side of the
    // one-second end.
    frames(49);
    EXPECT_TRUE(state(route("Patrol"), "moveBlock"));
    frames(2);
    EXPECT_FALSE(state(route("Patrol"), "moveBlock")) << "not stuck at the wall";
    EXPECT_EQ(state(route("Patrol"), "curentTarget"), state(route("Patrol"), "lastTarget"));
    // 30 units from where the soldier was placed and on its side of the wall, so within its view
    // range of 42.
    placePlayer({0, -160});
    frames(3);
    EXPECT_EQ(state(route("Patrol"), "curentTarget"), "Player") << "and it turns on the target";
}

TEST_F(EnemyObstacleTest, InvestigationStartedDuringASidestepEndsTheSidestep) {
    placeEnemy("Patrol", {0, -180});
    bump("Patrol", find("Post"));
    ASSERT_TRUE(state(route("Patrol"), "bypass"));
    playerNoise({0, -230});  // behind the wall: an investigation, which stops ChangeTarget
    ASSERT_TRUE(route("Patrol").SoundAlarm);
    EXPECT_FALSE(state(route("Patrol"), "bypass"));
    frames(160);  // the investigation is over
    ASSERT_FALSE(route("Patrol").SoundAlarm);
    const engine::Vec2 start = find("Patrol")->position().xy();
    frames(100);
    const engine::Vec2 walked = find("Patrol")->position().xy() - start;
    const engine::Vec2 toPoint = find("Routes/abc/Point1")->position().xy() - start;
    // The dot product of two unit vectors is the cosine of the angle between them; above 0.9 means
    // within about 26 degrees of the way to the point.
    EXPECT_GT(engine::dot(walked.normalized(), toPoint.normalized()), 0.9f)
        << "it walks back to its route, not along the sidestep's random facing";
}

TEST_F(EnemyObstacleTest, EngagedSoldierIgnoresObstacles) {
    // Both fields are written by hand, so the soldier counts as engaged without having to see
    // anyone. No frame passes before the checks: the handler itself has to turn the three contacts
    // down.
    route("Patrol").targetInSight = true;
    route("Patrol").AimTarget = find("Player");
    bump("Patrol", find("Crate"));
    bump("Patrol", find("Post"));
    bump("Patrol", find("Walls/Wall1"));
    EXPECT_FALSE(state(route("Patrol"), "moveBlock"));
    EXPECT_FALSE(state(route("Patrol"), "bypass"));
}

}  // namespace
