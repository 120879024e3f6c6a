/*
 * Holds the player's settings in memory and mirrors them to a JSON file that several running games
 * may share. open reads the file, adopts the entries that pass their checks and remembers the
 * result as base_. Setters change a field and call changed, which notes the entry and saves at
 * once. save takes a file lock, merges base_, the current values and what the disk holds now,
 * replaces the file by a rename and adopts the merged result as the new base_. While storing_ is
 * false, values still change in memory but nothing is written.
 */
#include "engine/content/Settings.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <set>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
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
    // write may take fewer bytes than it was given, so the loop moves on by what was accepted. A
    // call broken off by a signal is repeated.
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
    // The data must be on the disk before replaceFile renames the file. Otherwise a power cut
    // could leave the settings' name pointing at a file whose contents never arrived.
    if (error.empty() && ::fsync(fd) != 0)
        error = std::string("cannot flush the temporary file: ") + std::strerror(errno);
    // Closed after a failure too, so the descriptor does not leak; the first error is the one
    // kept.
    if (::close(fd) != 0 && error.empty())
        error = std::string("cannot close the temporary file: ") + std::strerror(errno);
    return error;
}

/// The folder's entry of a renamed file reaches the disk too.
void flushFolder(const std::string& file) {
    // Errors are ignored here: the rename has already succeeded, and only its survival of a power
    // cut is at stake. A bare file name has no parent folder, hence the ".".
    const std::string folder = fs::path(file).parent_path().string();
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Year first and seconds last, so names made with it sort by time.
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
    // link fails with EEXIST when the name is taken, in one step, whereas rename would replace the
    // other file. Once the second name exists, removing the first completes the move.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    // Kept at once, since the lstat below sets errno anew.
    const int cause = errno;
    if (cause == EEXIST) return cause;
    // Folders that keep no hard links: a rename, after checking the name is free.
    struct stat taken {};
    // lstat rather than stat, so that a symbolic link pointing nowhere also counts as taken.
    if (::lstat(to.c_str(), &taken) == 0) return EEXIST;
    // Only the causes that mean "no hard link possible here" go on to the rename. Others, such as
    // a missing source, are returned as they are.
    if (cause != EPERM && cause != ENOTSUP && cause != EOPNOTSUPP && cause != EMLINK) return cause;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

/// Each process writes its own temporary file: "settings.json.tmp-<process id>".
constexpr const char* kTemporaryMark = ".tmp-";
/// How long a save waits for another game to finish its own: 5 s in steps of 1 ms. A game that
/// holds the lock longer (stopped, or hung) costs this save, never the game.
constexpr int kLockSteps = 5000;
constexpr useconds_t kLockStepMicroseconds = 1000;
constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD, for bytes that are not UTF-8

// adopt puts entries that are not listed here into unknown_, and document writes those back. A new
// setting must be listed, or a refused value of an optional one would return to the file through
// unknown_.
const std::set<std::string, std::less<>> kKnownEntries = {"ints", "effectsVolume", "ambienceVolume",
                                                          "fullscreen", "inputScheme", "bindings",
                                                          "language", "interfaceScale", "window",
                                                          // Captions and colours
                                                          "captions", "colourSafe",
                                                          // Missions and difficulty
                                                          "finished", "best", "difficulty"};

/// The file a path names, through any symbolic links: saving replaces the target, not the link.
std::string linkTarget(const std::string& path) {
    fs::path at = path;
    std::error_code ec;
    for (int hops = 0; hops < 16 && fs::is_symlink(at, ec); ++hops) {
        const fs::path to = fs::read_symlink(at, ec);
        if (ec) break;
        at = to.is_absolute() ? to : at.parent_path() / to;
    }
    return at.string();
}

/// Temporary files left by games that were killed while saving; called under the lock, when no
/// other game is writing one.
void removeTemporaries(const std::string& target) {
    // The mark is part of the prefix, so the settings file, its ".lock" and its ".corrupt-" copies
    // do not match. Failures are ignored, as a file left behind does not hinder the save.
    const fs::path file(target);
    const std::string prefix = file.filename().string() + kTemporaryMark;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && entry.is_regular_file(ec)) fs::remove(entry.path(), ec);
    }
}

