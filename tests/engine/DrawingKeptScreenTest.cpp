// The screen is kept from frame to frame and drawn again only where the frame changed: after any
// sequence of frames it shows exactly, pixel for pixel, what a renderer that draws every frame
// whole shows. A change left undrawn (a sprite that moved leaving its old place, a piece drawn
// in the wrong order, a step clipped a texel off) differs in some pixels of some frame.

#include <functional>
#include <memory>

#include "DrawingFixture.h"

#include "engine/draw/FilledImage.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

using namespace testing_support;
using engine::Renderer;
using engine::SceneObject;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

namespace {

// At 8 pixels a unit the view is 20 by 15 units, which decides what the positions below put on or
// off the screen.
constexpr int kScreenWidth = 160;
constexpr int kScreenHeight = 120;
constexpr float kScale = 8.0f;

/// A sprite of two colours, half see-through, so that what lies under it shows in its pixels.
engine::Sprite glassSprite(Rgb left, Rgb right, int width, int height) {
    engine::Sprite sprite = solidSprite(left, right, width, height, kScale);
    // Without blending, a copy of the surface takes over the alpha bytes instead of mixing the
    // colours with what is already there.
    SDL_SetSurfaceBlendMode(sprite->image->surface, SDL_BLENDMODE_NONE);
    SDL_Surface* surface = sprite->image->surface;
    for (int y = 0; y < height; ++y) {
        // Rows are pitch bytes apart, which may be more than 4 * width. The surface must have four
        // bytes a pixel with alpha in the last one; 128 of 255 is about half.
        auto* row = reinterpret_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) row[4 * x + 3] = 128;
    }
    return sprite;
}

// Holds one scene and two renderers that draw it, each to its own canvas: kept carries its screen
// over between frames, whole is told to start afresh each time. The world pictures overlap in a
// known order: ground -100, crate 0, glass 1, cone 2.
class DrawingKeptScreenTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        camera = &addCamera(kScale, kScreenHeight)->object();
        game->setScreenSize({kScreenWidth, kScreenHeight});
        // Tiles of 2 units over 40x30 units cover twice the view each way, so small camera moves
        // uncover no bare edge, and the two colours make a shifted tile visible.
        auto* ground = addSprite("Ground", solidSprite(kRed, kGreen, 16, 16, kScale), -100);
        ground->setDrawMode(engine::SpriteDrawMode::Tiled);
        ground->setSize({40, 30});
        crate = addSprite("Crate", solidSprite({255, 255, 255}, {90, 90, 90}, 8, 8, kScale), 0);
        crate->object().setPosition(Vec3(-3, -1, 0));
        glass = addSprite("Glass", glassSprite(kBlue, {250, 200, 0}, 24, 12), 1);
        glass->object().setPosition(Vec3(2, 1, 0));
        cone = scene->createObject("Cone")->addComponent<engine::FilledImage>();
        cone->setSprite(discSprite({230, 230, 230}, 64, kScale));
        cone->setColor({1, 1, 1, 0.35f});
        cone->setFillOrigin(engine::FillOrigin::Right);
        cone->setFillAmount(0.25f);
        cone->setRimColor({1, 1, 0, 1});
        cone->setRimWidth(2.0f);
        cone->setRimDash(5.0f);
        cone->setSortingOrder(2);
        cone->object().setPosition(Vec3(-4, 3, 0));
        SceneObject* label = scene->createObject("Label");
        auto* rect = label->addComponent<engine::UiRect>();
        rect->setAnchor(engine::UiAnchor::Center);
        rect->setSize({1280, 300});
        text = label->addComponent<engine::UiText>();
        text->setText("12");
        // The interface scale is 120 / 720 here, so 300 becomes 50 pixels.
        text->setFontSize(300);
        text->setColor({1, 1, 1, 1});
        // Both read the same draw sources, so a difference between the screens comes from how the
        // frames were drawn, not from the scene.
        kept = std::make_unique<Renderer>(keptCanvas.renderer(), game->drawSources());
        whole = std::make_unique<Renderer>(wholeCanvas.renderer(), game->drawSources());
    }

    SpriteRenderer* addSprite(const std::string& name, engine::Sprite picture, int order) {
        auto* sprite = scene->createObject(name)->addComponent<SpriteRenderer>();
        sprite->setSprite(std::move(picture));
        sprite->setSortingOrder(order);
        return sprite;
    }

    /// Draws the next frame with both renderers; the number of pixels where their screens differ.
    int drawBoth() {
        kept->draw();
        // Asked for before each draw; without it this renderer would also keep its screen, and the
        // comparison would prove nothing.
        whole->redrawWhole();
        whole->draw();
        const engine::PixelImage& a = kept->screen();
        const engine::PixelImage& b = whole->screen();
        EXPECT_EQ(a.pixels.size(), b.pixels.size());
        int differing = 0;
        for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
            differing += a.pixels[i] == b.pixels[i] ? 0 : 1;
        // What the target shows is the kept screen: its texture was sent only where it changed.
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) {
                // The image's rows run from the top, the canvas's y from the bottom: y 0 is row
                // 119. Red sits in the lowest byte, then green, then blue.
                const std::uint32_t p = a.row(kScreenHeight - 1 - y)[x];
                const Rgb screen{static_cast<int>(p & 255), static_cast<int>((p >> 8) & 255),
                                 static_cast<int>((p >> 16) & 255)};
                if (!(keptCanvas.at(x, y) == screen)) {
                    ADD_FAILURE() << "the target shows " << keptCanvas.at(x, y) << " at (" << x
                                  << ", " << y << "), the screen " << screen;
                    return differing;
                }
            }
        return differing;
    }

    SceneObject* camera = nullptr;
    SpriteRenderer* crate = nullptr;
    SpriteRenderer* glass = nullptr;
    engine::FilledImage* cone = nullptr;
    engine::UiText* text = nullptr;
    Canvas keptCanvas{kScreenWidth, kScreenHeight};
    Canvas wholeCanvas{kScreenWidth, kScreenHeight};
    // Declared after the canvases and so destroyed before them, since each renderer draws through
    // a canvas's renderer.
    std::unique_ptr<Renderer> kept, whole;
};

