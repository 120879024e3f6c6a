#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "app/Screenshot.h"
#include "engine/draw/Camera.h"
#include "engine/draw/SpriteRenderer.h"
#include "support/TestEngine.h"

using namespace testing_support;

namespace {

TEST(ScreenshotTest, WritesThePictureOfTheSceneAtTheAskedSize) {
    auto game = makeEngine(TARVOLIN_ASSETS_DIR);
    engine::Scene& scene = game->newEmptyScene();
    engine::SceneObject* camera = scene.createObject("Camera");
    camera->setTag("MainCamera");
    camera->setPosition(engine::Vec3(0, 0, -10));
    camera->addComponent<engine::Camera>()->setBackground({0, 0, 1, 1});
    std::string error;
    auto* sprite = scene.createObject("block")->addComponent<engine::SpriteRenderer>();
    sprite->setSprite(game->assets().loadSprite("sprites/world/block.png", error));
    ASSERT_TRUE(sprite->sprite()) << error;

    const std::string file = freshFolder("screenshot") + "/shot.png";
    ASSERT_TRUE(app::saveScreenshot(*game, 160, 90, file, error)) << error;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(rgba->w, 160);
    EXPECT_EQ(rgba->h, 90);
    const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
    const Uint8* corner = pixels;
    EXPECT_EQ(corner[2], 255);  // the camera's blue background
    const Uint8* middle = pixels + 45 * rgba->pitch + 80 * 4;
    EXPECT_FALSE(middle[0] == 0 && middle[1] == 0 && middle[2] == 255);  // the block covers it
    SDL_FreeSurface(rgba);
}

struct BadShot {
    const char* name;
    int width, height;
    const char* path;
    const char* complaint;
};

void PrintTo(const BadShot& shot, std::ostream* out) {
    *out << shot.name;
}

class ScreenshotErrorTest : public ::testing::TestWithParam<BadShot> {};

TEST_P(ScreenshotErrorTest, FailsWithAReason) {
    const BadShot c = GetParam();
    auto game = makeEngine(TARVOLIN_ASSETS_DIR);
    game->newEmptyScene();
    std::string error;
    EXPECT_FALSE(app::saveScreenshot(*game, c.width, c.height, c.path, error));
    EXPECT_NE(error.find(c.complaint), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenshotErrorTest,
    ::testing::Values(BadShot{"NoWidth", 0, 90, "/tmp/x.png", "size"},
                      BadShot{"NegativeHeight", 160, -1, "/tmp/x.png", "size"},
                      BadShot{"WiderThanAnyScreen", 100000, 10, "/tmp/x.png", "size"},
                      BadShot{"MissingFolder", 16, 16, "/no/such/folder/x.png",
                              "/no/such/folder/x.png"},
                      BadShot{"FullDisk", 16, 16, "/dev/full", "No space left on device"}),
    [](const ::testing::TestParamInfo<BadShot>& info) { return std::string(info.param.name); });

}  // namespace
