#include "engine/content/Settings.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kFileName = "settings.json";

bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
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
    log_ = log;
    path_ = fileIn(folder);
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;
    std::stringstream buffer;
    buffer << in.rdbuf();
    in.close();
    if (parse(buffer.str())) return;

    *this = Settings{};
    log_ = log;
    path_ = fileIn(folder);
    const std::string aside = path_ + ".corrupt";
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (log_)
        log_->warning("settings file " + path_ + " is corrupt; set aside as " + aside +
                      ", using defaults");
}

bool Settings::parse(const std::string& text) {
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    std::map<std::string, int, std::less<>> ints;
    if (doc.contains("ints")) {
        if (!doc["ints"].is_object()) return false;
        for (const auto& [key, value] : doc["ints"].items()) {
            if (!value.is_number_integer()) return false;
            ints[key] = value.get<int>();
        }
    }
    const auto number = [&](const char* key, float fallback) {
        return doc.contains(key) && doc[key].is_number() ? doc[key].get<float>() : fallback;
    };
    ints_ = std::move(ints);
    effectsVolume_ = std::clamp(number("effectsVolume", effectsVolume_), 0.0f, 1.0f);
    ambienceVolume_ = std::clamp(number("ambienceVolume", ambienceVolume_), 0.0f, 1.0f);
    if (doc.contains("fullscreen") && doc["fullscreen"].is_boolean())
        fullscreen_ = doc["fullscreen"].get<bool>();
    if (doc.contains("inputScheme") && doc["inputScheme"].is_string())
        inputScheme_ = doc["inputScheme"].get<std::string>();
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
    json& bindings = doc["bindings"] = json::object();
    for (int a = 0; a < kActionCount; ++a) {
        const auto action = static_cast<Action>(a);
        json& slots = bindings[actionName(action)] = json::array();
        for (const InputCode& code : bindings_.of(action)) slots.push_back(code.name());
    }
    return doc.dump(2) + "\n";
}

bool Settings::save() {
    if (path_.empty()) return false;
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    const std::string temporary = path_ + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && writeAll(fd, serialize()) && ::fsync(fd) == 0;
    if (fd >= 0) ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(temporary.c_str(), path_.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        if (log_)
            log_->error("could not write settings file " + path_ + ": " + std::strerror(errno));
    }
    return ok;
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

void Settings::setInputScheme(std::string scheme) {
    inputScheme_ = std::move(scheme);
    save();
}

}  // namespace engine
