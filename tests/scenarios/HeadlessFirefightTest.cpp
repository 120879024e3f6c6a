/*
 * Plays scripted fights in the demo compound through the real program and checks the outcome from
 * the dump alone. playDemo runs one fight in its own settings folder, and the helpers then pull
 * component fields, bullet hits and enemy positions out of the dumped objects and log. The tests
 * add these up and compare totals, mostly against bounds rather than exact values, and cross-check
 * one record against another, such as sounds against objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "support/TestEngine.h"

using nlohmann::json;

namespace {

/// Plays the demo compound through the real program with a scripted player and reads its dump.
json playDemo(const std::string& dir, int frames, const std::string& script = "firefight.txt",
              const std::string& extra = "") {
    // The dump goes into the run's own folder, so two runs in one test need different folders or
    // the second overwrites the first.
    const std::string dump = dir + "/dump.json";
    const std::string command =
        std::string(TARVOLIN_BINARY) + " --assets " + TARVOLIN_TEST_DATA +
        "/../../assets --headless --scene Demo_Scen --dt 0.02 --seed 3 --frames " +
        std::to_string(frames) + " --input " + TARVOLIN_TEST_DATA + "/scenarios/" + script +
        " --settings-dir " + dir + " --dump " + dump + " " + extra + " 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::ifstream in(dump);
    // An unreadable dump comes back as a discarded value instead of an exception, so each test
    // asserts on that before it looks inside.
    return json::parse(in, nullptr, false);
}

// Returns the component's fields, or null when the object has no such component. Callers use the
// null as a filter while they scan all objects. The pointer leads into the dump and is good only
// as long as the dump lives.
const json* component(const json& object, const char* type) {
    for (const json& c : object["components"])
        if (c["type"] == type) return &c["fields"];
    return nullptr;
}

struct Hit {
    std::string target, shooter;
};

/// Every bullet hit of the run, as the bullets noted them in the log.
std::vector<Hit> hits(const json& dump) {
    const std::string prefix = "bullet hit ", by = " fired by ";
    std::vector<Hit> out;
    for (const json& line : dump["log"]) {
        const std::string text = line["text"];
        // For "bullet hit Player fired by X" the prefix is 11 characters and the separator starts
        // at 17, so the target is the 6 characters from 11 and the shooter is everything from 27
        // on.
        const std::size_t split = text.find(by);
        // Searching backwards from position 0 can match only at the start, so this keeps trace
        // lines that begin with the prefix and also name a shooter.
        if (line["level"] != "trace" || text.rfind(prefix, 0) != 0 || split == std::string::npos)
            continue;
        out.push_back(
            {text.substr(prefix.size(), split - prefix.size()), text.substr(split + by.size())});
    }
    return out;
}

// Maps the path of each active object that has a Folow_Point_Control to its x and y. Inactive ones
// are left out, so they have no starting point to be compared with.
std::map<std::string, std::pair<double, double>> enemyPositions(const json& dump) {
    std::map<std::string, std::pair<double, double>> at;
    for (const json& o : dump["objects"])
        if (component(o, "Folow_Point_Control") && o["active"] == true)
            at[o["path"]] = {o["position"][0].get<double>(), o["position"][1].get<double>()};
    return at;
}

TEST(HeadlessFirefightTest, ScriptedShotsBringTheCompoundDownOnThePlayer) {
    // One frame with the same seed and script gives the starting positions; the second run plays
    // 900 steps of 0.02 s, which is 18 s.
    const json start = playDemo(testing_support::freshFolder("firefight-start"), 1);
    const json dump = playDemo(testing_support::freshFolder("firefight"), 900);
    ASSERT_FALSE(start.is_discarded());
    ASSERT_FALSE(dump.is_discarded());
    const auto before = enemyPositions(start);
    int movedEnemies = 0;
    for (const auto& [path, p] : enemyPositions(dump)) {
        const auto it = before.find(path);
        // An enemy found only in the later dump is not counted as moved. The distance must exceed
        // 5 units: a shift of (3, 4) is exactly 5 and does not count, while (4, 4) is about 5.7
        // and does.
        if (it != before.end() &&
            std::hypot(p.first - it->second.first, p.second - it->second.second) > 5)
            ++movedEnemies;
    }
    // Starts below zero so that a dump without a Soldier_Control fails the check for a living
    // player.
    int playerHp = -1;
    bool alarm = false;
    for (const json& o : dump["objects"]) {
        if (const json* soldier = component(o, "Soldier_Control")) playerHp = (*soldier)["HP"];
        if (const json* hub = component(o, "Scene_Control")) alarm = (*hub)["Alarm"];
    }
    int playerHitsOnEnemies = 0, enemyHitsOnPlayer = 0;
    for (const Hit& hit : hits(dump)) {
        EXPECT_NE(hit.target, hit.shooter) << "a soldier was hit by its own bullet";
        const bool onEnemy = hit.target.rfind("DemoEnemies/", 0) == 0;
        // The conditions add 0 or 1 to the counts. The player is matched by its whole name, the
        // enemies by the folder their paths start with.
        playerHitsOnEnemies += hit.shooter == "Player" && onEnemy;
        enemyHitsOnPlayer += hit.target == "Player" && hit.shooter.rfind("DemoEnemies/", 0) == 0;
    }
    int playerShots = 0, enemyShots = 0;
    // Shots are told apart by clip name alone: the rifle counts for the player, both pistol sounds
    // for the enemies.
    for (const json& s : dump["sounds"]) {
        playerShots += s["clip"] == "sounds/rifle_shot.wav";
        enemyShots +=
            s["clip"] == "sounds/pistol_shot.wav" || s["clip"] == "sounds/pistol_silenced.wav";
    }
    EXPECT_TRUE(alarm) << "the shots were heard and the alarm raised";
    EXPECT_GT(playerShots, 5);
    EXPECT_GT(enemyShots, 0) << "the enemies fire back";
    EXPECT_GT(playerHp, 0);
    EXPECT_LT(playerHp, 100) << "and hit the player";
    EXPECT_GE(enemyHitsOnPlayer, 1);
    EXPECT_GE(playerHitsOnEnemies, 1) << "the player's bullets hit an enemy";
    EXPECT_GE(movedEnemies, 3) << "patrols walk, the VIP runs, the hunters come";
}

/// A player who cannot fall fights on: a corpse is left, and the alarm brings the reinforcements.
TEST(HeadlessFirefightTest, LongFightLeavesACorpseAndBringsTheReinforcements) {
    // The run lasts 2600 steps, or 52 s. Both the health and the bullet stock are raised, so that
    // neither death nor an empty rifle ends the fight early.
    const json dump =
        playDemo(testing_support::freshFolder("firefight-long"), 2600, "firefight_long.txt",
                 "--set Player/Soldier_default:Soldier_Control.HP=100000"
                 " --set Player/Soldier_default:Soldier_Control.mainBulletsStock=100000");
    ASSERT_FALSE(dump.is_discarded());
    int corpses = 0, reinforcementsIn = 0;
    bool reinforced = false;
    for (const json& o : dump["objects"]) {
        const std::string path = o["path"];
        // A corpse keeps its Folow_Point_Control and is known by its changed tag, so living
        // enemies and other dead things are passed over.
        if (component(o, "Folow_Point_Control") && o["tag"] == "Death") {
            ++corpses;
            EXPECT_EQ(o["layer"], 18) << path << " lies on the corpses' layer";
        }
        if (path.rfind("DemoEnemies/Reinforcements/", 0) == 0 &&
            component(o, "Folow_Point_Control"))
            reinforcementsIn += o["active"] == true;
        if (const json* hub = component(o, "Scene_Control")) reinforced = (*hub)["ReinforcementON"];
    }
    EXPECT_GE(corpses, 1);
    EXPECT_TRUE(reinforced);
    EXPECT_EQ(reinforcementsIn, 2);

    // The fight is heard: bullets striking walls and flesh, and each enemy's death cry.
    std::map<std::string, int> heard;
    for (const json& s : dump["sounds"]) {
        const std::string clip = s["clip"];
        // Clips whose names start with the death cry prefix share one key, so the total can be
        // compared with the number of corpses whichever variant was played.
        ++heard[clip.rfind("sounds/death_cry_", 0) == 0 ? "death cry" : clip];
    }
    EXPECT_GT(heard["sounds/bullet_impact.wav"], 10);
    EXPECT_GT(heard["sounds/bullet_flesh.wav"], 5);
    EXPECT_EQ(heard["death cry"], corpses);
}

/// Spent shells and blood splashes fade ten seconds after they fall: however long the fight, only
/// those of the last ten seconds or so lie about.
TEST(HeadlessFirefightTest, LongFightLeavesNoGrowingPileOfShellsOrSplashes) {
    const json dump =
        playDemo(testing_support::freshFolder("firefight-litter"), 2600, "firefight_long.txt",
                 "--set Player/Soldier_default:Soldier_Control.HP=100000"
                 " --set Player/Soldier_default:Soldier_Control.mainBulletsStock=100000");
    ASSERT_FALSE(dump.is_discarded());
    const double now = dump["time"].get<double>();
    // The window comes to 10.6 s: the ten seconds of lying plus 0.6 s of slack. In a run ending at
    // 52 s, shots from 41.4 s on count as recent.
    constexpr double kLyingSeconds = 10.0 + 25 * 0.02 + 0.1;
    int shots = 0, recentShots = 0;
    for (const json& s : dump["sounds"]) {
        const std::string clip = s["clip"];
        if (clip.find("_shot.wav") == std::string::npos &&
            clip.find("_silenced.wav") == std::string::npos)
            continue;
        ++shots;
        recentShots += s["time"].get<double>() >= now - kLyingSeconds;
    }
    int shells = 0, splashes = 0;
    for (const json& o : dump["objects"]) {
        shells += o["name"] == "Shell_Big" || o["name"] == "Shell_Small";
        splashes += o["name"] == "Blood_Hit";
    }
    // The bounds below mean little unless many shots fall outside the window. Spread evenly over
    // 52 s, 200 shots would leave only about 41 recent ones.
    ASSERT_GT(shots, 200) << "a long fight";
    EXPECT_GT(shells, 0);
    // A shot accounts for at most one shell, so more shells than recent shots would mean that
    // older ones are still lying about.
    EXPECT_LE(shells, recentShots) << shots << " shots in all";
    EXPECT_LE(splashes, recentShots);
}

/// A grenade charged for 1.5 s and thrown at the yard patrol, played through the real program.
TEST(HeadlessFirefightTest, AThrownGrenadeRollsExplodesAndKillsTheRiflemanItLandsBy) {
    // 420 steps are 8.4 s, which must cover the charge, the throw, the fuse and the explosion, yet
    // end before the grenade is removed.
    const json dump = playDemo(testing_support::freshFolder("grenade"), 420, "grenade.txt");
    ASSERT_FALSE(dump.is_discarded());
    int grenades = -1, riflemanHp = 0;
    std::string riflemanTag;
    bool grenadeLeft = false;
    for (const json& o : dump["objects"]) {
        if (const json* soldier = component(o, "Soldier_Control"))
            grenades = (*soldier)["Grenades"];
        // The tag is read from the rifleman's outer object, while the health sits in the
        // Enemy_Control of its Soldier child.
        if (o["path"] == "DemoEnemies/Yard_Rifleman") riflemanTag = o["tag"];
        if (o["path"] == "DemoEnemies/Yard_Rifleman/Soldier")
            riflemanHp = (*component(o, "Enemy_Control"))["HP"];
        if (const json* grenade = component(o, "Grenade")) {
            grenadeLeft = true;
            EXPECT_TRUE((*grenade)["exploded"].get<bool>());
            EXPECT_EQ(o["layer"], 13) << "settled after its first fuse ticks";
            EXPECT_LT(o["position"][0].get<double>(), 0.0) << "rolled west from the throw";
        }
    }
    int throws = 0, bangs = 0;
    for (const json& s : dump["sounds"]) {
        throws += s["clip"] == "sounds/grenade_throw.wav";
        bangs += s["clip"] == "sounds/grenade_explosion.wav";
    }
    EXPECT_EQ(grenades, 3) << "one of the four thrown";
    EXPECT_EQ(throws, 1);
    EXPECT_EQ(bangs, 1);
    EXPECT_TRUE(grenadeLeft) << "removed only 4 s after the explosion";
    EXPECT_LE(riflemanHp, 0);
    EXPECT_EQ(riflemanTag, "Death");
}

}  // namespace
