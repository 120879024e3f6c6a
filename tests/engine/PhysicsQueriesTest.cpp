/*
 * Checks which colliders a PhysicsWorld reports along a ray, inside a circle or at a point, and
 * how soon changes to the scene show in the answers. The tests build named shapes, run a query and
 * compare names, with "none" standing for no collider. Changes of size, layer or enabled state are
 * queried straight away, while an object moved by code gets a tick before its new place is asked
 * about. A ray fan has to be aimed with aimRays() before rays are cast from it.
 */
#include <cmath>
#include <functional>
#include <utility>

#include "PhysicsTestKit.h"

using namespace physics_kit;
using engine::LayerMask;
using engine::PhysicsWorld;
using engine::Vec2;

namespace {

// The members are public because the change lambdas further down work through a
// PhysicsQueriesTest&. A test body is a class derived from this one and could not reach protected
// members through such a reference.
class PhysicsQueriesTest : public PhysicsTest {
public:
    using PhysicsTest::scene;
    using PhysicsTest::tick;

    // The box is centred on at, and size is its full width and height: {10, 0} with {2, 2} spans x
    // from 9 to 11, so a ray from the origin meets it at 9.
    engine::SceneObject* box(const std::string& name, Vec2 at, Vec2 size, int layer = 0,
                             bool trigger = false) {
        engine::SceneObject* o = object(name, at, layer);
        auto* b = o->addComponent<engine::BoxCollider>();
        b->setSize(size);
        b->setTrigger(trigger);
        return o;
    }
    // A missing collider becomes "none", so hits and misses compare alike. An object of that name
    // would pass for a miss.
    static std::string nameOf(const engine::Collider* c) { return c ? c->object().name() : "none"; }
};

// Along x the left faces stand at 4 (ghost), 9 (near), 14 (zone) and 19 (far). Mask, length,
// origin and direction decide which of them a ray can meet.
TEST_F(PhysicsQueriesTest, RaycastReportsTheFirstColliderItMeets) {
    box("near", {10, 0}, {2, 2});
    box("far", {20, 0}, {2, 2});
    box("ghost", {5, 0}, {2, 2}, kGhostLayer);
    box("zone", {15, 0}, {2, 2}, 0, true);
    struct Case {
        const char* label;
        Vec2 origin;
        Vec2 direction;
        float length;
        LayerMask mask;
        std::string hit;
        float distance;
    };
    const LayerMask defaults = LayerMask::of(0);
    // Distances are in world units however long the direction is: {3, 0} still reports near at 9,
    // not at 3. A ray starting inside near ignores it and goes on to the zone, 14 - 10 = 4 away.
    // Backwards from 30 it meets the right face of far at 21, hence 9.
    const Case cases[] = {
        {"unbounded", {0, 0}, {1, 0}, PhysicsWorld::kUnbounded, defaults, "near", 9.0f},
        {"long enough", {0, 0}, {3, 0}, 9.5f, defaults, "near", 9.0f},
        {"too short", {0, 0}, {1, 0}, 8.5f, defaults, "none", 0.0f},
        {"mask picks the layer",
         {0, 0},
         {1, 0},
         PhysicsWorld::kUnbounded,
         LayerMask::of(kGhostLayer),
         "ghost",
         4.0f},
        {"triggers are seen", {12, 0}, {1, 0}, PhysicsWorld::kUnbounded, defaults, "zone", 2.0f},
        {"from inside skips that collider",
         {10, 0},
         {1, 0},
         PhysicsWorld::kUnbounded,
         defaults,
         "zone",
         4.0f},
        {"backwards", {30, 0}, {-1, 0}, PhysicsWorld::kUnbounded, defaults, "far", 9.0f},
        {"nothing that way", {0, 0}, {0, 1}, PhysicsWorld::kUnbounded, LayerMask::all(), "none", 0},
        {"zero direction", {0, 0}, {0, 0}, PhysicsWorld::kUnbounded, LayerMask::all(), "none", 0},
        {"empty mask", {0, 0}, {1, 0}, PhysicsWorld::kUnbounded, LayerMask{}, "none", 0},
    };
    for (const Case& c : cases) {
        const auto hit = physics().raycast(c.origin, c.direction, c.length, c.mask);
        EXPECT_EQ(nameOf(hit ? hit->collider : nullptr), c.hit) << c.label;
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, c.distance, 0.15f) << c.label;
        EXPECT_NEAR(distance(hit->point, c.origin), hit->distance, 1e-3f) << c.label;
        // The cases that hit run along x, so the normal of the struck face points against the ray:
        // -1 when it goes right, +1 when it goes left.
        EXPECT_NEAR(hit->normal.x, c.direction.x > 0 ? -1.0f : 1.0f, 1e-4f) << c.label;
    }
}

