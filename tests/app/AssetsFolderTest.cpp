/*
 * Checks in which order app::findAssets looks for the game's assets and what it reports when it
 * finds none. SetUp builds a tree of complete and incomplete places, each test passes hints that
 * point into it, and the found folder, the list of tried places and the failure text are compared.
 * A folder named by option or environment settles the search either way; otherwise the installed
 * copy comes before the places beside the program and the source tree.
 */
#include "app/AssetsFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

/// A folder tree with every kind of place: an installed prefix, copies with and without a
/// project.json, a source tree.
class AssetsFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = testing_support::freshFolder("assets-folder");
        fs::create_directories(path("prefix/bin"));
        fs::create_directories(path("prefix/games"));
        // Kept apart from prefix/share/tarvolin, so that a case can tell which of the two
        // installed places was chosen.
        makeAssets("prefix/share/games/tarvolin");
        fs::create_directories(path("bare/bin"));
        fs::create_directories(path("bare/share/tarvolin"));  // installed, but incomplete
        makeAssets("prefix/share/tarvolin");
        makeAssets("chosen");
        makeAssets("source");
        fs::create_directories(path("empty"));
    }
    // An empty JSON object suffices as project.json for the search to accept the folder without a
    // problem.
    void makeAssets(const std::string& relative) {
        fs::create_directories(path(relative));
        std::ofstream(path(relative + "/project.json")) << "{}";
    }
    std::string path(const std::string& relative) const { return root + "/" + relative; }
    std::string root;
};

TEST_F(AssetsFolderTest, TakesTheFirstPlaceThatHoldsTheAssets) {
    // The hints are, in order, the --assets folder, the environment's folder, the program's own
    // folder, the source tree and, in the last case, the installed data's place relative to the
    // program's folder.
    const struct {
        const char* what;
        app::AssetsHints hints;
        std::string found;
        std::size_t tried;
    } cases[] = {
        {"--assets",
         {path("chosen"), path("empty"), path("prefix/bin"), path("source")},
         path("chosen"),
         1},
        {"$TARVOLIN_ASSETS",
         {"", path("chosen"), path("prefix/bin"), path("source")},
         path("chosen"),
         1},
        {"installed before the source tree",
         {"", "", path("prefix/bin/"), path("source")},
         path("prefix/share/tarvolin"),
         1},
        {"an incomplete installed copy is passed over",
         {"", "", path("bare/bin"), path("source")},
         path("source"),
         4},
        {"no source tree in a packaged build",
         {"", "", path("prefix/bin"), ""},
         path("prefix/share/tarvolin"),
         1},
        {"a program in games/ finds the data kept with the games",
         {"", "", path("prefix/games"), path("source"), "../share/games/tarvolin"},
         path("prefix/share/games/tarvolin"),
         1},
    };
    for (const auto& c : cases) {
        const app::AssetsSearch search = app::findAssets(c.hints);
        // `found` is dereferenced below, so a failed search has to end the test here.
        ASSERT_TRUE(search.found) << c.what << "\n" << search.failure();
        // Comparing as paths rather than as strings ignores doubled separators.
        EXPECT_EQ(fs::path(search.found->folder), fs::path(c.found)) << c.what;
        // The incomplete copy gives 4: bare/share/tarvolin, bare/bin/assets and bare/assets are
        // passed over, then the source tree holds the assets.
        EXPECT_EQ(search.tried.size(), c.tried) << c.what;
        EXPECT_TRUE(search.found->problem.empty()) << c.what;
    }
}

TEST_F(AssetsFolderTest, AnExplicitFolderWithoutAssetsIsAnErrorNotASilentFallback) {
    const struct {
        app::AssetsHints hints;
        std::string folder;
        std::string origin;
        std::string problem;
    } cases[] = {
        {{path("empty"), "", path("prefix/bin"), path("source")},
         path("empty"),
         "--assets",
         "no project.json"},
        {{path("nowhere"), "", path("prefix/bin"), path("source")},
         path("nowhere"),
         "--assets",
         "no such folder"},
        {{"", path("empty"), path("prefix/bin"), path("source")},
         path("empty"),
         "$TARVOLIN_ASSETS",
         "no project.json"},
    };
    for (const auto& c : cases) {
        const app::AssetsSearch search = app::findAssets(c.hints);
        EXPECT_FALSE(search.found) << c.folder;
        // The program's folder and the source tree would both lead to assets, so a search that
        // went on after the bad folder would succeed; the single tried place shows that it
        // stopped.
        ASSERT_EQ(search.tried.size(), 1u) << c.folder;
        EXPECT_NE(search.failure().find(c.folder + " (" + c.origin + "): " + c.problem),
                  std::string::npos)
            << search.failure();
    }
}

TEST_F(AssetsFolderTest, FailureNamesEveryPlaceLookedAt) {
    const app::AssetsSearch search = app::findAssets({"", "", path("bare/bin"), path("empty")});
    ASSERT_FALSE(search.found);
    const std::string message = search.failure();
    // bare/share/tarvolin and empty exist without a project.json, while the two assets folders
    // were not created, hence the two different reasons.
    for (const std::string& expected :
         {path("bare/share/tarvolin") + " (installed with the program): no project.json",
          path("bare/bin/assets") + " (beside the program): no such folder",
          path("bare/assets") + " (beside the program): no such folder",
          path("empty") + " (the source tree): no project.json", std::string("--assets DIR")})
        EXPECT_NE(message.find(expected), std::string::npos) << expected << "\n" << message;
}

}  // namespace
