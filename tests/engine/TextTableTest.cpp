/*
 * Checks the language tables, both the shipped ones and small faulty ones written for the test.
 * The shipped tables are compared with English key by key, then used to look up and fill texts and
 * to choose a language. The faulty ones are loaded through TextTable with a Log, which shows that
 * a bad German file is reported while the English text stays in use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/content/TextTable.h"
#include "engine/core/Log.h"
#include "support/TestEngine.h"

using engine::TextTable;

namespace {

std::string shippedAssets() {
    return TARVOLIN_ASSETS_DIR;
}

/// An assets folder with the given language files.
std::string assetsWith(const std::map<std::string, std::string>& files) {
    const std::string dir = testing_support::freshFolder("texts");
    std::filesystem::create_directories(dir + "/lang");
    // The stream is a temporary, so each file is flushed and closed before the next begins, and
    // all are complete when the folder's path is returned.
    for (const auto& [code, text] : files) std::ofstream(dir + "/lang/" + code + ".json") << text;
    return dir;
}

TEST(TextTableTest, EveryShippedLanguageHasEveryEnglishKeyAndNoOther) {
    std::map<std::string, std::string> english;
    std::string error;
    ASSERT_TRUE(TextTable::readTable(shippedAssets() + "/lang/en.json", english, nullptr, error))
        << error;
    const auto languages = TextTable::available(shippedAssets());
    // With English alone the comparison below would prove nothing, so at least one translation
    // must be there.
    ASSERT_GE(languages.size(), 2u);
    EXPECT_EQ(languages.front().code, "en");
    for (const TextTable::Language& language : languages) {
        std::map<std::string, std::string> texts;
        ASSERT_TRUE(TextTable::readTable(shippedAssets() + "/lang/" + language.code + ".json",
                                         texts, nullptr, error))
            << error;
        for (const auto& [key, text] : english) {
            // This has to stop the test before texts[key] is used: on a missing key, operator[]
            // would insert an empty text.
            ASSERT_TRUE(texts.count(key)) << language.code << " lacks " << key;
            EXPECT_FALSE(texts[key].empty()) << language.code << ": " << key;
            // The same placeholders, so that no value is lost in translation.
            for (const char* name : {"{action}", "{input}", "{language}", "{name}"})
                EXPECT_EQ(text.find(name) == std::string::npos,
                          texts[key].find(name) == std::string::npos)
                    << language.code << ": " << key << " and " << name;
        }
        // The other direction: together with the loop above it makes the two sets of keys equal.
        for (const auto& [key, text] : texts)
            EXPECT_TRUE(english.count(key)) << language.code << " has the unknown key " << key;
    }
}

TEST(TextTableTest, PlaceholdersAreFilledWhereTheLanguagePutsThem) {
    TextTable texts;
    texts.load(shippedAssets(), "de", nullptr);
    EXPECT_EQ(texts.language(), "de");
    EXPECT_EQ(texts.format("controls.in_use", {{"input", "K"}, {"action", "Feuern"}}),
              "K ist schon mit Feuern belegt: erst dort entfernen");
    EXPECT_EQ(texts.text("menu.new_game"), "Neues Spiel");
    // A key without a text comes back as itself, so a gap shows up on screen by its name.
    EXPECT_EQ(texts.text("no.such.key"), "no.such.key");
    // An unknown placeholder and a lone brace stay as written.
    EXPECT_EQ(texts.format("controls.bound", {{"other", "x"}}), "{action}: {input}");
}

TEST(TextTableTest, LanguageFollowsTheSettingsThenTheLocaleThenEnglish) {
    // A stored choice wins only if it has a table: "xx" has none, so the locale "de" decides. Of a
    // locale only the language part counts, so "de_AT.UTF-8" gives "de". French is not among the
    // tables, and "C", "POSIX" and an empty locale name no language, so these end at English.
    // "../etc" is not taken as a language code.
    const struct {
        const char* stored;
        const char* locale;
        const char* chosen;
    } cases[] = {
        {"de", "en_GB.UTF-8", "de"}, {"", "de_AT.UTF-8", "de"}, {"", "fr_FR.UTF-8", "en"},
        {"xx", "de", "de"},          {"", "C", "en"},           {"", "", "en"},
        {"../etc", "POSIX", "en"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextTable::choose(shippedAssets(), c.stored, c.locale), c.chosen)
            << c.stored << " / " << c.locale;
}

TEST(TextTableTest, ABrokenTableIsReportedByFileAndKeyAndEnglishStays) {
    // Three depths of damage: one text that is a number, a "texts" that is a list, and JSON cut
    // off before its end. The report gets as exact as the damage allows, down to the key in the
    // first case and only the file in the last.
    const struct {
        const char* german;
        const char* reported;
    } cases[] = {
        {"{\"texts\": {\"menu.exit\": 3}}", "de.json, text 'menu.exit'"},
        {"{\"texts\": [1]}", "de.json: expected an object"},
        {"{\"texts\": {\"menu.exit\": \"Beenden\"", "de.json"},
    };
    for (const auto& c : cases) {
        const std::string dir = assetsWith(
            {{"en", R"({"name": "English", "texts": {"menu.exit": "Exit"}})"}, {"de", c.german}});
        engine::Log log;
        log.setEcho(false);
        TextTable texts;
        texts.load(dir, "de", &log);
        EXPECT_EQ(texts.text("menu.exit"), "Exit");
        // The next line calls back(), which is undefined on an empty list, so the test must stop
        // here if nothing was logged.
        ASSERT_FALSE(log.lines().empty()) << c.german;
        EXPECT_NE(log.lines().back().text.find(c.reported), std::string::npos)
            << log.lines().back().text;
    }
}

}  // namespace