TEST_F(PhysicsQueriesTest, UnboundedRayReachesAcrossALargeLevel) {
    box("distant", {900, -700}, {2, 2});
    // The direction is the exact difference between target and origin, so the ray runs through the
    // centre of the box, about 2280 units away, without being normalised first.
    const auto hit = physics().raycast({-900, 700}, Vec2{1800, -1400}, PhysicsWorld::kUnbounded,
                                       LayerMask::all());
    ASSERT_TRUE(hit);
    EXPECT_EQ(nameOf(hit->collider), "distant");
}

// The reach of an unbounded ray follows what moves far past everything else: a body carried
// away by the steps, then a fixed box and a body moved by code.
TEST_F(PhysicsQueriesTest, UnboundedRayFollowsWhatMovesAway) {
    box("near", {0, 5}, {2, 2});
    engine::SceneObject* fixed = box("fixed", {5, 0}, {2, 2});
    engine::SceneObject* carried = ball("carried", {-5, 0});
    engine::SceneObject* thrown = ball("thrown", {0, -5});
    const auto hitToward = [&](Vec2 direction) {
        const auto hit =
            physics().raycast({0, 0}, direction, PhysicsWorld::kUnbounded, LayerMask::all());
        return nameOf(hit ? hit->collider : nullptr);
    };
    // The first ray is cast while everything lies within a few units, so a reach kept from it
    // would be too short for what follows.
    tick();
    EXPECT_EQ(hitToward({1, 0}), "fixed");
    thrown->getComponent<engine::Body>()->setVelocity({0, -1000});
    tick(60);
    // Makes sure the ball really is far out; close by, the ray would find it without showing
    // anything about reach.
    ASSERT_LT(thrown->position().y, -500.0f);
    EXPECT_EQ(hitToward({0, -1}), "thrown") << "carried by the steps";
    fixed->setPosition({2000, 0, 0});
    tick();
    EXPECT_EQ(hitToward({1, 0}), "fixed") << "a fixed box moved by code";
    carried->setPosition({-3000, 0, 0});
    tick();
    EXPECT_EQ(hitToward({-1, 0}), "carried") << "a body moved by code";
    // Some 5650 units away now, further than anything before it, so the reach has to grow again
    // for the same fixed shape.
    fixed->setPosition({4000, 4000, 0});
    tick();
    EXPECT_EQ(hitToward({1, 1}), "fixed") << "the fixed box moved again";
}