TEST_F(DrawingKeptScreenTest, FramesDrawnWhereTheyChangedLookAsFramesDrawnWhole) {
    // What a frame may cost: no pixel, some but not all, the whole screen, or no claim.
    enum class Redrawn { None, Part, Whole, Any };
    // The steps run in this order on one scene and build on each other: the crate is already under
    // the glass when the glass changes colour, and the edge sprite is placed before the view
    // moves. The first two frames are drawn whole; a third without changes then redraws nothing.
    const struct {
        const char* change;
        std::function<void()> apply;
        Redrawn redrawn;
    } steps[] = {
        {"the first frame", [] {}, Redrawn::Whole},
        {"the floors are kept", [] {}, Redrawn::Whole},
        {"nothing", [] {}, Redrawn::None},
        {"a sprite moves a fraction of a pixel",
         [&] { crate->object().setPosition(Vec3(-2.93f, -1.02f, 0)); }, Redrawn::Part},
        {"it moves under the glass", [&] { crate->object().setPosition(Vec3(1.4f, 0.6f, 0)); },
         Redrawn::Part},
        {"it turns", [&] { crate->object().setLocalRotation(33.0f); }, Redrawn::Part},
        {"the glass changes colour",
         [&] {
             glass->setColor({1, 0.5f, 0.5f, 0.8f});
         },
         Redrawn::Part},
        {"the glass goes under the crate", [&] { glass->setSortingOrder(-1); }, Redrawn::Part},
        {"the cone widens", [&] { cone->setFillAmount(0.4f); }, Redrawn::Part},
        {"the cone turns", [&] { cone->object().setLocalRotation(-50.0f); }, Redrawn::Part},
        {"the text changes", [&] { text->setText("11"); }, Redrawn::Part},
        {"the crate vanishes", [&] { crate->setEnabled(false); }, Redrawn::Part},
        {"a sprite appears half off the screen",
         [&] {
             // Two units wide around (9.6, -7.2), while the view ends at x 10 and y -7.5: it
             // crosses the right and the bottom edge.
             addSprite("Edge", solidSprite(kBlue, 16, 16, kScale), 3)
                 ->object()
                 .setPosition(Vec3(9.6f, -7.2f, 0));
         },
         Redrawn::Part},
        {"the view moves a fraction of a pixel",
         [&] { camera->setPosition(camera->position() + Vec3(0.03f, 0.01f, 0)); }, Redrawn::Any},
        {"the view moves a few pixels",
         [&] { camera->setPosition(camera->position() + Vec3(0.5f, -0.25f, 0)); }, Redrawn::Whole},
        {"the view holds still", [] {}, Redrawn::Any},
        {"the crate comes back, the glass goes",
         [&] {
             crate->setEnabled(true);
             glass->object().setActive(false);
         },
         Redrawn::Part},
        {"nothing again", [] {}, Redrawn::None},
    };
    const long screen = static_cast<long>(kScreenWidth) * kScreenHeight;
    // The larger camera move, (0.5, -0.25), is 4 and 2 pixels and redraws the whole screen. The
    // smaller, (0.03, 0.01), is under a quarter of a pixel, and there the picture is checked but
    // not the cost.
    for (const auto& step : steps) {
        step.apply();
        EXPECT_EQ(drawBoth(), 0) << "after: " << step.change;
        const long redrawn = kept->lastFrame().redrawnPixels;
        switch (step.redrawn) {
            case Redrawn::None:
                EXPECT_EQ(redrawn, 0) << step.change;
                break;
            case Redrawn::Part:
                EXPECT_GT(redrawn, 0) << step.change;
                // Less than 160 * 120 = 19200, so falling back to whole frames fails here even
                // though the picture would be right.
                EXPECT_LT(redrawn, screen) << step.change;
                break;
            case Redrawn::Whole:
                EXPECT_EQ(redrawn, screen) << step.change;
                break;
            case Redrawn::Any:
                break;
        }
    }
}

TEST_F(DrawingKeptScreenTest, ScreenOfANewSizeIsDrawnWhole) {
    // Two frames bring the renderer to where an unchanged scene costs nothing, so the full redraw
    // below is due to the new size.
    drawBoth();
    drawBoth();
    game->setScreenSize({100, 80});
    // Drawn directly, not through drawBoth, whose loops walk 160x120 pixels and would run past a
    // screen of 100x80.
    kept->draw();
    EXPECT_EQ(kept->lastFrame().redrawnPixels, 100L * 80L);
    kept->draw();  // the floors are kept from here on
    kept->draw();
    EXPECT_EQ(kept->lastFrame().redrawnPixels, 0);
}

}  // namespace
