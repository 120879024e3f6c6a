#pragma once
// What the scene's sounds mean, told as they play: each cue names the player's text for the
// sound (a key of the language tables) and where it came from. The captions read the cues raised
// since they last looked; nothing else is kept. The most recent cues are kept in a ring of fixed
// size, so raising one allocates nothing once the ring is warm, and a reader that falls far
// behind misses the oldest.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

struct SoundCue {
    std::string caption;  // a key of the language tables
    Vec2 position;        // where the sound is, when `placed`
    bool placed = false;  // false: heard everywhere alike (a siren over the whole level)
    std::uint64_t serial = 0;
};

class SoundCues {
public:
    static constexpr std::size_t kKept = 64;

    /// A sound at a world position.
    void raise(std::string_view caption, Vec2 position) { push(caption, position, true); }
    /// A sound heard alike wherever the listener is.
    void raiseEverywhere(std::string_view caption) { push(caption, {}, false); }

    /// The serial of the newest cue (0 before the first).
    std::uint64_t latest() const { return latest_; }

    /// Calls `fn` with every kept cue newer than `seen`, oldest first, and moves `seen` to the
    /// newest.
    template <class Fn>
    void readSince(std::uint64_t& seen, Fn&& fn) const {
        const std::uint64_t oldestKept = latest_ >= kKept ? latest_ - kKept + 1 : 1;
        for (std::uint64_t s = std::max(seen + 1, oldestKept); s <= latest_; ++s)
            fn(ring_[s % kKept]);
        seen = latest_;
    }

private:
    void push(std::string_view caption, Vec2 position, bool placed) {
        SoundCue& cue = ring_[++latest_ % kKept];
        cue.caption.assign(caption);
        cue.position = position;
        cue.placed = placed;
        cue.serial = latest_;
    }

    std::array<SoundCue, kKept> ring_{};
    std::uint64_t latest_ = 0;
};

}  // namespace engine