/// Rays look for their shapes layer by layer, in lists kept between rays: whatever changes a
/// shape in the way shows in the next ray, cast before any step or after one.
TEST_F(PhysicsQueriesTest, RaysSeeEveryChangeOfTheShapesInTheirWay) {
    using Change = std::function<void(PhysicsQueriesTest&)>;
    // Untouched, near at 5 and far at 10 are 2 wide, so their left faces are at 4 and 9. The other
    // distances follow the same way: near grown to a width of 6 starts at 5 - 3 = 2, the ghost at
    // 1 - 0.5 = 0.5, and the crate set at x = 3 at 3 - 0.75 = 2.25.
    const struct {
        const char* what;
        Change change;
        bool step;  // a physics tick between the change and the ray
        const char* hit;
        float distance;
    } cases[] = {
        {"nothing changed", [](PhysicsQueriesTest&) {}, false, "near", 4.0f},
        {"a wall built nearer",
         [](PhysicsQueriesTest& t) {
             t.box("new", {3, 0}, {2, 2});
         },
         false, "new", 2.0f},
        {"the near wall switched off",
         [](PhysicsQueriesTest& t) {
             t.scene->find("near")->getComponent<engine::BoxCollider>()->setEnabled(false);
         },
         false, "far", 9.0f},
        {"the near wall's object deactivated",
         [](PhysicsQueriesTest& t) { t.scene->find("near")->setActive(false); }, false, "far",
         9.0f},
        {"the near wall removed",
         [](PhysicsQueriesTest& t) { t.scene->destroy(t.scene->find("near")); }, true, "far", 9.0f},
        {"the near wall grown toward the eye",
         [](PhysicsQueriesTest& t) {
             t.scene->find("near")->getComponent<engine::BoxCollider>()->setSize({6, 2});
         },
         false, "near", 2.0f},
        {"the near wall moved away by code",
         [](PhysicsQueriesTest& t) {
             t.scene->find("near")->setPosition(Vec2{5, 30});
         },
         true, "far", 9.0f},
        {"the far wall moved nearer by code",
         [](PhysicsQueriesTest& t) {
             t.scene->find("far")->setPosition(Vec2{2, 0});
         },
         true, "far", 1.0f},
        {"the near wall put on a layer the ray ignores",
         [](PhysicsQueriesTest& t) { t.scene->find("near")->setLayer(kHighLayer); }, false, "far",
         9.0f},
        {"a wall on an ignored layer put on the ray's",
         [](PhysicsQueriesTest& t) { t.scene->find("ghost")->setLayer(0); }, false, "ghost", 0.5f},
        {"the crate in the ray switched off with its body",
         [](PhysicsQueriesTest& t) {
             // The crate is ticked into the ray first, so that switching off its body has
             // something to take away. The collider itself is not disabled, yet the ray has to
             // pass on to near at once.
             t.scene->find("crate")->setPosition(Vec2{3, 0});
             t.tick();
             t.scene->find("crate")->getComponent<engine::Body>()->setEnabled(false);
         },
         false, "near", 4.0f},
        {"the crate carried into the ray by the steps",
         [](PhysicsQueriesTest& t) {
             // The crate starts at y = 4 and is 1.5 high, so it has to drop between 3.25 and 4.75
             // in one tick to lie across the ray at y = 0. The speed therefore depends on the
             // length of the step.
             t.scene->find("crate")->getComponent<engine::Body>()->setVelocity({0, -200});
         },
         true, "crate", 2.25f},
        {"the crate moved into the ray by code",
         [](PhysicsQueriesTest& t) {
             t.scene->find("crate")->setPosition(Vec2{3, 0});
         },
         true, "crate", 2.25f},
    };
    for (const auto& c : cases) {
        // Each case needs newly built walls, because the changes move, resize, disable or destroy
        // them.
        SetUp();
        box("near", {5, 0}, {2, 2});
        box("far", {10, 0}, {2, 2});
        box("ghost", {1, 0}, {1, 1}, kGhostLayer);
        box("crate", {3, 4}, {1.5f, 1.5f})->addComponent<engine::Body>();
        tick();
        const auto ray = [&] {
            const auto hit = physics().raycast({0, 0}, {1, 0}, 20.0f, LayerMask::of(0));
            return std::pair{nameOf(hit ? hit->collider : nullptr), hit ? hit->distance : 0.0f};
        };
        ASSERT_EQ(ray().first, "near") << c.what;  // the lists are built
        c.change(*this);
        if (c.step) tick();
        const auto [hit, distance] = ray();
        EXPECT_EQ(hit, c.hit) << c.what;
        EXPECT_NEAR(distance, c.distance, 0.05f) << c.what;
    }
}

