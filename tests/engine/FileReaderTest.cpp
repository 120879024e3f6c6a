/*
 * Checks that readFile gives either a file's whole text or a kind of failure with a message. Each
 * test makes real files in a fresh folder of its own and reads them back. What is missing, not a
 * regular file, too large or not permitted is told apart by the failure value, while the message
 * is compared in part or in full.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/FileReader.h"
#include "support/TestEngine.h"
#include "support/Unprivileged.h"

using engine::FileText;
using engine::readFile;
namespace fs = std::filesystem;

namespace {

TEST(FileReaderTest, ReadsARegularFileWhole) {
    const std::string dir = testing_support::freshFolder("file-reader");
    // The length 13 is given because the text holds a zero byte; without it the string would end
    // after "one".
    const std::string text("one\0two\nthree", 13);
    { std::ofstream(dir + "/a.txt", std::ios::binary) << text; }
    const FileText read = readFile(dir + "/a.txt");
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.text, text);
    { std::ofstream(dir + "/empty.txt"); }
    // An empty file counts as read, so an empty text alone does not mean failure.
    EXPECT_TRUE(readFile(dir + "/empty.txt").ok());
}

TEST(FileReaderTest, RefusesWhatIsNotARegularFileWithoutReadingIt) {
    const std::string dir = testing_support::freshFolder("file-reader-kinds");
    ASSERT_EQ(::mkfifo((dir + "/pipe").c_str(), 0600), 0);
    // Opening a pipe for reading normally blocks until a writer comes, and /dev/zero has no end,
    // so treating either as a plain file would hang the test.
    const struct {
        std::string path;
        FileText::Failure failure;
        const char* says;
    } cases[] = {
        {dir + "/nothing.json", FileText::Failure::Missing, "No such file"},
        {dir + "/nothing/below.json", FileText::Failure::Missing, "No such file"},
        {dir, FileText::Failure::NotAFile, "folder"},
        {"/dev/zero", FileText::Failure::NotAFile, "not a regular file"},
        {dir + "/pipe", FileText::Failure::NotAFile, "not a regular file"},  // no writer: no wait
    };
    for (const auto& c : cases) {
        const FileText read = readFile(c.path);
        EXPECT_EQ(read.failure, c.failure) << c.path;
        EXPECT_NE(read.error.find(c.says), std::string::npos) << c.path << ": " << read.error;
        EXPECT_TRUE(read.text.empty()) << c.path;
    }
}

TEST(FileReaderTest, RefusesAFileLargerThanTheLimit) {
    const std::string dir = testing_support::freshFolder("file-reader-limit");
    const std::string file = dir + "/big.json";
    { std::ofstream(file) << std::string(1000, 'x'); }
    // The limit itself is still allowed: 1000 bytes pass at 1000 and fail at 999.
    EXPECT_TRUE(readFile(file, 1000).ok());
    const FileText over = readFile(file, 999);
    EXPECT_EQ(over.failure, FileText::Failure::TooLarge);
    EXPECT_EQ(over.error, "it is larger than 999 bytes");
    // A sparse file one byte past the content limit is refused before anything is read.
    fs::resize_file(file, engine::kMaxContentFileBytes + 1);
    // No limit is passed, so the default applies, and the message gives it in MiB.
    const FileText huge = readFile(file);
    EXPECT_EQ(huge.failure, FileText::Failure::TooLarge);
    EXPECT_EQ(huge.error, "it is larger than 64 MiB");
}

TEST(FileReaderTest, UnreadableFileSaysWhy) {
    const std::string dir = testing_support::freshFolder("file-reader-locked");
    { std::ofstream(dir + "/locked.json") << "{}"; }
    testing_support::ownAsUnprivileged({dir + "/locked.json"});
    fs::permissions(dir + "/locked.json", fs::perms::none);
    // The superuser can open a file whatever its mode, so the refusal shows only when the read
    // runs without privileges.
    testing_support::runUnprivileged([&] {
        const FileText read = readFile(dir + "/locked.json");
        EXPECT_EQ(read.failure, FileText::Failure::Unreadable);
        EXPECT_NE(read.error.find("Permission denied"), std::string::npos) << read.error;
    });
}

}  // namespace
