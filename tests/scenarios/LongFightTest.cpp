#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/InputScript.h"
#include "engine/audio/AudioOutput.h"
#include "engine/content/Problems.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiSystem.h"
#include "support/TestEngine.h"

namespace {

constexpr std::uint64_t kFrames = 30000;  // ten minutes at the headless step of 0.02 s
constexpr std::uint64_t kRound = 600;     // the script repeats every 12 s

/// Turns the aim around the soldier, raises the rifle, walks one way and fires in bursts,
/// reloads and changes weapons; one round after another, the player's deaths included.
std::string fightScript() {
    static const char* const kWalk[] = {"W", "A", "S", "D"};
    std::ostringstream script;
    for (std::uint64_t round = 0; round * kRound < kFrames; ++round) {
        const std::uint64_t f = round * kRound;
        const double angle = static_cast<double>(round) * 2.4;
        const int x = 640 + static_cast<int>(300 * std::cos(angle));
        const int y = 360 + static_cast<int>(250 * std::sin(angle));
        const char* key = kWalk[round % 4];
        script << f << " mouse_move " << x << " " << y << "\n"
               << f + 2 << " mouse_down right\n"
               << f + 3 << " mouse_up right\n"
               << f + 10 << " key_down " << key << "\n"
               << f + 40 << " mouse_down left\n"
               << f + 160 << " mouse_up left\n"
               << f + 200 << " key_up " << key << "\n"
               << f + 220 << " mouse_move " << 1280 - x << " " << 720 - y << "\n"
               << f + 230 << " mouse_down left\n"
               << f + 330 << " mouse_up left\n"
               << f + 400 << " key_down R\n"
               << f + 401 << " key_up R\n";
        if (round % 3 == 2) script << f + 500 << " key_down F\n" << f + 501 << " key_up F\n";
    }
    return script.str();
}

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

struct Census {
    std::size_t objects = 0;
    std::string notFinite;  // the first object whose world pose is not finite
};

void count(const engine::SceneObject& object, Census& census) {
    ++census.objects;
    const engine::Vec3 p = object.position();
    if (census.notFinite.empty() &&
        !(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(object.rotation())))
        census.notFinite = object.path();
    for (const auto& child : object.children()) count(*child, census);
}

TEST(LongFightTest, TenMinutesOfFightingStayBoundedAndClean) {
    auto game = testing_support::makeEngine(std::string(TARVOLIN_TEST_DATA) + "/../../assets");
    engine::Problems problems;
    ASSERT_TRUE(game->loadSceneNow("Demo_Scen", problems)) << problems.describe();
    std::string error;
    const std::optional<app::InputScript> script = app::InputScript::parse(fightScript(), error);
    ASSERT_TRUE(script) << error;
    engine::UiSystem ui;
    game->dispatchPointers = [&] { ui.dispatch(game->scene(), game->input()); };

    std::size_t mostObjects = 0, seenSounds = 0;
    long settledKiB = 0;
    int shots = 0, lives = 1;
    engine::Ref<engine::SceneObject> player(game->scene()->findWithTag("Player"));
    for (std::uint64_t frame = 0; frame < kFrames; ++frame) {
        script->apply(frame, *game);
        game->frame(0.02f);
        const std::vector<engine::PlayedSound>& played = game->audio().played();
        if (played.size() < seenSounds) seenSounds = played.size() - 1;  // the record was trimmed
        for (; seenSounds < played.size(); ++seenSounds)
            shots += played[seenSounds].clip == "sounds/rifle_shot.wav";
        if (!player) {  // the soldier died and the level started again
            ++lives;
            player = game->scene()->findWithTag("Player");
        }
        if (frame % 1000 != 999) continue;
        Census census;
        count(game->scene()->root(), census);
        ASSERT_TRUE(census.notFinite.empty())
            << census.notFinite << " left the world at frame " << frame;
        mostObjects = std::max(mostObjects, census.objects);
        if (frame == 2999) settledKiB = residentKiB();
        std::printf("frame %llu: %zu objects, %ld KiB resident\n",
                    static_cast<unsigned long long>(frame + 1), census.objects, residentKiB());
    }
    for (const engine::Log::Line& line : game->log().lines())
        EXPECT_NE(line.level, engine::Log::Level::Error) << line.text;
    // Generous: a level and its fight take some tens of MiB; a leak of the kind a fight makes
    // (a few objects a second, the log, the recorded sounds) grows past this in ten minutes.
    EXPECT_LT(residentKiB() - settledKiB, 256 * 1024) << "resident memory grew without bound";
    std::printf("most objects at once: %zu, %d rifle shots, %d lives\n", mostObjects, shots, lives);
    EXPECT_GT(shots, 200) << "the player kept fighting";
    EXPECT_GT(lives, 1) << "and was fought back";
    // Shells and blood stay where they fell; a level holds some 460 objects at its start, and
    // each of the player's deaths starts it again.
    EXPECT_LT(mostObjects, 1500u);
}

}  // namespace