// Casts the same rays singly and through a fan that shares origin, length and mask, and requires
// identical answers. The scene mixes coinciding faces, a tilted box, a ball, triggers and three
// layers, so that the two ways would part if the fan treated one of these differently.
TEST_F(PhysicsQueriesTest, RayFanFindsWhatEachRayFindsAlone) {
    box("near", {10, 0}, {2, 2});
    box("twin", {10, 0}, {2, 2});  // the same faces: ties go to the one created first
    box("long", {0, 25}, {60, 1});
    engine::SceneObject* turned = box("turned", {-12, -8}, {6, 2});
    turned->setRotation(30.0f);
    box("ghost", {5, 5}, {3, 3}, kGhostLayer);
    box("floor", {0, 0}, {400, 400}, kHighLayer, true);
    box("zone", {-6, 6}, {4, 4}, 0, true);
    ball("ball", {-3, -15}, 2.0f);
    tick();
    struct Case {
        const char* label;
        Vec2 origin;
        float length;
        LayerMask mask;
    };
    const Case cases[] = {
        {"short", {0, 0}, 14.0f, LayerMask::of(0)},
        {"long", {0, 0}, 40.0f, LayerMask::all()},
        {"unbounded", {3, -4}, PhysicsWorld::kUnbounded, LayerMask::of(0)},
        {"from inside a box", {10, 0.5f}, 30.0f, LayerMask::of(0)},
        {"from inside the floor", {-1, 2}, 30.0f, LayerMask::all()},
        {"other layer", {0, 0}, 30.0f, LayerMask::of(kGhostLayer)},
        {"empty mask", {0, 0}, 30.0f, LayerMask{}},
    };
    // One fan serves all the cases, so aimRays() has to replace whatever the previous aim left in
    // it.
    engine::RayFan fan;
    for (const Case& c : cases) {
        physics().aimRays(c.origin, c.length, c.mask, fan);
        int hits = 0;
        // 90 rays in steps of 4 degrees go once round the circle, from 0 to 356.
        for (int i = 0; i < 90; ++i) {
            const float angle = static_cast<float>(i) * 4.0f * engine::kDegToRad;
            const Vec2 direction{std::cos(angle), std::sin(angle)};
            const auto alone = physics().raycast(c.origin, direction, c.length, c.mask);
            const auto inFan = physics().raycast(fan, direction);
            ASSERT_EQ(inFan.has_value(), alone.has_value()) << c.label << " ray " << i;
            if (!alone) continue;
            ++hits;
            EXPECT_EQ(nameOf(inFan->collider), nameOf(alone->collider)) << c.label << " ray " << i;
            // Compared with no tolerance: a fan that reaches the same spot through different
            // rounding fails.
            EXPECT_EQ(inFan->point.x, alone->point.x) << c.label << " ray " << i;
            EXPECT_EQ(inFan->point.y, alone->point.y) << c.label << " ray " << i;
            EXPECT_EQ(inFan->distance, alone->distance) << c.label << " ray " << i;
        }
        // Guards against two ways that agree because nothing was hit: with layers in the mask some
        // ray has to hit, and with the empty mask none may.
        EXPECT_EQ(hits > 0, c.mask.bits != 0) << c.label;
    }
    physics().aimRays({0, 0}, 14.0f, LayerMask::of(0), fan);
    // The loop shows that both ways settle a tie alike; this pins down the winner, near, which was
    // created before twin.
    EXPECT_EQ(nameOf(physics().raycast(fan, {1, 0})->collider), "near");
    EXPECT_FALSE(physics().raycast(fan, {0, 0})) << "no direction";
    for (const Vec2 origin : {Vec2{NAN, 0}, Vec2{0, INFINITY}}) {
        physics().aimRays(origin, 14.0f, LayerMask::all(), fan);
        EXPECT_FALSE(physics().raycast(fan, {1, 0})) << "origin not a number";
    }
    // A length of zero, below zero or not a number gives a fan that hits nothing, like the origins
    // above.
    for (const float length : {0.0f, -3.0f, NAN}) {
        physics().aimRays({0, 0}, length, LayerMask::all(), fan);
        EXPECT_FALSE(physics().raycast(fan, {1, 0})) << "length " << length;
    }
}

