// The floors, the tiled sprites at the bottom of the draw order and the pictures between them, are
// kept drawn from one frame to
// the next: whatever moves or changes, a renderer that keeps drawing shows what a renderer that
// draws the scene for the first time shows, give or take a line of pixels along an edge that
// falls on a pixel boundary (the kept floors are drawn further from the origin, so their float
// positions round a hair differently). A floor left stale or copied a pixel off differs in
// thousands of pixels.

#include <functional>

#include "DrawingFixture.h"

#include "engine/draw/SpriteRenderer.h"

using namespace testing_support;
using engine::SceneObject;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr float kPixelsPerUnit = 8.0f;

class DrawingFloorsTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        camera = &addCamera(kPixelsPerUnit, kHeight)->object();
        // Tiles of two colours, so that a floor copied to the wrong place shows.
        ground =
            addFloor("Ground", solidSprite(kRed, kGreen, 16, 16, kPixelsPerUnit), {40, 30}, -100);
        room = addFloor("Room", solidSprite(kBlue, kGreen, 8, 8, kPixelsPerUnit), {6, 4}, -99);
        room->object().setPosition(Vec3(3, 2, 0));
        auto* crate = scene->createObject("Crate")->addComponent<SpriteRenderer>();
        crate->setSprite(solidSprite({255, 255, 255}, 8, 8, kPixelsPerUnit));
        crate->object().setPosition(Vec3(-2, -1, 0));
    }

    SpriteRenderer* addFloor(const std::string& name, engine::Sprite tile, Vec2 size, int order) {
        auto* floor = scene->createObject(name)->addComponent<SpriteRenderer>();
        floor->setSprite(std::move(tile));
        floor->setDrawMode(engine::SpriteDrawMode::Tiled);
        floor->setSize(size);
        floor->setSortingOrder(order);
        return floor;
    }

    /// Pixels of `kept` that differ from the scene drawn by a renderer of its own.
    int differences(const Canvas& kept) {
        Canvas fresh(kWidth, kHeight);
        draw(fresh);
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) count += kept.at(x, y) == fresh.at(x, y) ? 0 : 1;
        return count;
    }

    SceneObject* camera = nullptr;
    SpriteRenderer* ground = nullptr;
    SpriteRenderer* room = nullptr;
};

TEST_F(DrawingFloorsTest, KeptFloorsLookAsFloorsDrawnAfresh) {
    const struct {
        const char* change;
        std::function<void()> apply;
    } steps[] = {
        {"nothing", [] {}},
        {"the camera moves a few pixels",
         [&] { camera->setPosition(camera->position() + Vec3(0.5f, -0.25f, 0)); }},
        {"the camera moves further than the kept margin",
         [&] { camera->setPosition(camera->position() + Vec3(12, 9, 0)); }},
        {"a floor is tinted",
         [&] {
             room->setColor({1, 1, 1, 0.5f});
         }},
        {"a floor moves", [&] { room->object().setPosition(Vec3(4, 2, 0)); }},
        {"a floor's picture is swapped",
         [&] { room->setSprite(solidSprite(kGreen, kRed, 8, 8, kPixelsPerUnit)); }},
        {"the camera zooms in", [&] { camera->setPosition(camera->position() + Vec3(0, 0, 2)); }},
        {"the lowest floor is switched off", [&] { ground->setEnabled(false); }},
        {"the background shows in another colour",
         [&] {
             camera->getComponent<engine::Camera>()->setBackground({0.9f, 0.6f, 0.1f, 1});
         }},
        {"the lower floor is back above the other",
         [&] {
             ground->setEnabled(true);
             ground->setSortingOrder(-98);
         }},
    };
    Canvas kept(kWidth, kHeight);
    game->setScreenSize(kept.size());
    engine::Renderer renderer(kept.renderer(), game->drawSources());
    for (const auto& step : steps) {
        step.apply();
        for (int frame = 0; frame < 3; ++frame) {
            renderer.draw();
            EXPECT_LE(differences(kept), kWidth + kHeight) << step.change << ", frame " << frame;
        }
    }
}

/// A picture laid on the ground between its tiled layers (a rug under a light laid over the
/// level) is kept with the floors: a frame then copies them all and draws the rest, and moving the
/// rug shows it moved.
TEST_F(DrawingFloorsTest, PictureBetweenFloorsIsKeptWithThem) {
    auto* rug = scene->createObject("Rug")->addComponent<SpriteRenderer>();
    rug->setSprite(solidSprite(kBlue, 8, 8, kPixelsPerUnit));
    rug->setSortingOrder(-99);
    addFloor("Light", solidSprite({40, 40, 40}, 16, 16, kPixelsPerUnit), {40, 30}, -98)
        ->setColor({1, 1, 1, 0.3f});
    Canvas kept(kWidth, kHeight);
    game->setScreenSize(kept.size());
    engine::Renderer renderer(kept.renderer(), game->drawSources());
    for (const Vec3 at : {Vec3(-6, 3, 0), Vec3(5, -4, 0)}) {
        rug->object().setPosition(at);
        for (int frame = 0; frame < 3; ++frame) renderer.draw();
        // The ground, the room, the rug and the light; not the crate above them.
        EXPECT_EQ(renderer.lastFrame().keptFloors, 4);
        EXPECT_LE(differences(kept), kWidth + kHeight);
    }
}

}  // namespace
