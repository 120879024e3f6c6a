/*
 * Checks the tree of scene objects: world poses, activity, look-ups, the kept lists by class and
 * tag, removal and copies spawned from a template. Each test builds a small tree in an empty
 * scene, changes it and compares what the scene reports with expected values. Some table tests
 * build a new tree for each case, while others let each step start from the tree the step before
 * left, so there the order matters. Most changes are read straight back, but removal takes effect
 * only at the end of a frame, which is why destroy is followed by game->frame. The order of hooks
 * is read from the journal that Probe components share.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Assets.h"
#include "engine/draw/LineRenderer.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "support/TestEngine.h"

using namespace testing_support;
using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

namespace {

class SceneTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is static, so entries left by an earlier test would otherwise show up in
        // this one.
        Probe::journal().clear();
        game = makeEngine();
        scene = &game->newEmptyScene();
    }
    std::unique_ptr<engine::Engine> game;
    engine::Scene* scene = nullptr;
};

TEST_F(SceneTreeTest, WorldTransformFollowsTheHierarchy) {
    SceneObject* parent = scene->createObject("parent");
    parent->setLocalPosition({10, 0, 0});
    parent->setLocalRotation(90);
    parent->setLocalScale({2, 2, 1});
    SceneObject* child = scene->createObject("child", parent);
    child->setLocalPosition({1, 0, 0});
    child->setLocalRotation(10);
    // Parent scale, then rotation, then position: (1, 0) becomes (2, 0), then (0, 2), then (10,
    // 2). The rotations add up to 90 + 10 = 100.
    EXPECT_NEAR(child->position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(child->position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(child->rotation(), 100.0f, 1e-4f);
    // Setting a world position goes the other way: (0, 0) - (10, 0) is (-10, 0), turned back by 90
    // degrees it is (0, 10), and divided by the scale of 2 it is (0, 5).
    child->setPosition(Vec3{0, 0, 0});
    EXPECT_NEAR(child->localPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(child->localPosition().y, 5.0f, 1e-4f);
    // Negative angles are read back with a full turn added: -30 as 330, and the local angle -30 -
    // 90 = -120 as 240.
    child->setRotation(-30);
    EXPECT_NEAR(child->rotation(), 330.0f, 1e-4f);
    EXPECT_NEAR(child->localRotation(), 240.0f, 1e-4f);
}

// The world pose is kept once read: every write that moves an object must reach the poses kept
// below it, however deep, and a move under another parent must too.
TEST_F(SceneTreeTest, AKeptWorldPoseFollowsEveryChangeAboveIt) {
    struct Case {
        const char* label;
        std::function<void(SceneObject& top, SceneObject& middle, SceneObject& other)> change;
        Vec2 expected;  // the leaf's world position afterwards
    };
    // The leaf starts at (1, 1), from middle at (1, 0) and its own (0, 1). Turning top by 90
    // degrees sends that to (-1, 1), scaling top by (3, 2) gives (3, 2), and putting middle at
    // (-4, -4) leaves the leaf one above it, at (-4, -3). Once middle is under other, at (20, 0),
    // the leaf stays at (1, 1) if the world pose is kept and lands at (21, 1) if the local one is.
    const Case cases[] = {
        {"top moved",
         [](SceneObject& top, SceneObject&, SceneObject&) {
             top.setLocalPosition({5, 0, 0});
         },
         {6, 1}},
        {"top turned",
         [](SceneObject& top, SceneObject&, SceneObject&) { top.setLocalRotation(90); },
         {-1, 1}},
        {"top scaled",
         [](SceneObject& top, SceneObject&, SceneObject&) {
             top.setLocalScale({3, 2, 1});
         },
         {3, 2}},
        {"middle placed in the world",
         [](SceneObject&, SceneObject& middle, SceneObject&) {
             middle.setPosition(Vec3{-4, -4, 0});
         },
         {-4, -3}},
        {"middle under another, pose kept",
         [](SceneObject&, SceneObject& middle, SceneObject& other) {
             middle.setParent(&other, true);
         },
         {1, 1}},
        {"middle under another, local pose kept",
         [](SceneObject&, SceneObject& middle, SceneObject& other) {
             middle.setParent(&other, false);
         },
         {21, 1}},
        {"middle taken out and added under another",
         [](SceneObject& top, SceneObject& middle, SceneObject& other) {
             other.addChild(top.detachChild(&middle));
         },
         {21, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SceneObject* top = scene->createObject("top");
        SceneObject* middle = scene->createObject("middle", top);
        middle->setLocalPosition({1, 0, 0});
        SceneObject* leaf = scene->createObject("leaf", middle);
        leaf->setLocalPosition({0, 1, 0});
        SceneObject* other = scene->createObject("other");
        other->setLocalPosition({20, 0, 0});
        // Without this read no pose would be kept yet, and a case could pass even if its change
        // failed to reach the leaf.
        ASSERT_EQ(leaf->position().xy(), (Vec2{1, 1}));  // now kept on the whole chain
        c.change(*top, *middle, *other);
        EXPECT_NEAR(leaf->position().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(leaf->position().y, c.expected.y, 1e-4f);
        // Read again: the pose kept now is the new one, and a later write still reaches it.
        other->setLocalPosition({20, 10, 0});
        top->setLocalPosition(top->localPosition() + Vec3{0, 100, 0});
        // Just one of the two writes lies above the leaf: other rises by 10 and top by 100, so the
        // added height tells which of them the leaf follows.
        const bool underOther = leaf->isDescendantOf(other);
        EXPECT_NEAR(leaf->position().y, c.expected.y + (underOther ? 10.0f : 100.0f), 1e-4f);
        scene->destroy(top);
        scene->destroy(other);
        game->frame(0.02f);
    }
}

TEST_F(SceneTreeTest, ActivityVersionCountsChangesBelowAnObjectOnly) {
    struct Case {
        const char* label;
        std::function<void(SceneObject& leaf, SceneObject& other)> change;
        bool seenByTop;  // the leaf's top object tells the change
    };
    // A change counts when it alters activity or membership below top. Setting a flag to the value
    // it has, moving a position and switching an object in another tree must leave the version
    // alone.
    const Case cases[] = {
        {"leaf switched off", [](SceneObject& leaf, SceneObject&) { leaf.setActive(false); }, true},
        {"leaf switched to what it is",
         [](SceneObject& leaf, SceneObject&) { leaf.setActive(true); }, false},
        {"child added to the leaf",
         [this](SceneObject& leaf, SceneObject&) { scene->createObject("new", &leaf); }, true},
        {"leaf moved away", [](SceneObject& leaf, SceneObject& other) { leaf.setParent(&other); },
         true},
        {"other object switched off",
         [](SceneObject&, SceneObject& other) { other.setActive(false); }, false},
        {"leaf moved",
         [](SceneObject& leaf, SceneObject&) {
             leaf.setLocalPosition({1, 2, 3});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SceneObject* top = scene->createObject("top");
        // The leaf sits two levels down, so a change has to be passed up through middle to reach
        // top.
        SceneObject* leaf = scene->createObject("leaf", scene->createObject("middle", top));
        SceneObject* other = scene->createObject("other");
        // Taken after the tree is built, because adding children counts too. Only a difference is
        // tested, not its size.
        const unsigned before = top->activityVersion();
        c.change(*leaf, *other);
        EXPECT_EQ(top->activityVersion() != before, c.seenByTop);
        scene->destroy(top);
        scene->destroy(other);
        game->frame(0.02f);
    }
}

TEST_F(SceneTreeTest, InactiveGroupIsCreatedOnlyWhenFirstActivated) {
    SceneObject* group = scene->createObject("group");
    group->setActive(false);
    SceneObject* member = scene->createObject("member", group);
    // The label is set while the group is inactive, before any hook has run, which is why the
    // first entry already reads m:create.
    member->addComponent<Probe>()->label = "m";
    game->frame(0.02f);
    EXPECT_TRUE(Probe::journal().empty());
    EXPECT_FALSE(member->activeInHierarchy());

    group->setActive(true);
    EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"m:create", "m:enable"}));
    group->setActive(false);
    group->setActive(true);
    // Creation happens once; enable and disable each time.
    EXPECT_EQ(Probe::journal(),
              (std::vector<std::string>{"m:create", "m:enable", "m:disable", "m:enable"}));
}

TEST_F(SceneTreeTest, ChildOfInactiveParentStaysInactiveWhenItsOwnFlagIsSet) {
    SceneObject* parent = scene->createObject("p");
    SceneObject* child = scene->createObject("c", parent);
    parent->setActive(false);
    child->setActive(false);
    // Sets only the child's own flag. An object is active in the hierarchy only while its parents
    // are too, so the flag takes effect later, when the parent comes back.
    child->setActive(true);
    EXPECT_FALSE(child->activeInHierarchy());
    parent->setActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(SceneTreeTest, LookUps) {
    SceneObject* a = scene->createObject("a");
    a->setTag("Red team");
    SceneObject* b = scene->createObject("b", a);
    SceneObject* c = scene->createObject("c", b);
    c->setTag("Red team");
    SceneObject* hidden = scene->createObject("hidden", a);
    hidden->setTag("Red team");
    hidden->setActive(false);
    Probe* onC = c->addComponent<Probe>();
    Probe* onHidden = hidden->addComponent<Probe>();

    EXPECT_EQ(scene->findWithTag("Red team"), a);
    EXPECT_EQ(scene->findWithTag("red team"), nullptr);  // exact to case
    std::vector<SceneObject*> all;
    scene->findAllWithTag("Red team", all);
    EXPECT_EQ(all, (std::vector<SceneObject*>{a, c}));  // scene order, active only

    EXPECT_EQ(a->findChild("b"), b);
    EXPECT_EQ(a->findChild("c"), nullptr);  // children only
    EXPECT_EQ(a->find("b/c"), c);
    EXPECT_EQ(a->find("hidden"), hidden);  // inactive found by path
    EXPECT_EQ(scene->find("a/b/c"), c);
    EXPECT_EQ(c->path(), "a/b/c");

    EXPECT_EQ(a->getComponentInChildren<Probe>(), onC);
    hidden->setActive(true);
    // Depth first in child order: b's subtree comes before hidden.
    EXPECT_EQ(a->getComponentInChildren<Probe>(), onC);
    // The search upwards begins at the object itself, so c finds its own probe. Neither b nor a
    // has one, and the probe on c lies below them, where this search does not look.
    EXPECT_EQ(c->getComponentInParent<Probe>(), onC);
    EXPECT_EQ(b->getComponentInParent<Probe>(), nullptr);
    hidden->setActive(false);
    std::vector<Probe*> found;
    a->getComponentsInChildren(found);
    EXPECT_EQ(found, (std::vector<Probe*>{onC}));
    found.clear();
    // With true, inactive objects are taken in as well; hidden follows c because b's subtree is
    // walked first.
    a->getComponentsInChildren(found, true);
    EXPECT_EQ(found, (std::vector<Probe*>{onC, onHidden}));
}

TEST_F(SceneTreeTest, LookUpByClassFindsThatClassOnlyAndABaseFindsEveryKindOfIt) {
    SceneObject* o = scene->createObject("crate");
    auto* sprite = o->addComponent<engine::SpriteRenderer>();
    auto* circle = o->addComponent<engine::CircleCollider>();
    auto* box = o->addComponent<engine::BoxCollider>();
    EXPECT_EQ(o->getComponent<engine::SpriteRenderer>(), sprite);
    EXPECT_EQ(o->getComponent<engine::BoxCollider>(), box);
    EXPECT_EQ(o->getComponent<engine::Collider>(), circle);  // the first of either kind
    EXPECT_EQ(o->getComponent<engine::LineRenderer>(), nullptr);
    std::vector<engine::Collider*> colliders;
    o->getComponentsInChildren(colliders);
    EXPECT_EQ(colliders, (std::vector<engine::Collider*>{circle, box}));
    std::vector<engine::CircleCollider*> circles;
    o->getComponentsInChildren(circles);
    EXPECT_EQ(circles, (std::vector<engine::CircleCollider*>{circle}));
}

/// The kept list of the sprites and lines on active objects, in scene order, after each change
/// of the tree: the list a walk of the scene finds.
TEST_F(SceneTreeTest, ClassListsFollowObjectsThatComeGoAndMove) {
    SceneObject* a = scene->createObject("a");
    SceneObject* b = scene->createObject("b");
    SceneObject* c = scene->createObject("c", a);
    a->addComponent<engine::SpriteRenderer>();
    b->addComponent<engine::LineRenderer>();
    c->addComponent<engine::SpriteRenderer>();
    // Joins the names in list order, with a dash after a line and nothing after a sprite: "b-b"
    // means that b carries a line and then a sprite.
    const auto kept = [&] {
        std::string names;
        for (const engine::Component* k : scene->activeOfClasses(
                 {engine::SpriteRenderer::classTag(), engine::LineRenderer::classTag()}))
            names += k->object().name() + (k->tag() == engine::LineRenderer::classTag() ? "-" : "");
        return names;
    };
    // Each step works on the tree left by the last. Once c sits under b the order is a, b, c. The
    // second component of b is listed after its line because it was added later, and removing b
    // takes c along, which leaves the sprite of a and the line of d.
    const struct {
        const char* change;
        std::function<void()> apply;
        std::string expected;
    } steps[] = {
        {"at the start", [] {}, "acb-"},
        {"an object is switched off", [&] { a->setActive(false); }, "b-"},
        {"and on again", [&] { a->setActive(true); }, "acb-"},
        {"a child moves to a later parent", [&] { c->setParent(b, true); }, "ab-c"},
        {"a sprite is added to an active object",
         [&] { b->addComponent<engine::SpriteRenderer>(); }, "ab-bc"},
        {"an object is made",
         [&] { scene->createObject("d", a)->addComponent<engine::LineRenderer>(); }, "ad-b-bc"},
        {"an unrelated object is made", [&] { scene->createObject("e")->addComponent<Probe>(); },
         "ad-b-bc"},
        {"an object is removed",
         [&] {
             scene->destroy(b);
             game->frame(0.01f);
         },
         "ad-"},
    };
    for (const auto& step : steps) {
        step.apply();
        EXPECT_EQ(kept(), step.expected) << step.change;
    }
}

/// The kept list of the active objects with a tag, in scene order, after each change of the
/// tree or of a tag: the list a walk of the scene finds.
TEST_F(SceneTreeTest, TagListsFollowObjectsThatComeGoMoveAndChangeTag) {
    SceneObject* a = scene->createObject("a");
    SceneObject* b = scene->createObject("b");
    SceneObject* c = scene->createObject("c", a);
    a->setTag("Red team");
    c->setTag("Red team");
    const auto kept = [&] {
        // The look-up appends, so the null entry must survive at index 0 and the names are read
        // from index 1. If the vector were cleared first, the first name would be lost and the
        // comparison would fail.
        std::vector<SceneObject*> found{nullptr};  // what is there stays
        scene->findAllWithTag("Red team", found);
        std::string names;
        for (std::size_t i = 1; i < found.size(); ++i) names += found[i]->name();
        return names;
    };
    // Steps build on each other, and activity is inherited: switching a off also hides its child
    // c, and once c is under b, switching b off hides both. Moving c under the still untagged b
    // leaves the names unchanged. The last step removes a together with its children d and e.
    const struct {
        const char* change;
        std::function<void()> apply;
        std::string expected;
    } steps[] = {
        {"at the start", [] {}, "ac"},
        {"an object is switched off", [&] { a->setActive(false); }, ""},
        {"and on again", [&] { a->setActive(true); }, "ac"},
        {"a child moves to a later parent", [&] { c->setParent(b, true); }, "ac"},
        {"an object takes the tag", [&] { b->setTag("Red team"); }, "abc"},
        {"and leaves it", [&] { a->setTag("Blue team"); }, "bc"},
        {"an inactive object takes it",
         [&] {
             b->setActive(false);
             a->setTag("Red team");
         },
         "a"},
        {"a tagged object is made", [&] { scene->createObject("d", a)->setTag("Red team"); }, "ad"},
        {"a tagged object is spawned active under an active parent",
         [&] {
             b->setActive(true);
             // Built and tagged outside the scene, so no tag changes while it is inside: adding
             // the object has to bring the list up to date by itself.
             auto made = std::make_unique<SceneObject>("e");
             made->setTag("Red team");
             scene->addObject(std::move(made), a);
         },
         "adebc"},
        {"an object is removed",
         [&] {
             scene->destroy(a);
             game->frame(0.01f);
         },
         "bc"},
    };
    for (const auto& step : steps) {
        step.apply();
        EXPECT_EQ(kept(), step.expected) << step.change;
    }
}

TEST_F(SceneTreeTest, HandlesReadEmptyAfterRemovalAtTheEndOfTheFrame) {
    SceneObject* o = scene->createObject("o");
    Probe* p = o->addComponent<Probe>();
    p->label = "o";
    Ref<SceneObject> objectRef(o);
    Ref<Probe> componentRef(p);
    scene->destroy(o);
    EXPECT_TRUE(objectRef);  // still there until the end of the frame
    game->frame(0.02f);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(scene->find("o"), nullptr);
    // Removal disables the component before it removes it. The journal is used for this because o
    // and p no longer point to living objects after the frame.
    const auto& j = Probe::journal();
    EXPECT_EQ(j.back(), "o:remove");
    EXPECT_EQ(*(j.end() - 2), "o:disable");
}

TEST_F(SceneTreeTest, DelayedRemovalFallsDueInGameTime) {
    SceneObject* o = scene->createObject("o");
    Ref<SceneObject> ref(o);
    scene->destroy(o, 0.1f);
    // 4 frames of 0.02 s make 0.08 s of the 0.1 s delay; the 10 paused frames add nothing, and one
    // more frame completes it and removes the object.
    for (int i = 0; i < 4; ++i) game->frame(0.02f);
    EXPECT_TRUE(ref);
    game->time().timeScale = 0.0f;
    for (int i = 0; i < 10; ++i) game->frame(0.02f);
    EXPECT_TRUE(ref) << "paused game time does not bring a removal nearer";
    game->time().timeScale = 1.0f;
    game->frame(0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(SceneTreeTest, RemovingAParentRemovesChildrenAndSecondRemovalIsHarmless) {
    SceneObject* parent = scene->createObject("p");
    SceneObject* child = scene->createObject("c", parent);
    Ref<SceneObject> childRef(child);
    scene->destroy(child);
    // The child is already due for removal when its parent is destroyed as well, and the parent is
    // asked for twice; a single frame must settle all three requests.
    scene->destroy(parent);
    scene->destroy(parent);
    game->frame(0.02f);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(scene->root().childCount(), 0u);
}

TEST_F(SceneTreeTest, SpawnedCopyHasItsOwnPartsAndHooksHaveRunOnReturn) {
    engine::TemplateAsset prefab;
    prefab.path = "prefabs/test.json";
    prefab.root = std::make_unique<SceneObject>("Root");
    SceneObject* part = prefab.root->addChild(std::make_unique<SceneObject>("Part"));
    Probe* rootProbe = prefab.root->addComponent<Probe>();
    Probe* partProbe = part->addComponent<Probe>();
    rootProbe->label = "root";
    partProbe->label = "part";
    SceneObject* outside = scene->createObject("outside");
    rootProbe->friendObject = part;
    rootProbe->partner = partProbe;
    rootProbe->group = {Ref<SceneObject>(part), Ref<SceneObject>(outside)};
    EXPECT_TRUE(Probe::journal().empty()) << "a template is never live";

    SceneObject* copy = scene->spawn(prefab, {5, 6, 0}, 90);
    ASSERT_NE(copy, nullptr);
    // Both create hooks run before the first enable hook, parent before child. The labels in the
    // entries show that the fields were copied before the hooks ran.
    EXPECT_EQ(Probe::journal(), (std::vector<std::string>{"root:create", "part:create",
                                                          "root:enable", "part:enable"}));
    Probe* copyProbe = copy->getComponent<Probe>();
    SceneObject* copyPart = copy->findChild("Part");
    // References into the template are turned to the matching parts of the copy: the copied probe
    // points at the copy's Part and at the probe on it, not at the template's.
    EXPECT_EQ(copyProbe->friendObject.get(), copyPart);
    EXPECT_EQ(copyProbe->partner.get(), copyPart->getComponent<Probe>());
    EXPECT_EQ(copyProbe->group[0].get(), copyPart);
    EXPECT_EQ(copyProbe->group[1].get(), outside) << "references outside the template stay";
    EXPECT_NEAR(copy->position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(copy->rotation(), 90.0f, 1e-5f);
    EXPECT_EQ(rootProbe->friendObject.get(), part) << "the template itself is untouched";
}

}  // namespace