TEST_F(PhysicsQueriesTest, OverlapCircleFindsEveryTouchingColliderInCreationOrder) {
    // Created right to left, so that creation order and spatial order differ.
    box("d", {30, 0}, {2, 2});
    box("c", {5.5f, 0}, {2, 2});  // its edge is 4.5 from the centre
    box("b", {0, 3}, {2, 2}, 0, true);
    box("a", {-3, 0}, {2, 2}, kHighLayer);
    std::vector<engine::Collider*> found;
    struct Case {
        const char* label;
        float radius;
        LayerMask mask;
        std::vector<std::string> expected;
    };
    // The circle is tested against shapes, not centres: c is centred at 5.5 but found at radius 5,
    // since its edge is at 4.5, and gone at radius 4. d starts at 29, so among these cases it
    // takes the unbounded radius to find it. A negative radius finds nothing.
    const Case cases[] = {
        {"radius 5", 5.0f, LayerMask::all(), {"c", "b", "a"}},
        {"radius 4", 4.0f, LayerMask::all(), {"b", "a"}},
        {"mask", 5.0f, LayerMask::of(kHighLayer), {"a"}},
        {"unbounded", PhysicsWorld::kUnbounded, LayerMask::all(), {"d", "c", "b", "a"}},
        {"unbounded with mask", PhysicsWorld::kUnbounded, LayerMask::of(0), {"d", "c", "b"}},
        {"negative", -1.0f, LayerMask::all(), {}},
        {"no collider on the mask", 5.0f, LayerMask::of(kGhostLayer), {}},
    };
    for (const Case& c : cases) {
        found.push_back(nullptr);  // the query clears what it is given
        physics().overlapCircle({0, 0}, c.radius, c.mask, found);
        std::vector<std::string> names;
        for (const engine::Collider* f : found) names.push_back(nameOf(f));
        EXPECT_EQ(names, c.expected) << c.label;
        // The first alone, without the list: the earliest created, not the nearest.
        const engine::Collider* first = physics().firstOverlapping({0, 0}, c.radius, c.mask);
        // At radius 5 the first is c, though b and a begin only 2 away. front() may not be called
        // on an empty list, hence the separate "none".
        EXPECT_EQ(nameOf(first), c.expected.empty() ? "none" : c.expected.front()) << c.label;
    }
}

TEST_F(PhysicsQueriesTest, OverlapCircleWithAFilterFindsWhatItKeepsInTheSameOrder) {
    box("d", {30, 0}, {2, 2});
    box("c", {5.5f, 0}, {2, 2});
    box("b", {0, 3}, {2, 2}, 0, true);
    box("a", {-3, 0}, {2, 2}, kHighLayer);
    box("e", {1, -1}, {2, 2});
    std::vector<engine::Collider*> found;
    std::vector<std::string> asked;
    // Rejects b and notes each name it is asked about, so the test can also check which colliders
    // reached the filter.
    const auto notB = [&](const engine::Collider& c) {
        asked.push_back(c.object().name());
        return c.object().name() != "b";
    };
    struct Case {
        const char* label;
        float radius;
        LayerMask mask;
        std::vector<std::string> expected;
    };
    // b lies within radius 5, so it is the filter that removes it. e touches the centre of the
    // circle but was created last, and so comes last.
    const Case cases[] = {
        {"radius 5", 5.0f, LayerMask::all(), {"c", "a", "e"}},
        {"mask", 5.0f, LayerMask::of(0), {"c", "e"}},
        {"unbounded", PhysicsWorld::kUnbounded, LayerMask::of(0), {"d", "c", "e"}},
    };
    for (const Case& c : cases) {
        asked.clear();
        physics().overlapCircle({0, 0}, c.radius, c.mask, notB, found);
        std::vector<std::string> names;
        for (const engine::Collider* f : found) names.push_back(nameOf(f));
        EXPECT_EQ(names, c.expected) << c.label;
        // The filter is asked only of colliders on the layers searched.
        for (const std::string& name : asked)
            EXPECT_TRUE(c.mask.contains(name == "a" ? kHighLayer : 0)) << c.label << ": " << name;
    }
}

