#pragma once
// The texts the player reads, one table per language: `assets/lang/<code>.json` holds
// {"name": "Deutsch", "texts": {"menu.new_game": "Neues Spiel", ...}}. English (`en`) is the
// table every other one is measured against: a key another language lacks reads in English, a
// key no table has reads as the key itself, so a missing text shows and never crashes.
//
// Texts are whole sentences; what changes inside one is a placeholder in braces ("{action}"),
// filled by `format`, so a language can put it where its grammar wants it.
//
// The language is the one stored in the settings, else the system's (LC_ALL, LC_MESSAGES, LANG:
// "de_DE.UTF-8" is "de"), else English.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Log;

class TextTable {
public:
    static constexpr const char* kEnglish = "en";
    static constexpr std::size_t kMaxTextBytes = 1024;

    /// A shipped language: its code and its own name ("de", "Deutsch").
    struct Language {
        std::string code;
        std::string name;
    };

    /// Reads English and then `language` from `assetsDir`/lang. A file that is missing, broken
    /// or holds a wrong value is reported with its path and key; what it could not give reads
    /// in English.
    void load(const std::string& assetsDir, const std::string& language, Log* log);
    /// Reads `language` from the folder and with the log of the last load (the player chose
    /// another in the options); an unshipped language reads as English.
    void use(const std::string& language);
    /// The languages shipped where the last load read from.
    std::vector<Language> languages() const { return available(assetsDir_); }
    /// The language in use (the code of a table that was read), "en" when only English was.
    const std::string& language() const { return language_; }

    /// The text of `key`, in the language in use.
    const std::string& text(std::string_view key) const;
    /// The text of `key` with each "{name}" replaced by its value.
    std::string format(
        std::string_view key,
        std::initializer_list<std::pair<std::string_view, std::string>> values) const;
    bool has(std::string_view key) const { return texts_.find(key) != texts_.end(); }

    /// The languages shipped in `assetsDir`/lang, by code, English first; with their own names.
    static std::vector<Language> available(const std::string& assetsDir);
    /// The code of a locale value ("de_DE.UTF-8" → "de"); empty for "C", "POSIX" or nonsense.
    static std::string codeOfLocale(std::string_view locale);
    /// The language to use: `stored` if shipped, else the system's if shipped, else English.
    static std::string choose(const std::string& assetsDir, const std::string& stored,
                              const std::string& systemLocale);
    /// The system's locale from the environment (LC_ALL, LC_MESSAGES, LANG), or "".
    static std::string systemLocale();

    /// Every text of one table file, unmerged (the suite compares the tables).
    static bool readTable(const std::string& path, std::map<std::string, std::string>& texts,
                          std::string* name, std::string& error);

private:
    void merge(const std::string& path, Log* log);

    std::map<std::string, std::string, std::less<>> texts_;
    std::string assetsDir_;
    Log* log_ = nullptr;
    mutable std::map<std::string, std::string, std::less<>> missing_;  // keys shown as they are
    std::string language_ = kEnglish;
};

}  // namespace engine
