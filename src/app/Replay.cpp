/*
 * Reads a recorded session from text and writes one as it is played. Parsing takes the header line
 * by line up to the first line that starts with a digit and hands everything from there on to
 * InputScript::parse. runOptions then lays the parsed values over the options of the command line.
 * ReplayWriter goes the other way: open writes the header, write adds one line for a frame, and
 * finish comes last, since only it tells whether the buffered rest reached the file.
 */
#include "app/Replay.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/FileReader.h"

namespace app {

namespace {

constexpr const char* kMagic = "tarvolin-replay";
constexpr int kVersion = 1;

/// Scene names are names, never paths.
bool isSceneName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

// The number must fill the whole text: "12" passes, while "12x", " 12", "+12", an empty text and a
// value too large for T are refused.
template <class T>
bool parseWhole(const std::string& text, T& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

bool startsWithDigit(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t");
    return first != std::string::npos && std::isdigit(static_cast<unsigned char>(line[first]));
}

/// One header line ("seed 3"); empty on success, otherwise what is wrong.
std::string parseHeaderLine(const std::string& key, const std::string& rest, Replay& replay) {
    if (key == "scene") {
        if (!isSceneName(rest)) return "scene takes a scene name (letters, digits, _ and -)";
        replay.scene = rest;
    } else if (key == "seed") {
        if (!parseWhole(rest, replay.seed)) return "seed takes a whole number";
    } else if (key == "size") {
        std::istringstream words(rest);
        std::string w, h;
        words >> w >> h;
        // With one word given, h stays empty and parseWhole refuses it, so "size 1280" is an
        // error.
        if (!parseWhole(w, replay.width) || !parseWhole(h, replay.height) || replay.width < 1 ||
            replay.height < 1 || replay.width > 8192 || replay.height > 8192)
            return "size takes a WIDTH and a HEIGHT from 1 to 8192";
    } else if (key == "scheme") {
        if (rest != "desktop" && rest != "touch" && rest != "alternative")
            return "scheme is desktop, touch or alternative";
        replay.inputScheme = rest;
    } else if (key == "interface") {
        int percent = 0;
        if (!parseWhole(rest, percent) || percent < 75 || percent > 200)
            return "interface takes a scale in percent from 75 to 200";
        replay.interfacePercent = percent;
    } else if (key == "set") {
        if (rest.empty()) return "set takes PATH:Component.field=VALUE";
        // Repeated set lines add up in file order, while for the other keys the last line wins.
        replay.sets.push_back(rest);
    } else {
        return "unknown header line '" + key + "'";
    }
    return "";
}

}  // namespace

std::optional<Replay> Replay::parse(const std::string& text, std::string& error) {
    Replay replay;
    std::istringstream in(text);
    std::string line;
    // The first line is compared exactly, so a trailing blank or a carriage return is enough to
    // refuse the file.
    if (!std::getline(in, line) || line != std::string(kMagic) + " " + std::to_string(kVersion)) {
        error = "line 1: not a replay of this version (expected '" + std::string(kMagic) + " " +
                std::to_string(kVersion) + "')";
        return std::nullopt;
    }
    int lineNumber = 1;
    std::string events;
    for (; std::getline(in, line); ++lineNumber) {
        if (startsWithDigit(line)) {
            // The events: the rest of the file, each line counted where it stands.
            events = std::string(static_cast<std::size_t>(lineNumber), '\n') + line + "\n";
            for (std::string more; std::getline(in, more);) events += more + "\n";
            break;
        }
        if (line.empty() || line[0] == '#') continue;
        // A key with no space after it gets an empty rest, which that key's own check then
        // refuses.
        const std::size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        const std::string problem = parseHeaderLine(key, rest, replay);
        if (!problem.empty()) {
            error = "line " + std::to_string(lineNumber + 1) + ": " + problem;
            return std::nullopt;
        }
    }
    // Only the scene is required: a header without the other keys keeps the defaults of Replay.
    if (replay.scene.empty()) {
        error = "the replay names no scene";
        return std::nullopt;
    }
    std::optional<InputScript> script = InputScript::parse(events, error);
    if (!script) return std::nullopt;
    replay.script = std::move(*script);
    return replay;
}

std::optional<Replay> Replay::load(const std::string& file, std::string& error) {
    // Only a regular file: a pipe or a device would block the game or never end.
    const engine::FileText text = engine::readFile(file, kLargestFile);
    if (!text.ok()) {
        error = "replay " + file + ": " + text.error;
        return std::nullopt;
    }
    std::optional<Replay> replay = parse(text.text, error);
    if (!replay) error = file + ": " + error;
    return replay;
}

RunOptions Replay::runOptions(RunOptions given) const {
    given.scene = scene;
    given.seed = seed;
    given.width = width;
    given.height = height;
    given.inputScheme = inputScheme;
    given.interfacePercent = interfacePercent;
    // Marks the size as asked for, so that the window takes it instead of the stored place.
    given.sizeGiven = true;
    given.sets = sets;
    given.frames = script.timedFrames();
    // The recorded events are the input, so no script file is left to play beside them.
    given.inputFile.clear();
    return given;
}

bool ReplayWriter::open(const std::string& file, const RunOptions& options,
                        const std::string& inputScheme, std::string& error, float interfaceScale) {
    // Binary mode keeps each newline a single byte, as parse compares the first line exactly.
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) {
        error = "cannot write replay " + file;
        return false;
    }
    // The interface scale is stored in whole percent: 1.25 becomes 125.
    out_ << kMagic << ' ' << kVersion << '\n'
         << "scene " << options.scene << '\n'
         << "seed " << options.seed << '\n'
         << "size " << options.width << ' ' << options.height << '\n'
         << "scheme " << inputScheme << '\n'
         << "interface " << std::lround(interfaceScale * 100.0f) << '\n';
    for (const std::string& set : options.sets) out_ << "set " << set << '\n';
    return static_cast<bool>(out_);
}

void ReplayWriter::write(std::uint64_t frame, const std::string& line) {
    out_ << frame << ' ' << line << '\n';
}

bool ReplayWriter::finish() {
    // What is still buffered is written only now: the stream's state before this says little.
    out_.flush();
    // Taken before close and joined with the state after it, since the flush and the close can
    // each fail.
    const bool written = static_cast<bool>(out_);
    out_.close();
    return written && !out_.fail();
}

}  // namespace app