// The search among one tag's colliders finds what the search of every collider finds when its
// filter asks for the tag, while tags change, colliders leave and come back, and new ones come.
TEST_F(PhysicsQueriesTest, OverlapCircleOfATagFindsWhatTheTagFilterFinds) {
    engine::SceneObject* a = box("a", {-3, 0}, {2, 2});
    engine::SceneObject* b = box("b", {0, 3}, {2, 2}, kHighLayer);
    engine::SceneObject* c = box("c", {5.5f, 0}, {2, 2}, 0, true);
    engine::SceneObject* d = box("d", {30, 0}, {2, 2});
    // The wall is in reach but is not given the tag, while d has the tag and lies out of reach of
    // radius 5.
    box("wall", {0, -3}, {2, 2});
    for (engine::SceneObject* o : {a, b, c, d}) o->setTag("Watched");
    tick();
    std::vector<engine::Collider*> tagged;
    std::vector<engine::Collider*> filtered;
    const auto near = [](const engine::Collider& collider) {
        return collider.object().position().x < 20.0f;
    };
    // Compares the search by tag with a plain search whose filter also asks for the tag, pointers
    // and order included. In the unbounded query near is what keeps d out, so the tag search has
    // to apply its filter too. The names are then checked against a fixed list, as both searches
    // could agree on a wrong answer.
    const auto check = [&](const std::string& label, std::vector<std::string> expected) {
        const auto watchedAndNear = [&](const engine::Collider& collider) {
            return collider.object().compareTag("Watched") && near(collider);
        };
        struct Query {
            float radius;
            LayerMask mask;
        };
        for (const Query q : {Query{5.0f, LayerMask::all()}, Query{5.0f, LayerMask::of(0)},
                              Query{PhysicsWorld::kUnbounded, LayerMask::all()}}) {
            physics().overlapCircle({0, 0}, q.radius, q.mask, "Watched", near, tagged);
            physics().overlapCircle({0, 0}, q.radius, q.mask, watchedAndNear, filtered);
            EXPECT_EQ(tagged, filtered) << label << ", radius " << q.radius;
        }
        physics().overlapCircle({0, 0}, 5.0f, LayerMask::all(), "Watched", {}, tagged);
        std::vector<std::string> names;
        for (const engine::Collider* f : tagged) names.push_back(nameOf(f));
        EXPECT_EQ(names, expected) << label;
    };
    check("at first", {"a", "b", "c"});
    a->setTag("Untagged");
    check("a tag taken away", {"b", "c"});
    a->setTag("Watched");
    b->getComponent<engine::BoxCollider>()->setEnabled(false);
    check("a collider switched off", {"a", "c"});
    b->getComponent<engine::BoxCollider>()->setEnabled(true);
    c->setActive(false);
    check("switched on again, in its old place", {"a", "b"});
    // No tick comes before the next check: the returning c and the two new boxes have to be found
    // at once, in order of creation.
    c->setActive(true);
    engine::SceneObject* e = box("e", {1, 1}, {1, 1});
    e->setTag("Watched");
    box("f", {-1, 1}, {1, 1})->setTag("Watched");
    check("new ones", {"a", "b", "c", "e", "f"});
    // At 40, e is outside radius 5 and also fails the x < 20 of near, so it drops out of all the
    // queries.
    e->setPosition({40, 0, 0});
    tick();
    check("one moved away", {"a", "b", "c", "f"});
}

TEST_F(PhysicsQueriesTest, OverlapOrderIsTheSameOnEveryRun) {
    // Builds a spiral: box i sits 1 + i from the centre, turned 2.4 radians from the one before,
    // so boxes created in turn lie on different sides. The first twenty have their centres within
    // radius 20, well over the ten required below.
    const auto run = [this] {
        SetUp();
        for (int i = 0; i < 30; ++i) {
            const float angle = static_cast<float>(i) * 2.4f;
            box("box" + std::to_string(i), Vec2{std::cos(angle), std::sin(angle)} * (1.0f + i),
                {1, 1});
        }
        tick();
        std::vector<engine::Collider*> found;
        physics().overlapCircle({0, 0}, 20.0f, LayerMask::all(), found);
        std::vector<std::string> names;
        for (const engine::Collider* f : found) names.push_back(nameOf(f));
        return names;
    };
    const std::vector<std::string> first = run();
    EXPECT_GT(first.size(), 10u);
    EXPECT_EQ(run(), first);
}

