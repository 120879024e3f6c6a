#include "engine/content/Settings.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/content/JsonText.h"
#include "engine/core/FileReader.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kFileName = "settings.json";
// The file holds a few numbers; anything much larger is not one the game wrote.
constexpr std::size_t kMaxSettingsBytes = std::size_t{1} << 20;
// Set-aside copies of corrupt files with the same time stamp are numbered up to this.
constexpr int kMostCopiesPerSecond = 1000;

/// Empty on success, else the step that failed and its cause (errno taken at once).
std::string writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::string("cannot write the temporary file: ") + std::strerror(errno);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return "";
}

/// Writes `data` to `temporary` and flushes it to the disk; empty on success, else why not.
std::string writeFlushed(const std::string& temporary, const std::string& data) {
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::string("cannot create the temporary file: ") + std::strerror(errno);
    std::string error = writeAll(fd, data);
    if (error.empty() && ::fsync(fd) != 0)
        error = std::string("cannot flush the temporary file: ") + std::strerror(errno);
    if (::close(fd) != 0 && error.empty())
        error = std::string("cannot close the temporary file: ") + std::strerror(errno);
    return error;
}

/// The folder's entry of a renamed file reaches the disk too.
void flushFolder(const std::string& file) {
    const std::string folder = fs::path(file).parent_path().string();
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

/// Moves `from` to `to` unless `to` exists. 0 on success, else the errno (EEXIST: taken).
int moveWithoutReplacing(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    const int cause = errno;
    if (cause == EEXIST) return cause;
    // Folders that keep no hard links: a rename, after checking the name is free.
    struct stat taken {};
    if (::lstat(to.c_str(), &taken) == 0) return EEXIST;
    if (cause != EPERM && cause != ENOTSUP && cause != EOPNOTSUPP && cause != EMLINK) return cause;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool fitsInt(const json& value) {
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
    if (!value.is_number_integer()) return false;
    const std::int64_t n = value.get<std::int64_t>();
    return n >= INT_MIN && n <= INT_MAX;
}

}  // namespace

std::string Settings::defaultFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "tarvolin").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "tarvolin").string();
    return (fs::current_path() / "tarvolin-data").string();
}

std::string Settings::fileIn(const std::string& folder) {
    return (fs::path(folder) / kFileName).string();
}

void Settings::open(const std::string& folder, Log* log) {
    *this = Settings{};
    log_ = log;
    path_ = fileIn(folder);
    const FileText file = readFile(path_, kMaxSettingsBytes);
    switch (file.failure) {
        case FileText::Failure::None:
            if (!parse(file.text)) setAside("it is corrupt");
            return;
        case FileText::Failure::Missing:
            return;
        case FileText::Failure::TooLarge:
            return setAside(file.error);
        case FileText::Failure::NotAFile:
        case FileText::Failure::Unreadable:
            return leaveAlone(file.error);
    }
}

void Settings::report(bool isError, const std::string& text) const {
    if (!log_) return;
    if (isError)
        log_->error(text);
    else
        log_->warning(text);
}

void Settings::leaveAlone(const std::string& why) {
    storing_ = false;
    report(true, "settings file " + path_ + " cannot be read (" + why +
                     "); it is left as it is, the defaults are used and nothing is stored");
}

void Settings::setAside(const std::string& why) {
    const std::string base = path_ + ".corrupt-" + utcStamp();
    int cause = EEXIST;
    std::string aside;
    for (int n = 1; n <= kMostCopiesPerSecond && cause == EEXIST; ++n) {
        aside = n == 1 ? base : base + "-" + std::to_string(n);
        cause = moveWithoutReplacing(path_, aside);
    }
    if (cause != 0) {
        storing_ = false;
        report(true, "settings file " + path_ + " is unusable (" + why +
                         ") and cannot be set aside (" + std::strerror(cause) +
                         "); it is left as it is, the defaults are used and nothing is stored");
        return;
    }
    report(false, "settings file " + path_ + " is unusable (" + why + "); set aside as " + aside +
                      ", using defaults");
}

