/*
 * Loads the texts of one language over the English ones and answers lookups by key. load merges
 * the English table first and the chosen one second, so later values replace earlier ones and
 * untranslated keys stay English. text and format read the merged map. available, codeOfLocale and
 * choose decide which language to ask for; they keep no state and can run before any load.
 */
#include "engine/content/TextTable.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/content/JsonText.h"
#include "engine/core/FileReader.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::size_t kMaxTableBytes = std::size_t{1} << 20;
constexpr std::size_t kMaxKeyBytes = 128;

std::string tablePath(const std::string& assetsDir, const std::string& code) {
    return assetsDir + "/lang/" + code + ".json";
}

/// A language code is two or three lower-case letters: it names a file, so nothing else is.
bool isCode(std::string_view code) {
    return code.size() >= 2 && code.size() <= 3 &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

// Stops at the first bad entry, so on failure `texts` may already hold the entries before it.
// Callers must drop the map when this returns false. A missing or non-string "name" is no error
// and gives an empty name.
bool TextTable::readTable(const std::string& path, std::map<std::string, std::string>& texts,
                          std::string* name, std::string& error) {
    const FileText file = readFile(path, kMaxTableBytes);
    if (!file.ok()) {
        error = path + ": " + file.error;
        return false;
    }
    std::string parseError;
    const std::optional<nlohmann::json> doc = parseJson(file.text, parseError);
    if (!doc) {
        error = path + ": " + parseError;
        return false;
    }
    if (!doc->is_object() || !doc->contains("texts") || !(*doc)["texts"].is_object()) {
        error = path + ": expected an object with \"texts\", an object of texts by key";
        return false;
    }
    if (name) {
        const auto own = doc->find("name");
        *name = own != doc->end() && own->is_string() ? own->get<std::string>() : "";
    }
    for (const auto& [key, value] : (*doc)["texts"].items()) {
        if (key.empty() || key.size() > kMaxKeyBytes) {
            error = path + ": a key is empty or longer than " + std::to_string(kMaxKeyBytes);
            return false;
        }
        // The limit counts bytes, not letters: an umlaut takes two in UTF-8.
        if (!value.is_string() || value.get_ref<const std::string&>().size() > kMaxTextBytes) {
            error = path + ", text '" + key + "': expected a string of at most " +
                    std::to_string(kMaxTextBytes) + " bytes";
            return false;
        }
        texts[key] = value.get<std::string>();
    }
    return true;
}

// Reads into a map of its own, so a table rejected halfway adds nothing to texts_.
void TextTable::merge(const std::string& path, Log* log) {
    std::map<std::string, std::string> read;
    std::string error;
    if (!readTable(path, read, nullptr, error)) {
        if (log) log->error(error);
        return;
    }
    for (auto& [key, value] : read) texts_[key] = std::move(value);
}

// Clearing texts_ ends the life of references that text returned for known keys, so fetch them
// again after load or use.
void TextTable::load(const std::string& assetsDir, const std::string& language, Log* log) {
    texts_.clear();
    language_ = kEnglish;
    assetsDir_ = assetsDir;
    log_ = log;
    // Assets without texts (a test fixture, a tool's folder) show keys, and that is no error.
    std::error_code ec;
    if (!std::filesystem::is_directory(assetsDir + "/lang", ec)) return;
    merge(tablePath(assetsDir, kEnglish), log);
    // The code becomes part of a file name, so one that isCode refuses, such as "../x", never
    // reaches tablePath.
    if (language == kEnglish || !isCode(language)) return;
    merge(tablePath(assetsDir, language), log);
    language_ = language;
}

void TextTable::use(const std::string& language) {
    const std::vector<Language> shipped = languages();
    const bool known = std::any_of(shipped.begin(), shipped.end(),
                                   [&](const Language& l) { return l.code == language; });
    // The conditional builds a new string, so load may reset language_ even when the argument
    // refers to it.
    load(assetsDir_, known ? language : kEnglish, log_);
}

// The reference points into a map node, which later insertions do not move. An unknown key is
// added to missing_ once, and asking again returns the same entry.
const std::string& TextTable::text(std::string_view key) const {
    const auto it = texts_.find(key);
    if (it != texts_.end()) return it->second;
    // The key itself, kept so that the reference stays valid.
    return missing_.try_emplace(std::string(key), std::string(key)).first->second;
}

// Goes through the pattern once, and inserted values are not searched for placeholders. An unknown
// name stays as written: only its "{" is copied, then the scan goes on one character later, so
// "{{a}" with a = "1" gives "{1".
std::string TextTable::format(
    std::string_view key,
    std::initializer_list<std::pair<std::string_view, std::string>> values) const {
    const std::string& pattern = text(key);
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size();) {
        const std::size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string::npos;
        if (close != std::string::npos) {
            const std::string_view name(pattern.data() + i + 1, close - i - 1);
            const auto value = std::find_if(values.begin(), values.end(),
                                            [&](const auto& v) { return v.first == name; });
            if (value != values.end()) {
                out += value->second;
                i = close + 1;
                continue;
            }
        }
        out += pattern[i++];
    }
    return out;
}

std::vector<TextTable::Language> TextTable::available(const std::string& assetsDir) {
    std::vector<Language> found;
    std::error_code ec;
    // With the error code passed in, a missing folder yields no entries instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(assetsDir + "/lang", ec)) {
        const std::filesystem::path& path = entry.path();
        const std::string code = path.stem().string();
        if (path.extension() != ".json" || !isCode(code)) continue;
        std::map<std::string, std::string> texts;
        std::string name, error;
        // A table that fails to read is not offered as a language, and its error is dropped here;
        // load is what logs errors.
        if (readTable(path.string(), texts, &name, error))
            found.push_back({code, name.empty() ? code : name});
    }
    std::sort(found.begin(), found.end(), [](const Language& a, const Language& b) {
        if ((a.code == kEnglish) != (b.code == kEnglish)) return a.code == kEnglish;
        return a.code < b.code;
    });
    return found;
}

// Cuts at the first separator and lowers ASCII letters only. "C" becomes "c", which is too short
// for isCode, and "posix" is too long, so both give an empty code.
std::string TextTable::codeOfLocale(std::string_view locale) {
    const std::size_t end = locale.find_first_of("_.@-");
    std::string code(locale.substr(0, end));
    std::transform(code.begin(), code.end(), code.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return isCode(code) ? code : "";
}

// The first variable that is set and not empty decides alone: with LC_ALL=C and LANG=de_DE the
// result is "C", and choose then has no system language to use.
std::string TextTable::systemLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return "";
}

std::string TextTable::choose(const std::string& assetsDir, const std::string& stored,
                              const std::string& systemLocale) {
    const std::vector<Language> shipped = available(assetsDir);
    const auto has = [&](const std::string& code) {
        return std::any_of(shipped.begin(), shipped.end(),
                           [&](const Language& l) { return l.code == code; });
    };
    if (!stored.empty() && has(stored)) return stored;
    const std::string system = codeOfLocale(systemLocale);
    if (!system.empty() && has(system)) return system;
    return kEnglish;
}

}  // namespace engine
