/*
 * Draws small interface scenes to a Canvas and reads single pixels back. A test puts an image,
 * button or text on a rect, draws, changes one property and draws again, so later expectations
 * rest on the state left by earlier steps. Pixel y counts upward, as the radial and cursor cases
 * show. On a canvas 72 pixels high, ten interface units make one pixel.
 */
#include "DrawingFixture.h"

#include "engine/draw/SpriteRenderer.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

using namespace testing_support;
using engine::SceneObject;
using engine::UiAnchor;

namespace {

class DrawingInterfaceTest : public DrawingTest {
protected:
    /// A rect covering the whole 72x72 canvas (reference 720 high: scale 0.1).
    SceneObject* addFullRect(const std::string& name) {
        SceneObject* o = scene->createObject(name);
        auto* rect = o->addComponent<engine::UiRect>();
        rect->setAnchor(UiAnchor::Center);
        rect->setSize({720, 720});
        return o;
    }
    // The 8x8 picture is stretched over the 72x72 pixels of the rect, so a probe on the canvas
    // meets its colour unless a fill cuts it off there.
    engine::UiImage* addImage(Rgb color) {
        auto* image = addFullRect("image")->addComponent<engine::UiImage>();
        image->setSprite(solidSprite(color, 8, 8, 1.0f));
        return image;
    }
};

TEST_F(DrawingInterfaceTest, HorizontalFillShowsThePartFromItsOrigin) {
    engine::UiImage* image = addImage(kRed);
    image->setFillMethod(engine::ImageFillMethod::Horizontal);
    // A quarter of 72 pixels is 18 columns: x 0..18 from the left, which is the origin until one
    // is set, and x 54..72 once the origin is the right.
    image->setFillAmount(0.25f);
    Canvas canvas(72, 72);
    draw(canvas);
    EXPECT_EQ(canvas.at(5, 36), kRed);
    EXPECT_EQ(canvas.at(30, 36), kBlack);
    image->setFillOrigin(engine::FillOrigin::Right);
    draw(canvas);
    EXPECT_EQ(canvas.at(5, 36), kBlack);
    EXPECT_EQ(canvas.at(66, 36), kRed);
    image->setFillAmount(0.0f);
    draw(canvas);
    EXPECT_EQ(canvas.at(66, 36), kBlack);
}

TEST_F(DrawingInterfaceTest, RadialFillShowsItsSector) {
    engine::UiImage* image = addImage(kGreen);
    image->setFillMethod(engine::ImageFillMethod::Radial);
    image->setFillOrigin(engine::FillOrigin::Top);
    image->setClockwise(true);
    image->setFillAmount(0.25f);  // the top right quarter
    Canvas canvas(72, 72);
    draw(canvas);
    // The sector runs clockwise from straight up to +x, so of the three quarters probed only the
    // one with x and y above 36 lies in it.
    EXPECT_EQ(canvas.at(54, 54), kGreen);
    EXPECT_EQ(canvas.at(18, 54), kBlack);
    EXPECT_EQ(canvas.at(54, 18), kBlack);
}

TEST_F(DrawingInterfaceTest, ImageWithoutPictureIsAColouredPanelDrawnOverTheWorld) {
    addCamera(10.0f, 72.0f);
    auto* world = scene->createObject("world")->addComponent<engine::SpriteRenderer>();
    world->setSprite(solidSprite(kRed, 100, 100, 10.0f));
    // The sprite is 100 pixels across and would fill the canvas; even an order of 1000 does not
    // lift it over the interface.
    world->setSortingOrder(1000);
    auto* panel = addFullRect("panel")->addComponent<engine::UiImage>();
    panel->setColor({0, 0, 1, 1});
    Canvas canvas(72, 72);
    draw(canvas);
    EXPECT_EQ(canvas.at(36, 36), kBlue);
}

TEST_F(DrawingInterfaceTest, DisabledButtonDimsItsPicture) {
    engine::UiImage* image = addImage({200, 200, 200});
    auto* button = image->object().addComponent<engine::UiButton>();
    Canvas canvas(72, 72);
    draw(canvas);
    const Rgb normal = canvas.at(36, 36);
    button->setInteractable(false);
    draw(canvas);
    // Only the direction is checked, so the amount of dimming can change without touching this
    // test.
    EXPECT_LT(canvas.at(36, 36).r, normal.r);
}

TEST_F(DrawingInterfaceTest, TextIsDrawnInItsColourAndAlignedInItsRect) {
    SceneObject* o = scene->createObject("label");
    auto* rect = o->addComponent<engine::UiRect>();
    rect->setAnchor(UiAnchor::Center);
    rect->setSize({1280, 720});
    auto* text = o->addComponent<engine::UiText>();
    text->setText("WWW");
    text->setFontSize(300);  // 30 pixels on a 72 high canvas
    text->setColor({0, 1, 0, 1});
    Canvas canvas(128, 72);
    // Counts columns holding at least one clearly green pixel; the break keeps a tall stroke from
    // counting more than once. The thresholds leave out faint pixels blended with the black
    // background.
    const auto greenColumns = [&](int from, int to) {
        int count = 0;
        for (int x = from; x < to; ++x)
            for (int y = 0; y < 72; ++y)
                if (canvas.at(x, y).g > 128 && canvas.at(x, y).r < 64) {
                    ++count;
                    break;
                }
        return count;
    };
    text->setAlignment(engine::TextAlignment::Left);
    draw(canvas);
    EXPECT_GT(greenColumns(0, 20), 5);
    EXPECT_EQ(greenColumns(108, 128), 0);
    text->setAlignment(engine::TextAlignment::Right);
    draw(canvas);
    EXPECT_EQ(greenColumns(0, 20), 0);
    EXPECT_GT(greenColumns(108, 128), 5);
    text->setEnabled(false);
    draw(canvas);
    EXPECT_EQ(greenColumns(0, 128), 0);
}

TEST_F(DrawingInterfaceTest, TextTexturesAreKeptPerStringNotPerFrame) {
    Canvas canvas(64, 64);
    game->setScreenSize(canvas.size());
    // One renderer serves all the frames here, because the count is of the textures it keeps
    // itself.
    engine::Renderer renderer(canvas.renderer(), game->drawSources());
    SceneObject* o = addFullRect("label");
    auto* text = o->addComponent<engine::UiText>();
    text->setText("3");
    for (int i = 0; i < 10; ++i) renderer.draw();
    EXPECT_EQ(renderer.textures().textCount(), 1u);
    text->setText("2");
    renderer.draw();
    // The texture of "3" is still kept right after the change, hence two.
    EXPECT_EQ(renderer.textures().textCount(), 2u);
    for (int i = 0; i < 200; ++i) renderer.draw();  // "3" unused for long: dropped
    EXPECT_EQ(renderer.textures().textCount(), 1u);
}

TEST_F(DrawingInterfaceTest, CursorIsDrawnLastWithItsHotSpotAtTheMouse) {
    addImage(kGreen);
    auto picture = solidSprite(kRed, 6, 6, 1.0f)->image;
    game->cursor().set(picture, {2, 2});
    game->input().moveMouse({30, 40});
    Canvas canvas(72, 72);
    draw(canvas);
    // The picture's top left is 2 pixels left of and above the mouse: x 28..34, y 36..42.
    EXPECT_EQ(canvas.at(29, 41), kRed);
    EXPECT_EQ(canvas.at(33, 37), kRed);
    // Both probes lie just outside the cursor: y 34 is below its lower edge at 36, x 36 is right
    // of its edge at 34.
    EXPECT_EQ(canvas.at(29, 34), kGreen);
    EXPECT_EQ(canvas.at(36, 41), kGreen);
    game->cursor().reset();
    draw(canvas);
    EXPECT_EQ(canvas.at(29, 41), kGreen);
}

}  // namespace