bool Settings::parse(const std::string& text) {
    std::string error;
    const std::optional<json> parsed = parseJson(text, error);
    if (!parsed || !parsed->is_object()) return false;
    const json& doc = *parsed;
    std::map<std::string, int, std::less<>> ints;
    if (doc.contains("ints")) {
        if (!doc["ints"].is_object()) return false;
        for (const auto& [key, value] : doc["ints"].items()) {
            if (!fitsInt(value)) return false;
            ints[key] = value.get<int>();
        }
    }
    const auto number = [&](const char* key, float fallback) {
        return doc.contains(key) && doc[key].is_number() ? doc[key].get<double>() : fallback;
    };
    ints_ = std::move(ints);
    effectsVolume_ =
        static_cast<float>(std::clamp(number("effectsVolume", effectsVolume_), 0.0, 1.0));
    ambienceVolume_ =
        static_cast<float>(std::clamp(number("ambienceVolume", ambienceVolume_), 0.0, 1.0));
    if (doc.contains("fullscreen") && doc["fullscreen"].is_boolean())
        fullscreen_ = doc["fullscreen"].get<bool>();
    if (doc.contains("inputScheme") && doc["inputScheme"].is_string())
        inputScheme_ = doc["inputScheme"].get<std::string>();
    if (doc.contains("language") && doc["language"].is_string()) {
        const std::string language = doc["language"].get<std::string>();
        // A language is a code of two or three letters; anything else follows the system.
        const bool code =
            language.size() <= 3 && std::all_of(language.begin(), language.end(),
                                                [](char c) { return c >= 'a' && c <= 'z'; });
        if (code) language_ = language;
    }
    parseBindings(doc);
    return true;
}

void Settings::parseBindings(const json& doc) {
    if (!doc.contains("bindings")) return;
    const auto warn = [this](const std::string& what) {
        if (log_) log_->warning("settings file " + path_ + ", bindings: " + what);
    };
    const json& stored = doc["bindings"];
    if (!stored.is_object()) return warn("expected an object of actions; using the defaults");
    for (const auto& [name, slots] : stored.items()) {
        const std::optional<Action> action = actionFromName(name);
        if (!action) {
            warn("unknown action '" + name + "' ignored");
            continue;
        }
        if (!slots.is_array()) {
            warn("'" + name + "' is not a list of inputs; its defaults are kept");
            continue;
        }
        for (int slot = 0; slot < InputBindings::kSlots; ++slot) {
            const std::size_t i = static_cast<std::size_t>(slot);
            const json* value = i < slots.size() ? &slots[i] : nullptr;
            std::optional<InputCode> code = InputCode{};
            if (value && value->is_string()) code = InputCode::fromName(value->get<std::string>());
            if (!code || (value && !value->is_string())) {
                warn("'" + name + "' slot " + std::to_string(slot + 1) +
                     " is no input the game knows; left empty");
                code = InputCode{};
            }
            bindings_.set(*action, slot, *code);
        }
    }
}

std::string Settings::serialize() const {
    json doc;
    doc["ints"] = json::object();
    for (const auto& [key, value] : ints_) doc["ints"][key] = value;
    doc["effectsVolume"] = effectsVolume_;
    doc["ambienceVolume"] = ambienceVolume_;
    doc["fullscreen"] = fullscreen_;
    doc["inputScheme"] = inputScheme_;
    if (!language_.empty()) doc["language"] = language_;
    json& bindings = doc["bindings"] = json::object();
    for (int a = 0; a < kActionCount; ++a) {
        const auto action = static_cast<Action>(a);
        json& slots = bindings[actionName(action)] = json::array();
        for (const InputCode& code : bindings_.of(action)) slots.push_back(code.name());
    }
    return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool Settings::save() {
    if (path_.empty() || !storing_) return false;
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    const std::string temporary = path_ + ".tmp";
    std::string error = writeFlushed(temporary, serialize());
    if (error.empty() && std::rename(temporary.c_str(), path_.c_str()) != 0)
        error = std::string("cannot replace the file: ") + std::strerror(errno);
    if (error.empty()) {
        flushFolder(path_);
        saveError_.clear();
        return true;
    }
    ::unlink(temporary.c_str());
    saveError_ = error;
    ++failedSaves_;
    report(true, "could not write settings file " + path_ + ": " + error);
    return false;
}

bool Settings::hasInt(std::string_view key) const {
    return ints_.find(key) != ints_.end();
}

int Settings::getInt(std::string_view key, int fallback) const {
    const auto it = ints_.find(key);
    return it == ints_.end() ? fallback : it->second;
}

void Settings::setInt(const std::string& key, int value) {
    ints_[key] = value;
    save();
}

void Settings::setEffectsVolume(float v) {
    effectsVolume_ = std::clamp(v, 0.0f, 1.0f);
    save();
}

void Settings::setAmbienceVolume(float v) {
    ambienceVolume_ = std::clamp(v, 0.0f, 1.0f);
    save();
}

void Settings::setFullscreen(bool on) {
    fullscreen_ = on;
    save();
}

void Settings::setBindings(const InputBindings& bindings) {
    bindings_ = bindings;
    save();
}

void Settings::setLanguage(std::string language) {
    language_ = std::move(language);
    save();
}

void Settings::setInputScheme(std::string scheme) {
    inputScheme_ = std::move(scheme);
    save();
}

}  // namespace engine