/// An exclusive lock on a file beside the settings, held while it lives.
class FileLock {
public:
    // The lock sits on a separate file because a save renames a new file over the settings: a lock
    // on the settings themselves would stay with the replaced file, and the next game would lock
    // the new one at the same time. After a failure fd_ is -1 and error_ holds the cause.
    explicit FileLock(const std::string& file)
        : fd_(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (fd_ < 0) {
            error_ = std::strerror(errno);
            return;
        }
        for (int step = 0; step < kLockSteps; ++step) {
            // Asks without blocking, so that the wait has an end. A lock held elsewhere or a
            // signal leads to another try; other errors end the loop at once.
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
            if (errno != EWOULDBLOCK && errno != EINTR) break;
            ::usleep(kLockStepMicroseconds);
        }
        error_ = errno == EWOULDBLOCK ? "another game keeps it locked" : std::strerror(errno);
        ::close(fd_);
        fd_ = -1;
    }
    ~FileLock() {
        // Closing the descriptor releases the lock, and the system does the same when a game is
        // killed. The lock file itself stays on the disk.
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool held() const { return fd_ >= 0; }
    const std::string& error() const { return error_; }

private:
    int fd_;
    std::string error_;
};

/// The entries to store: those this game changed since it read `base` (named in `changed`, or
/// different from `base`) are its own; the others are what is `stored` now. Objects in all three
/// (the ints, the bindings) are merged entry by entry.
json mergeEntries(const json& base, const json& ours, const json& stored,
                  const std::set<std::string>& changed, const std::string& prefix) {
    // With nothing usable on the disk there is nothing to merge. Otherwise, take ints with base
    // {a:1, b:1}, ours {a:2, b:1} and stored {a:1, b:5}: `a` differs from base, so our 2 stays;
    // `b` does not, so the other game's 5 stays.
    if (!stored.is_object()) return ours;
    json result = stored;
    for (const auto& [key, mine] : ours.items()) {
        const std::string entry = prefix + key;
        const json* was = base.is_object() && base.contains(key) ? &base[key] : nullptr;
        const json* now = stored.contains(key) ? &stored[key] : nullptr;
        // `changed` settles a case that comparing cannot: an entry set again to its base value
        // looks untouched, yet it is this game's latest choice and must win. An entry absent from
        // base or from the disk is also taken from ours.
        if (changed.count(entry) || !was || !now)
            result[key] = mine;
        else if (mine.is_object() && was->is_object() && now->is_object())
            result[key] = mergeEntries(*was, mine, *now, changed, entry + "/");
        else if (*was != mine)
            result[key] = mine;
    }
    return result;
}

/// `text` with every byte that is not part of a valid UTF-8 sequence replaced by U+FFFD.
std::string withValidUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length of the sequence. A continuation byte, or a lead of 0xF8
        // and above, gives 0 and is replaced.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        bool valid = length > 0 && i + length <= text.size();
        // The shift leaves the payload bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07
        // for four. Each following byte adds six bits.
        std::uint32_t code = length > 1 ? lead & (0x7Fu >> length) : lead;
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = code << 6 | (next & 0x3Fu);
        }
        // The smallest code that needs each length, indexed by length. C0 80 decodes to 0, below
        // 0x80, and is refused as overlong; codes from D800 to DFFF are surrogates and not valid
        // in UTF-8.
        constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && length > 1)
            valid = code >= kLeast[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        // Only one byte is skipped, so a good character after a broken lead survives: C3 41
        // becomes U+FFFD followed by "A".
        if (!valid) {
            out += kReplacement;
            ++i;
            continue;
        }
        out.append(text, i, length);
        i += length;
    }
    return out;
}

/// The document of a settings text; one whose only fault is bytes that are not UTF-8 is read with
/// those replaced (`repaired` says so). Null when it is no JSON.
json readableDocument(const std::string& text, bool& repaired) {
    // The text is tried as it is first. If repairing changes nothing, the bytes were not the fault
    // and a second parse would fail the same way.
    std::string error;
    repaired = false;
    if (std::optional<json> doc = parseJson(text, error)) return std::move(*doc);
    const std::string valid = withValidUtf8(text);
    if (valid == text) return nullptr;
    std::optional<json> doc = parseJson(valid, error);
    if (!doc) return nullptr;
    repaired = true;
    return std::move(*doc);
}

// Cannot tell a character put in by the repair from one that was already in the text, which is why
// callers ask only when `repaired` is set.
bool hasReplacement(const std::string& text) {
    return text.find(kReplacement) != std::string::npos;
}