TEST_F(PhysicsQueriesTest, OverlapPointReportsTheFirstContainingCollider) {
    box("floor", {0, 0}, {10, 10});
    box("rug", {1, 0}, {4, 4}, 0, true);
    box("high", {1, 0}, {4, 4}, kHighLayer);
    struct Case {
        Vec2 point;
        LayerMask mask;
        std::string expected;
    };
    // {1, 0} lies in all three boxes, and the first created wins unless the mask leaves it out.
    // {4, 4} is inside the floor, which reaches 5, but outside the other two, which end at x = 3
    // and y = 2.
    const Case cases[] = {
        {{1, 0}, LayerMask::all(), "floor"},
        {{1, 0}, LayerMask::of(kHighLayer), "high"},
        {{4, 4}, LayerMask::all(), "floor"},
        {{6, 0}, LayerMask::all(), "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nameOf(physics().overlapPoint(c.point, c.mask)), c.expected)
            << c.point.x << "," << c.point.y;
}

TEST_F(PhysicsQueriesTest, QueriesFollowRadiusChangesAtOnceAndMovesAfterTheStep) {
    engine::SceneObject* wave = object("wave", {0, 0});
    auto* circle = wave->addComponent<engine::CircleCollider>();
    circle->setRadius(1.0f);
    circle->setTrigger(true);
    EXPECT_EQ(physics().overlapPoint({5, 0}, LayerMask::all()), nullptr);
    // The point at 5 is outside radius 1 and inside radius 6. No tick follows the new radius or
    // the switching off, so the query has to know at once.
    circle->setRadius(6.0f);
    EXPECT_EQ(physics().overlapPoint({5, 0}, LayerMask::all()), circle);
    circle->setEnabled(false);
    EXPECT_EQ(physics().overlapPoint({5, 0}, LayerMask::all()), nullptr);
    circle->setEnabled(true);
    // After the tick the circle spans 94 to 106, so it has to answer at 104 and no longer at 5.
    wave->setPosition(Vec2{100, 0});
    tick();
    EXPECT_EQ(physics().overlapPoint({5, 0}, LayerMask::all()), nullptr);
    EXPECT_EQ(physics().overlapPoint({104, 0}, LayerMask::all()), circle);
}

}  // namespace

// A collider moved to another layer is seen there by every query at once, before any step, on
// its own object and on a part of a body below it; one that comes back to life keeps the layer
// its object took meanwhile.
TEST_F(PhysicsQueriesTest, QueriesSeeALayerChangeAtOnce) {
    // The crate has a collider and no body, while the arm's collider hangs below the body of root,
    // so both arrangements are put through the same change.
    engine::SceneObject* crate = box("crate", {10, 0}, {2, 2});
    engine::SceneObject* root = object("root", {0, 10});
    root->addComponent<engine::Body>();
    engine::SceneObject* arm = box("arm", {0, 10}, {2, 2}, 0);
    arm->setParent(root);
    tick();
    const LayerMask old = LayerMask::of(0);
    const LayerMask fresh = LayerMask::of(kHighLayer);
    for (engine::SceneObject* moved : {crate, arm}) {
        SCOPED_TRACE(moved->name());
        const Vec2 at = moved->position().xy();
        moved->setLayer(kHighLayer);
        EXPECT_EQ(nameOf(physics().overlapPoint(at, fresh)), moved->name());
        EXPECT_EQ(physics().overlapPoint(at, old), nullptr);
        std::vector<engine::Collider*> found;
        physics().overlapCircle(at, 0.5f, old, found);
        EXPECT_TRUE(found.empty());
        physics().overlapCircle(at, 0.5f, fresh, found);
        EXPECT_EQ(found.size(), 1u);
        // Starting 5 below the centre keeps the origin outside the box, since a ray skips a
        // collider it starts in. It meets the lower face after 4, within its length of 10.
        const Vec2 from = at - Vec2{0, 5};
        EXPECT_FALSE(physics().raycast(from, {0, 1}, 10.0f, old));
        const auto hit = physics().raycast(from, {0, 1}, 10.0f, fresh);
        EXPECT_EQ(nameOf(hit ? hit->collider : nullptr), moved->name());
    }
    crate->setActive(false);
    // The layer changes while the crate is inactive. Once active, its collider has to take layer 0
    // from the object instead of returning to kHighLayer, and without a tick.
    crate->setLayer(0);
    crate->setActive(true);
    EXPECT_EQ(nameOf(physics().overlapPoint({10, 0}, old)), "crate");
    EXPECT_EQ(physics().overlapPoint({10, 0}, fresh), nullptr);
}
