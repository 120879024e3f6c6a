#pragma once
// A recorded session: what a window game started with (scene, seed, window size, input scheme,
// --set values) and everything the window fed it, frame by frame, with each frame's time. Played
// back in the window or headless, it runs the same frames with the same input and gives the same
// dump.
//
//   tarvolin-replay 1
//   scene Demo_Scen
//   seed 3
//   size 1280 720
//   scheme desktop
//   set Player/Soldier_default:Soldier_Control.HP=5
//   0 screen 1280 720
//   0 dt 0.0166
//   0 mouse_move 640 360
//   1 dt 0.0171
//   ...
//
// The header comes first; the rest is an input script (app/InputScript.h).

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "app/RunOptions.h"

namespace app {

struct Replay {
    std::string scene;
    std::uint32_t seed = 1;
    int width = 1280;
    int height = 720;
    std::string inputScheme;
    int interfacePercent = 100;  // the interface scale it was played at (100 before it was kept)
    std::vector<std::string> sets;
    InputScript script;

    /// The whole text; on a problem, nothing with `error` naming the line.
    static std::optional<Replay> parse(const std::string& text, std::string& error);
    /// Reads a regular file of at most kLargestFile bytes.
    static std::optional<Replay> load(const std::string& file, std::string& error);
    static constexpr std::size_t kLargestFile = 256u << 20;

    /// The run options of the session: its own scene, seed, size, scheme and --set values over
    /// `given`, and as many frames as it recorded.
    RunOptions runOptions(RunOptions given) const;
};

/// Writes a session as it is played.
class ReplayWriter {
public:
    /// Opens the file and writes the header; false (the reason in `error`) when it cannot.
    bool open(const std::string& file, const RunOptions& options, const std::string& inputScheme,
              std::string& error, float interfaceScale = 1.0f);
    bool isOpen() const { return out_.is_open(); }
    /// A line of the frame about to run: "dt 0.0166", "key_down W".
    void write(std::uint64_t frame, const std::string& line);
    bool good() const { return static_cast<bool>(out_); }
    /// Flushes and closes the file; false when any of the session was not written (a full disk).
    bool finish();

private:
    std::ofstream out_;
};

}  // namespace app