bool hasReplacement(const json& value) {
    return hasReplacement(value.dump(-1, ' ', false, json::error_handler_t::replace));
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

bool fitsInt(const json& value) {
    // Unsigned values are compared as such: read as a signed 64-bit number, 18446744073709551615
    // would turn into -1 and pass. A number stored with a fraction, even 5.0, is refused.
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
    if (!value.is_number_integer()) return false;
    const std::int64_t n = value.get<std::int64_t>();
    return n >= INT_MIN && n <= INT_MAX;
}

/// A string of at most `most` letters from a to z. (The string is taken once: iterators of two
/// copies of it would not make one range.)
bool isLowerWord(const json& value, std::size_t most) {
    // An empty word passes; a caller that needs a letter checks for it separately.
    if (!value.is_string()) return false;
    const std::string& word = value.get_ref<const std::string&>();
    return word.size() <= most &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

/// A level's name as the missions keep it: 1 to 32 letters, digits, '_' or '-'.
bool isLevelName(const std::string& name) {
    // Leaving out '/' matters beyond the file: entry names in changed_ use it as separator, as in
    // "best/" followed by the level.
    return !name.empty() && name.size() <= 32 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '_' || c == '-';
    });
}

// A best figure beyond these is not one a run of a level gives.
constexpr double kMostSeconds = 1.0e7;
constexpr int kMostCount = 1000000;

/// The count `key` of a best entry, or why it is not one.
std::optional<int> bestCount(const json& entry, const char* key, std::string& why) {
    // A missing count is as wrong as a bad one. fitsInt comes before get<int>, which would cut a
    // large number down to some other int.
    const auto found = entry.find(key);
    if (found == entry.end() || !fitsInt(*found) || found->get<int>() < 0 ||
        found->get<int>() > kMostCount) {
        why = std::string(key) + " is not a whole number from 0 to " + std::to_string(kMostCount);
        return std::nullopt;
    }
    return found->get<int>();
}

/// A level's best entry, or nothing with `why` naming the field that is wrong.
std::optional<MissionBest> parseBest(const json& entry, std::string& why) {
    // All or nothing: one wrong field refuses the whole entry, and only "accuracy" may be absent.
    // `why` names the first fault found.
    if (!entry.is_object()) {
        why = "not an object of figures";
        return std::nullopt;
    }
    MissionBest best;
    const auto seconds = entry.find("seconds");
    // Written as "not within" rather than "below or above", so that a NaN, for which every
    // comparison is false, is refused too.
    if (seconds == entry.end() || !seconds->is_number() ||
        !(seconds->get<double>() >= 0.0 && seconds->get<double>() <= kMostSeconds)) {
        why = "seconds is not a time from 0 to " + std::to_string(static_cast<long>(kMostSeconds));
        return std::nullopt;
    }
    best.seconds = static_cast<float>(seconds->get<double>());
    const std::optional<int> kills = bestCount(entry, "kills", why);
    // Each count is read only when the one before was good, so a later fault does not overwrite
    // `why`, and testing the last one covers all three.
    const std::optional<int> seen = kills ? bestCount(entry, "timesSeen", why) : std::nullopt;
    const std::optional<int> grenades = seen ? bestCount(entry, "grenades", why) : std::nullopt;
    if (!grenades) return std::nullopt;
    best.kills = *kills;
    best.timesSeen = *seen;
    best.grenades = *grenades;
    if (entry.contains("accuracy")) {
        const std::optional<int> accuracy = bestCount(entry, "accuracy", why);
        // bestCount allows up to a million, so the percentage needs its own limit, and its message
        // replaces the one from bestCount.
        if (!accuracy || *accuracy > 100) {
            why = "accuracy is not a percentage from 0 to 100";
            return std::nullopt;
        }
        best.accuracy = *accuracy;
    }
    const auto quiet = entry.find("quiet");
    if (quiet == entry.end() || !quiet->is_boolean()) {
        why = "quiet is not true or false";
        return std::nullopt;
    }
    best.quiet = quiet->get<bool>();
    const auto rating = entry.find("rating");
    const std::optional<MissionRating> named = rating != entry.end() && rating->is_string()
                                                   ? ratingFromName(rating->get<std::string>())
                                                   : std::nullopt;
    if (!named) {
        why = "rating is not Ghost, Silent or Loud";
        return std::nullopt;
    }
    best.rating = *named;
    return best;
}

