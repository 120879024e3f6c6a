/*
 * Fills a fresh folder with a directory, an oversized file and a link to a device, each named like
 * a picture, and checks that the asset store refuses all three, both when a path is resolved and
 * when a sprite is loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/AssetStore.h"
#include "engine/core/FileReader.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;

namespace {

TEST(AssetStoreTest, OnlyRegularFilesWithinTheLimitAreAssets) {
    const std::string root = testing_support::freshFolder("asset-store");
    fs::create_directories(root + "/sprites/folder.png");
    { std::ofstream(root + "/sprites/huge.png"); }
    // Resizing sets the length without writing the bytes. One byte past the limit is the smallest
    // size that has to be refused.
    fs::resize_file(root + "/sprites/huge.png", engine::kMaxContentFileBytes + 1);
    fs::create_symlink("/dev/zero", root + "/sprites/device.png");
    engine::AssetStore assets;
    assets.setRoot(root);
    const struct {
        const char* path;
        const char* says;
    } cases[] = {{"sprites/folder.png", "missing asset"},
                 {"sprites/device.png", "leaves the assets folder"},
                 {"sprites/huge.png", "larger than 64 MiB"}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(assets.resolve(c.path, error)) << c.path;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.path << ": " << error;
        EXPECT_FALSE(assets.loadSprite(c.path, error)) << c.path;
    }
}

}  // namespace
