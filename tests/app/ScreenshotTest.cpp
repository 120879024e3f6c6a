/*
 * Checks saved pictures by loading them again and looking at their pixels. Some tests call
 * app::saveScreenshot on an engine in the same process; others run the whole game program with a
 * frame count and a picture path, which also covers the moment at which the picture is taken.
 * Loaded pictures are first converted to one byte layout so that pixels can be indexed directly.
 * The last part goes through requests that cannot be met and expects a reason for each.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "app/Screenshot.h"
#include "engine/draw/Camera.h"
#include "engine/draw/SpriteRenderer.h"
#include "support/GameProcess.h"
#include "support/TestEngine.h"

using namespace testing_support;

namespace {

TEST(ScreenshotTest, WritesThePictureOfTheSceneAtTheAskedSize) {
    auto game = makeEngine(TARVOLIN_ASSETS_DIR);
    engine::Scene& scene = game->newEmptyScene();
    engine::SceneObject* camera = scene.createObject("Camera");
    camera->setTag("MainCamera");
    camera->setPosition(engine::Vec3(0, 0, -10));
    // Blue is used as the background because the checks below tell the block from it by colour.
    camera->addComponent<engine::Camera>()->setBackground({0, 0, 1, 1});
    std::string error;
    auto* sprite = scene.createObject("block")->addComponent<engine::SpriteRenderer>();
    sprite->setSprite(game->assets().loadSprite("sprites/world/block.png", error));
    ASSERT_TRUE(sprite->sprite()) << error;

    const std::string file = freshFolder("screenshot") + "/shot.png";
    ASSERT_TRUE(app::saveScreenshot(*game, 160, 90, file, error)) << error;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr);
    // PNG files may load in differing pixel formats; after this, each pixel is four bytes in the
    // order red, green, blue, alpha.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(rgba->w, 160);
    EXPECT_EQ(rgba->h, 90);
    const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
    const Uint8* corner = pixels;
    EXPECT_EQ(corner[2], 255);  // the camera's blue background
    // Row 45, column 80 is the middle of 160x90. Rows are stepped by pitch, which may be larger
    // than width times four.
    const Uint8* middle = pixels + 45 * rgba->pitch + 80 * 4;
    EXPECT_FALSE(middle[0] == 0 && middle[1] == 0 && middle[2] == 255);  // the block covers it
    SDL_FreeSurface(rgba);
}

/// The share of pixels of two pictures of one size that differ noticeably; 1 when unreadable.
double differingShare(const std::string& a, const std::string& b) {
    SDL_Surface* first = IMG_Load(a.c_str());
    SDL_Surface* second = IMG_Load(b.c_str());
    // Starting from 1 makes a missing picture or one of another size count as wholly different, so
    // a test asking for a small share fails instead of passing on nothing.
    double share = 1.0;
    if (first && second && first->w == second->w && first->h == second->h) {
        SDL_Surface* p = SDL_ConvertSurfaceFormat(first, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_Surface* q = SDL_ConvertSurfaceFormat(second, SDL_PIXELFORMAT_RGBA32, 0);
        long differing = 0;
        for (int y = 0; y < p->h; ++y)
            for (int x = 0; x < p->w; ++x) {
                const auto* u = static_cast<const Uint8*>(p->pixels) + y * p->pitch + x * 4;
                const auto* v = static_cast<const Uint8*>(q->pixels) + y * q->pitch + x * 4;
                // Alpha is left out. A pixel counts once, however many of its channels differ, and
                // a difference of exactly 24 is still tolerated.
                for (int c = 0; c < 3; ++c)
                    if (std::abs(u[c] - v[c]) > 24) {
                        ++differing;
                        break;
                    }
            }
        share = static_cast<double>(differing) / (p->w * p->h);
        SDL_FreeSurface(p);
        SDL_FreeSurface(q);
    }
    // One picture may have loaded although the other did not, so each is freed on its own.
    if (first) SDL_FreeSurface(first);
    if (second) SDL_FreeSurface(second);
    return share;
}

TEST(ScreenshotTest, TheFrameThatRestartsTheLevelIsPicturedAsItWasDrawn) {
    // Paused in frame 2, Restart in frame 8: the picture of frame 8 is the paused level as it was
    // drawn then (one tick on from frame 7), not the level loaded again after it, which has run
    // no frame: no camera follow, no read-outs, its hidden enemies shown.
    const std::string dir = freshFolder("screenshot-restart");
    {
        // The stream is a temporary that is closed at the end of the statement, so the script is
        // complete on disk before the program starts.
        std::ofstream(dir + "/input.txt")
            << "2 click HUD/Pause_Button\n8 click HUD/Restart_Button\n";
    }
    // Frames count from 0, so a run of 8 ends with frame 7 and a run of 9 with frame 8, the one in
    // which Restart is clicked. A failed run still returns its path, and the comparison then sees
    // a missing picture.
    const auto shoot = [&](int frames, const std::string& name) {
        const Outcome run = runProgram(
            "--headless --scene Demo_Scen --dt 0.02 --size 320x180 "
            "--settings-dir " +
            dir + " --input " + dir + "/input.txt --frames " + std::to_string(frames) +
            " --screenshot " + dir + "/" + name);
        EXPECT_EQ(run.status, 0) << run.output;
        return dir + "/" + name;
    };
    const std::string paused = shoot(8, "paused.png");
    const std::string restarting = shoot(9, "restarting.png");
    // The limit leaves room for the one tick between the two pictures, while a freshly loaded
    // level would differ over far more of the screen.
    EXPECT_LT(differingShare(paused, restarting), 0.2) << "the restart's frame shows a scene "
                                                          "that never ran";
}

TEST(ScreenshotTest, CountDownReadsAsOneCentredLine) {
    const std::string dir = freshFolder("screenshot-count-down");
    // Forty frames of 0.02 make 0.8 seconds of game time before the picture is taken.
    const Outcome run = runProgram("--headless --scene " + std::string(TARVOLIN_TEST_DATA) +
                                   "/interface/level_end.json --frames 40 --dt 0.02 --size "
                                   "1280x720 --settings-dir " +
                                   dir + " --screenshot " + dir + "/end.png");
    ASSERT_EQ(run.status, 0) << run.output;
    SDL_Surface* loaded = IMG_Load((dir + "/end.png").c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // The columns of the line's white caption and of its amber number, at the foot of the panel
    // (the debrief above it), which stands at the right, its centre 310 pixels in.
    int captionLeft = picture->w, captionRight = -1, numberLeft = picture->w, numberRight = -1;
    // The search covers rows 555 to 604 over the full width. The left edges start at the width and
    // the right edges at -1, so a colour that is never found leaves its right edge negative, which
    // the assertions after the loop catch.
    for (int y = 555; y < 605; ++y)
        for (int x = 0; x < picture->w; ++x) {
            const auto* p = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch + x * 4;
            // White needs all three channels bright, amber a bright red with little blue. Blended
            // pixels at the letters' edges may match neither, so the measured edges can lie
            // slightly inside the drawn ones.
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) {
                captionLeft = std::min(captionLeft, x);
                captionRight = std::max(captionRight, x);
            } else if (p[0] > 200 && p[1] > 150 && p[2] < 120) {
                numberLeft = std::min(numberLeft, x);
                numberRight = std::max(numberRight, x);
            }
        }
    SDL_FreeSurface(picture);
    ASSERT_GE(captionRight, 0) << "no caption";
    ASSERT_GE(numberRight, 0) << "no number";
    // A number standing to the left of the caption, or overlapping it, gives a smaller or negative
    // gap and fails here too.
    EXPECT_GE(numberLeft - captionRight, 8) << "caption and number touch";
    // The caption and number are taken as one line, from the caption's left edge to the number's
    // right edge. The target is 1280 - 310 = 970, give or take 12 pixels.
    EXPECT_NEAR((captionLeft + numberRight) / 2.0, 1280.0 - 310.0, 12.0)
        << "the line is off the panel's centre";
}

// One request that has to fail. The complaint is a fragment expected somewhere in the error. The
// name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct BadShot {
    const char* name;
    int width, height;
    const char* path;
    const char* complaint;
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of BadShot; without
// it, a failing case would be shown as raw bytes.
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

// The three size cases name a path in /tmp, so the complaint must come from the size. The missing
// folder has to be named in the error, and the full disk shows up when data is written, not when
// the file is opened.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenshotErrorTest,
    ::testing::Values(BadShot{"NoWidth", 0, 90, "/tmp/x.png", "size"},
                      BadShot{"NegativeHeight", 160, -1, "/tmp/x.png", "size"},
                      BadShot{"WiderThanAnyScreen", 100000, 10, "/tmp/x.png", "size"},
                      BadShot{"MissingFolder", 16, 16, "/no/such/folder/x.png",
                              "/no/such/folder/x.png"},
                      BadShot{"FullDisk", 16, 16, "/dev/full", "No space left on device"}),
    [](const ::testing::TestParamInfo<BadShot>& testCase) {
        return std::string(testCase.param.name);
    });

}  // namespace
