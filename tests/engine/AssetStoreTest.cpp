/*
 * Writes files into a fresh folder, points an AssetStore at it and checks which ones it accepts.
 * Wrong kinds of file, links out of the folder and oversized files are refused with a message, and
 * pictures are judged by their header before any pixel is decoded. The last test compares the two
 * times of decoding: as the picture loads, or when its surface is first used. The files must be
 * written before the store is asked for them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/content/AssetStore.h"
#include "engine/core/FileReader.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;

namespace {

TEST(AssetStoreTest, OnlyRegularFilesWithinTheLimitAreAssets) {
    const std::string root = testing_support::freshFolder("asset-store");
    // A folder named like a picture: the path exists, yet it counts as a missing asset because it
    // is not a regular file.
    fs::create_directories(root + "/sprites/folder.png");
    { std::ofstream(root + "/sprites/huge.png"); }
    // One byte past the limit, the smallest size that is refused. Resizing sets the length without
    // the test having to write 64 MiB.
    fs::resize_file(root + "/sprites/huge.png", engine::kMaxContentFileBytes + 1);
    // The link itself lies inside the root and only its target lies outside, so a check of the
    // path's text alone would let it through. Reading /dev/zero would never reach an end.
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

/// A PNG file that starts with a header claiming `width` x `height` pixels; what follows is not
/// a picture, which a size check made before decoding never looks at.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    // The length is passed because the literal holds zero bytes, at which a plain conversion would
    // stop. The 16 bytes are the 8 of the PNG signature, 4 for the chunk length of 13, and the
    // chunk name.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores numbers with the highest byte first: 30000 is 0x7530 and is written as 00 00 75
    // 30.
    for (const std::uint32_t side : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(side >> shift);
    bytes += std::string("\x01\x00\x00\x00\x00", 5);  // 1 bit a pixel, grey
    // Four zero bytes stand where the header's checksum goes, then 64 bytes of filler where the
    // picture data would start.
    return bytes + std::string(4, '\0') + std::string(64, '\x55');
}

TEST(AssetStoreTest, PicturesAreCheckedBeforeTheyAreDecoded) {
    const std::string root = testing_support::freshFolder("asset-pictures");
    fs::create_directories(root + "/sprites");
    const auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(root + "/sprites/" + name, std::ios::binary) << bytes;
    };
    // A file of 97 bytes that claims 900 million pixels, about 3.6 GB at four bytes each: decoding
    // it first and checking the size later would be too late.
    write("bomb.png", pngHeader(30000, 30000));
    // One pixel over the limit on one side only, so each side has to be checked by itself and not
    // just the area.
    write("wide.png", pngHeader(4097, 1));
    write("empty.png", pngHeader(0, 10));
    write("bitmap.png", "BM6\0\0\0\0\0\0\0");
    // Only the first half of the eight-byte signature: a file shorter than a header must be
    // refused as well.
    write("short.png", std::string("\x89PNG", 4));
    { std::ofstream(root + "/sprites/large.png"); }
    fs::resize_file(root + "/sprites/large.png", engine::kMaxPictureBytes + 1);
    // The sides differ, so a width and height that were swapped would show up in the checks below.
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SavePNG(small, (root + "/sprites/small.png").c_str()), 0);
    SDL_FreeSurface(small);

    engine::AssetStore assets;
    assets.setRoot(root);
    const struct {
        const char* path;
        const char* says;
    } cases[] = {
        {"sprites/bomb.png",
         "picture 'sprites/bomb.png': it is 30000 x 30000 pixels; a picture is "
         "at most 4096 pixels on each side"},
        {"sprites/wide.png", "it is 4097 x 1 pixels"},
        {"sprites/empty.png", "picture 'sprites/empty.png': it has no pixels"},
        {"sprites/bitmap.png", "picture 'sprites/bitmap.png': not a PNG picture"},
        {"sprites/short.png", "not a PNG picture"},
        {"sprites/large.png", "picture 'sprites/large.png': it is larger than 16 MiB"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(assets.loadImage(c.path, error)) << c.path;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.path << ": " << error;
    }
    std::string error;
    const engine::Texture picture = assets.loadImage("sprites/small.png", error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width, 4);
    EXPECT_EQ(picture->height, 2);
}

/// A picture whose header is sound and whose pixels are not. Decoded as it loads, it is an error
/// that names it; decoded at the first use, it loads with its size and reads as no pixels then.
/// A sound picture decoded at the first use decodes nothing before, and once.
TEST(AssetStoreTest, PicturesDecodeAsTheyLoadOrAtTheirFirstUse) {
    using Decoding = engine::AssetStore::PictureDecoding;
    const std::string root = testing_support::freshFolder("asset-picture-decoding");
    fs::create_directories(root + "/sprites");
    // 8 x 4 is within the limits, so the header passes and the fault comes to light only when the
    // filler is decoded.
    std::ofstream(root + "/sprites/damaged.png", std::ios::binary) << pngHeader(8, 4);
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SavePNG(small, (root + "/sprites/small.png").c_str()), 0);
    SDL_FreeSurface(small);

    engine::AssetStore atLoad;
    atLoad.setRoot(root);
    std::string error;
    EXPECT_FALSE(atLoad.loadImage("sprites/damaged.png", error));
    EXPECT_NE(error.find("cannot decode picture 'sprites/damaged.png'"), std::string::npos)
        << error;
    const engine::Texture loaded = atLoad.loadImage("sprites/small.png", error);
    ASSERT_TRUE(loaded) << error;
    // decoded() tells whether there are pixels without causing them to be made, unlike get() and
    // the conversion to SDL_Surface*.
    EXPECT_NE(loaded->surface.decoded(), nullptr);

    engine::AssetStore onUse;
    onUse.setRoot(root);
    onUse.setPictureDecoding(Decoding::OnUse);
    const engine::Texture picture = onUse.loadImage("sprites/small.png", error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->surface.decoded(), nullptr) << "decoded before its first use";
    EXPECT_EQ(picture->width, 4);
    EXPECT_EQ(picture->height, 2);
    // This conversion is the first use, and it decodes the picture. The size checked above was
    // known before, from the header.
    SDL_Surface* pixels = picture->surface;
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->w, 4);
    EXPECT_EQ(pixels->h, 2);
    EXPECT_EQ(pixels->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    EXPECT_EQ(picture->surface.get(), pixels) << "decoded once";

    // With decoding put off, the load itself succeeds and gives the size from the header. The
    // damage shows only as a null surface, so whoever uses the pixels has to expect null.
    const engine::Texture damaged = onUse.loadImage("sprites/damaged.png", error);
    ASSERT_TRUE(damaged) << error;
    EXPECT_EQ(damaged->width, 8);
    EXPECT_EQ(damaged->surface.get(), nullptr);
    EXPECT_EQ(damaged->surface.get(), nullptr) << "and stays so, without a second try";
}

}  // namespace