json bestDocument(const MissionBest& best) {
    // Hundredths are all a player reads; the float's tail is not worth the file's space.
    const double seconds = std::round(static_cast<double>(best.seconds) * 100.0) / 100.0;
    // 83.4567 seconds are stored as 83.46. As save adopts what it wrote, the figure in memory is
    // rounded too after a successful save. Without an accuracy the field is left out, which
    // parseBest accepts.
    json entry = {{"seconds", seconds},        {"kills", best.kills},
                  {"quiet", best.quiet},       {"timesSeen", best.timesSeen},
                  {"grenades", best.grenades}, {"rating", ratingName(best.rating)}};
    if (best.accuracy) entry["accuracy"] = *best.accuracy;
    return entry;
}

}  // namespace

namespace {

/// An environment variable that names an absolute folder; a relative one is not used.
std::optional<fs::path> absoluteFolderIn(const char* variable) {
    // An empty variable counts as unset.
    const char* value = std::getenv(variable);
    if (!value || !*value) return std::nullopt;
    fs::path folder(value);
    if (!folder.is_absolute()) return std::nullopt;
    return folder;
}

}  // namespace

// A variable that is not an absolute path counts as unset; with neither, the folder is empty and
// `open` stores nothing rather than guess a place.
std::string Settings::defaultFolder() {
    if (const auto xdg = absoluteFolderIn("XDG_DATA_HOME")) return (*xdg / "tarvolin").string();
    if (const auto home = absoluteFolderIn("HOME"))
        return (*home / ".local" / "share" / "tarvolin").string();
    return {};
}

std::string Settings::fileIn(const std::string& folder) {
    return (fs::path(folder) / kFileName).string();
}

void Settings::open(const std::string& folder, Log* log) {
    *this = Settings{};
    // Set again because the reset above cleared it. The pointer is used by later saves too, so the
    // log must live as long as the settings use it; with null, reports are dropped.
    log_ = log;
    if (folder.empty()) {
        storing_ = false;
        report(true,
               "no folder for the settings: neither XDG_DATA_HOME nor HOME names an absolute "
               "folder; the defaults are used and nothing is stored");
        return;
    }
    path_ = fileIn(folder);
    const FileText file = readFile(path_, kMaxSettingsBytes);
    // The failures differ in what may be done to the file. A missing one is an ordinary first
    // start, without a warning; one that is too large is moved away so that saving can go on; one
    // that cannot be read may still be good, so it stays and storing is switched off.
    switch (file.failure) {
        case FileText::Failure::None:
            break;
        case FileText::Failure::Missing:
            base_ = document();
            return;
        case FileText::Failure::TooLarge:
            setAside(file.error);
            base_ = document();
            return;
        case FileText::Failure::NotAFile:
        case FileText::Failure::Unreadable:
            return leaveAlone(file.error);
    }
    bool repaired = false;
    const json doc = readableDocument(file.text, repaired);
    // A null document, from text that is no JSON, ends here together with valid JSON that is not
    // an object.
    if (!doc.is_object()) {
        setAside("it is corrupt");
        base_ = document();
        return;
    }
    std::vector<std::string> dropped;
    adopt(doc, repaired, dropped);
    // Taken from the adopted fields, not from the raw file, so that mergeEntries compares like
    // with like: a volume of 1.5 in the file is 1 in both base_ and document(), and does not look
    // like a change by this game.
    base_ = document();
    if (dropped.empty()) return;
    // The good entries stay; the file as it was is kept for whoever wants the rest.
    setAside("entries dropped: " + joined(dropped) + "; the others are kept");
    // setAside has moved the file away, so the good entries must be written anew. If the move
    // failed, storing_ is false and the old file remains.
    if (storing_) save();
}

void Settings::report(bool isError, const std::string& text) const {
    if (!log_) return;
    if (isError)
        log_->error(text);
    else
        log_->warning(text);
}

// storing_ stays false until the next open, so later setters cannot replace a file whose contents
// were never seen.
void Settings::leaveAlone(const std::string& why) {
    storing_ = false;
    report(true, "settings file " + path_ + " cannot be read (" + why +
                     "); it is left as it is, the defaults are used and nothing is stored");
}

void Settings::setAside(const std::string& why) {
    const std::string base = path_ + ".corrupt-" + utcStamp();
    // Starts as "taken" so that the loop runs at least once, and goes on only while names are
    // taken: the plain name first, then "-2", "-3" and so on.
    int cause = EEXIST;
    std::string aside;
    for (int n = 1; n <= kMostCopiesPerSecond && cause == EEXIST; ++n) {
        aside = n == 1 ? base : base + "-" + std::to_string(n);
        cause = moveWithoutReplacing(path_, aside);
    }
    // Also reached when all 1000 names are taken. Storing stops, because a save would otherwise
    // overwrite the one copy of the player's file.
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

// Adds to ints_ without clearing it; adopt does that first. One bad number costs only itself, and
// the good ones beside it are kept.
void Settings::adoptInts(const json& doc, bool repaired, std::vector<std::string>& dropped) {
    const auto found = doc.find("ints");
    if (found == doc.end()) return;
    if (!found->is_object()) return dropped.push_back("ints (not an object of whole numbers)");
    for (const auto& [key, value] : found->items()) {
        if (repaired && hasReplacement(key))
            dropped.push_back("ints (a name that is not valid UTF-8)");
        else if (!fitsInt(value))
            dropped.push_back("ints." + key + " (not a whole number that fits an int)");
        else
            ints_[key] = value.get<int>();
    }
}

// Each level stands alone: a broken entry costs that entry, never another level's or whether the
// level was finished.
void Settings::adoptMissions(const json& doc, std::vector<std::string>& dropped) {
    // Cleared first, so that both sets end up as the document has them and not mixed with earlier
    // levels.
    finished_.clear();
    best_.clear();
    if (const auto found = doc.find("finished"); found != doc.end()) {
        if (!found->is_object()) {
            dropped.push_back("finished (not an object of levels)");
        } else {
            for (const auto& [level, done] : found->items()) {
                if (isLevelName(level) && done.is_boolean()) {
                    // A level marked false is valid but not kept: being absent from finished_
                    // means the same.
                    if (done.get<bool>()) finished_.insert(level);
                } else {
                    // The name failed its check and may hold anything, so it is made valid UTF-8
                    // and cut to 40 bytes for the message.
                    dropped.push_back("finished." + withValidUtf8(level).substr(0, 40) +
                                      " (not a level's name and true or false)");
                }
            }
        }
    }
    const auto found = doc.find("best");
    if (found == doc.end()) return;
    if (!found->is_object()) return dropped.push_back("best (not an object of levels)");
    for (const auto& [level, entry] : found->items()) {
        // Stands as the reason unless the name passes; only then does parseBest run and put its
        // own reason in its place.
        std::string why = "not a level's name";
        std::optional<MissionBest> best = isLevelName(level) ? parseBest(entry, why) : std::nullopt;
        if (best)
            best_[level] = *best;
        else
            dropped.push_back("best." + withValidUtf8(level).substr(0, 40) + " (" + why + ")");
    }
}

// Serves both open and save. Ints, missions, interface scale, window and unknown entries are
// cleared first and follow the document; the other fields keep their current value when the
// document lacks them. Refused entries are described in `dropped`, except faults in the bindings,
// which are logged directly.
void Settings::adopt(const json& doc, bool repaired, std::vector<std::string>& dropped) {
    // Strings with replaced bytes are not what was stored: they are dropped.
    const auto damaged = [repaired](const auto& text) { return repaired && hasReplacement(text); };
    ints_.clear();
    adoptInts(doc, repaired, dropped);
    const auto volume = [&](const char* key, float& out) {
        const auto found = doc.find(key);
        if (found == doc.end()) return;
        if (!found->is_number() || !std::isfinite(found->get<double>()))
            return dropped.push_back(std::string(key) + " (not a number)");
        // A number out of range is clamped, not dropped: 1.5 becomes 1 and the file is not set
        // aside for it.
        out = static_cast<float>(std::clamp(found->get<double>(), 0.0, 1.0));
    };
    volume("effectsVolume", effectsVolume_);
    volume("ambienceVolume", ambienceVolume_);
    const auto flag = [&](const char* key, bool& out) {
        const auto found = doc.find(key);
        if (found == doc.end()) return;
        if (found->is_boolean())
            out = found->get<bool>();
        else
            dropped.push_back(std::string(key) + " (not true or false)");
    };
    flag("fullscreen", fullscreen_);
    flag("captions", captions_);
    flag("colourSafe", colourSafe_);
    if (const auto found = doc.find("inputScheme"); found != doc.end()) {
        if (found->is_string() && !damaged(found->get<std::string>()))
            inputScheme_ = found->get<std::string>();
        else
            dropped.push_back("inputScheme (not a name in UTF-8)");
    }
    if (const auto found = doc.find("language"); found != doc.end()) {
        // A language is a code of two or three letters; anything else follows the system.
        // One copy of the text: the letters are walked from its own begin to its own end.
        const std::string text = found->is_string() ? found->get<std::string>() : std::string();
        const bool code =
            found->is_string() && text.size() <= 3 &&
            std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
        if (code)
            language_ = text;
        else
            dropped.push_back("language (not a language code)");
    }
    adoptInterfaceScale(doc, dropped);
    adoptWindow(doc, dropped);
    if (const auto found = doc.find("difficulty"); found != doc.end()) {
        // isLowerWord lets an empty word through, so that is tested here.
        if (isLowerWord(*found, 16) && !found->get<std::string>().empty())
            difficulty_ = found->get<std::string>();
        else
            dropped.push_back("difficulty (not a difficulty's name)");
    }
    adoptMissions(doc, dropped);
    parseBindings(doc);
    // Entries this code does not know are carried along and written back by document, so that
    // saving does not erase them.
    unknown_ = json::object();
    for (const auto& [key, value] : doc.items()) {
        if (kKnownEntries.count(key)) continue;
        if (damaged(key) || damaged(value))
            dropped.push_back("'" + key + "' (not valid UTF-8)");
        else
            unknown_[key] = value;
    }
}

// Unlike a volume, a scale out of range is dropped, not clamped, and interfaceScale_ is left
// without a value.
void Settings::adoptInterfaceScale(const json& doc, std::vector<std::string>& dropped) {
    interfaceScale_.reset();
    const auto found = doc.find("interfaceScale");
    if (found == doc.end()) return;
    const bool inRange = found->is_number() && std::isfinite(found->get<double>()) &&
                         found->get<double>() >= kSmallestInterfaceScale &&
                         found->get<double>() <= kLargestInterfaceScale;
    if (!inRange) return dropped.push_back("interfaceScale (not a scale from 0.75 to 2)");
    interfaceScale_ = static_cast<float>(found->get<double>());
}

void Settings::adoptWindow(const json& doc, std::vector<std::string>& dropped) {
    window_.reset();
    const auto found = doc.find("window");
    if (found == doc.end()) return;
    if (!found->is_object()) return dropped.push_back("window (not an object)");
    // Writes `out` only for a good value; otherwise it notes the fault and returns false, which
    // the lines below count.
    const auto whole = [&](const char* key, int least, int most, int& out) {
        const auto value = found->find(key);
        if (value == found->end() || !fitsInt(*value) || value->get<int>() < least ||
            value->get<int>() > most) {
            dropped.push_back("window." + std::string(key) + " (not a whole number from " +
                              std::to_string(least) + " to " + std::to_string(most) + ")");
            return false;
        }
        out = value->get<int>();
        return true;
    };
    WindowPlacement placement;
    constexpr int kFar = WindowPlacement::kFarthest;
    constexpr int kLeast = WindowPlacement::kSmallest, kMost = WindowPlacement::kLargest;
    // Every field is looked at, so that the warning names all that are wrong.
    int wrong = 0;
    wrong += !whole("x", -kFar, kFar, placement.x);
    wrong += !whole("y", -kFar, kFar, placement.y);
    wrong += !whole("width", kLeast, kMost, placement.width);
    wrong += !whole("height", kLeast, kMost, placement.height);
    // A placement is taken as a whole: with one bad field, window_ stays empty rather than mixing
    // stored and default numbers.
    if (wrong == 0) window_ = placement;
}

// Faults in here are logged and never reach `dropped`, so they do not cause the file to be set
// aside. An action that is missing, or is not a list, keeps the inputs it had.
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
        // Runs over the game's slots, not over the list: a short list empties the remaining slots,
        // and extra entries are ignored.
        for (int slot = 0; slot < InputBindings::kSlots; ++slot) {
            const std::size_t i = static_cast<std::size_t>(slot);
            const json* value = i < slots.size() ? &slots[i] : nullptr;
            // Starts as the empty input, which is what a slot missing from the list gets without a
            // warning. A text may turn it into nothing when the name is unknown; that and a value
            // that is no text are warned about.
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

// The one place that turns the fields into JSON, for the file as well as for base_. Both sides of
// the comparison in mergeEntries come from here, so equal fields must give equal JSON. Unknown
// entries go in first, and the known ones are written over them.
json Settings::document() const {
    json doc = unknown_;
    doc["ints"] = json::object();
    for (const auto& [key, value] : ints_) doc["ints"][key] = value;
    doc["effectsVolume"] = effectsVolume_;
    doc["ambienceVolume"] = ambienceVolume_;
    doc["fullscreen"] = fullscreen_;
    doc["inputScheme"] = inputScheme_;
    if (!language_.empty()) doc["language"] = language_;
    if (interfaceScale_) doc["interfaceScale"] = *interfaceScale_;
    if (window_)
        doc["window"] = {{"x", window_->x},
                         {"y", window_->y},
                         {"width", window_->width},
                         {"height", window_->height}};
    doc["captions"] = captions_;
    doc["colourSafe"] = colourSafe_;
    doc["difficulty"] = difficulty_;
    json& finished = doc["finished"] = json::object();
    for (const std::string& level : finished_) finished[level] = true;
    json& best = doc["best"] = json::object();
    for (const auto& [level, figures] : best_) best[level] = bestDocument(figures);
    json& bindings = doc["bindings"] = json::object();
    // Lists the inputs of every action, including those still at their defaults.
    for (int a = 0; a < kActionCount; ++a) {
        const auto action = static_cast<Action>(a);
        json& slots = bindings[actionName(action)] = json::array();
        for (const InputCode& code : bindings_.of(action)) slots.push_back(code.name());
    }
    return doc;
}

std::string Settings::serialize() const {
    // By default, dump throws on text that is not UTF-8; the replace handler writes U+FFFD in its
    // place.
    return document().dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// Null stands for a file that is missing, too large, unreadable or not a JSON object; mergeEntries
// then takes this game's entries whole.
json Settings::storedNow(const std::string& file) const {
    const FileText text = readFile(file, kMaxSettingsBytes);
    if (!text.ok()) return nullptr;
    std::string error;
    std::optional<json> doc = parseJson(text.text, error);
    return doc && doc->is_object() ? std::move(*doc) : json(nullptr);
}

// Must run under the lock, as it first removes the temporary files of other processes too. The
// rename swaps the file in one step, so a reader finds the old text or the new one, never half of
// it. On failure the old file stays and the temporary one is removed.
bool Settings::replaceFile(const std::string& target, const std::string& text) {
    removeTemporaries(target);
    // Placed beside the target because a rename does not work across file systems.
    const std::string temporary = target + kTemporaryMark + std::to_string(::getpid());
    std::string error = writeFlushed(temporary, text);
    if (error.empty() && std::rename(temporary.c_str(), target.c_str()) != 0)
        error = std::string("cannot replace the file: ") + std::strerror(errno);
    if (error.empty()) {
        flushFolder(target);
        saveError_.clear();
        return true;
    }
    ::unlink(temporary.c_str());
    saveError_ = error;
    ++failedSaves_;
    report(true, "could not write settings file " + path_ + ": " + error);
    return false;
}

// Returns false when nothing is stored or a step failed. The values in memory stay as set, and
// changed_ keeps its names, so the next save tries the same entries again.
bool Settings::save() {
    if (path_.empty() || !storing_) return false;
    std::error_code ec;
    // Links are followed before locking, so that games reaching the file by different links use
    // the same lock file.
    const std::string target = linkTarget(path_);
    // The error is not looked at: without the folder, opening the lock file fails next and is
    // reported.
    fs::create_directories(fs::path(target).parent_path(), ec);
    // Held from reading the stored file to the rename and beyond. If it were taken later, another
    // game could save in between and its entries would be lost.
    const FileLock lock(target + ".lock");
    if (!lock.held()) {
        saveError_ = "cannot lock the file: " + lock.error();
        ++failedSaves_;
        report(true, "could not write settings file " + path_ + ": " + saveError_);
        return false;
    }
    const json merged = mergeEntries(base_, document(), storedNow(target), changed_, "");
    if (!replaceFile(target, merged.dump(2, ' ', false, json::error_handler_t::replace) + "\n"))
        return false;
    // What the other game stored was reported when it read it, if at all: not again here.
    Log* const log = std::exchange(log_, nullptr);
    std::vector<std::string> dropped;
    // Brings the other game's entries into memory, so a successful save can change fields that the
    // caller never touched.
    adopt(merged, false, dropped);
    log_ = log;
    // The merged state is the new common ground: from here on, only later changes count as this
    // game's own.
    base_ = document();
    changed_.clear();
    return true;
}

// The field must be set before this call, since save writes what the fields hold. The name has to
// match the path mergeEntries builds, such as "ints/" plus the key, or it has no effect. Each call
// flushes to the disk and may wait about five seconds for the lock, so setters do not suit
// per-frame use.
void Settings::changed(std::string entry) {
    changed_.insert(std::move(entry));
    save();
}

// Notes several entries before one save, so that they reach the file together.
void Settings::changed(std::initializer_list<std::string> entries) {
    changed_.insert(entries.begin(), entries.end());
    save();
}

// The pointer leads into best_, which adopt clears and refills during a successful save. It must
// not be kept across a call to any setter that saves.
const MissionBest* Settings::best(std::string_view level) const {
    const auto it = best_.find(level);
    return it == best_.end() ? nullptr : &it->second;
}

// A name that adoptMissions would drop at the next start is refused now, with an error instead of
// a later loss. The level's best figures are not touched.
void Settings::recordFinished(const std::string& level) {
    if (!isLevelName(level)) {
        report(true, "settings: a level named '" + level.substr(0, 40) + "' is not recorded");
        return;
    }
    finished_.insert(level);
    changed("finished/" + level);
}

void Settings::recordMission(const std::string& level, const MissionFigures& run) {
    if (!isLevelName(level)) {
        report(true, "settings: a level named '" + level.substr(0, 40) + "' is not recorded");
        return;
    }
    finished_.insert(level);
    // The first run is taken as it is; later ones are passed to the stored best, which decides
    // what improves.
    if (const auto it = best_.find(level); it != best_.end())
        it->second.improve(run);
    else
        best_[level] = MissionBest::of(run);
    changed({"finished/" + level, "best/" + level});
}

// Not checked here: the name should be 1 to 16 letters from a to z, as adopt accepts no other.
void Settings::setDifficulty(std::string difficulty) {
    difficulty_ = std::move(difficulty);
    changed("difficulty");
}

bool Settings::hasInt(std::string_view key) const {
    return ints_.find(key) != ints_.end();
}

// The fallback is only returned, not stored, so hasInt stays false for the key.
int Settings::getInt(std::string_view key, int fallback) const {
    const auto it = ints_.find(key);
    return it == ints_.end() ? fallback : it->second;
}

// Names just this key, so that ints another game has stored meanwhile survive the merge.
void Settings::setInt(const std::string& key, int value) {
    ints_[key] = value;
    changed("ints/" + key);
}

// Limited to the same 0 to 1 that adopt applies, so the value reads back unchanged: 1.5 is stored
// as 1.
void Settings::setEffectsVolume(float v) {
    effectsVolume_ = std::clamp(v, 0.0f, 1.0f);
    changed("effectsVolume");
}

void Settings::setAmbienceVolume(float v) {
    ambienceVolume_ = std::clamp(v, 0.0f, 1.0f);
    changed("ambienceVolume");
}

void Settings::setFullscreen(bool on) {
    fullscreen_ = on;
    changed("fullscreen");
}

// Names the bindings as a whole, so mergeEntries takes the full set from this game and does not
// mix it with another game's actions.
void Settings::setBindings(const InputBindings& bindings) {
    bindings_ = bindings;
    changed("bindings");
}

void Settings::setLanguage(std::string language) {
    language_ = std::move(language);
    changed("language");
}

void Settings::setInterfaceScale(float scale) {
    // clamp cannot mend a NaN, so a scale that is not finite is ignored and the old one stays.
    if (!std::isfinite(scale)) return;
    interfaceScale_ = std::clamp(scale, kSmallestInterfaceScale, kLargestInterfaceScale);
    changed("interfaceScale");
}

// Changes memory only: there is no call to changed, and document writes interfaceScale_ alone, so
// the default never reaches the file.
void Settings::setDefaultInterfaceScale(float scale) {
    if (std::isfinite(scale))
        defaultInterfaceScale_ = std::clamp(scale, kSmallestInterfaceScale, kLargestInterfaceScale);
}

void Settings::setWindow(const WindowPlacement& given) {
    // Kept to what the next start accepts, so that a tiny window is not a warning then.
    constexpr int kFar = WindowPlacement::kFarthest;
    const auto size = [](int n) {
        return std::clamp(n, WindowPlacement::kSmallest, WindowPlacement::kLargest);
    };
    const WindowPlacement placement{std::clamp(given.x, -kFar, kFar),
                                    std::clamp(given.y, -kFar, kFar), size(given.width),
                                    size(given.height)};
    // An unchanged placement costs no save. With window_ still empty the comparison is false, so a
    // first placement is always stored. The comparison uses the clamped values, so repeating a
    // call with a window that is too small does not save again either.
    if (window_ == placement) return;
    window_ = placement;
    changed("window");
}

void Settings::setCaptions(bool on) {
    captions_ = on;
    changed("captions");
}

void Settings::setColourSafe(bool on) {
    colourSafe_ = on;
    changed("colourSafe");
}

void Settings::setInputScheme(std::string scheme) {
    inputScheme_ = std::move(scheme);
    changed("inputScheme");
}

}  // namespace engine
