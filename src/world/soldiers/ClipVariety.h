#pragma once
// Numbered variants of a clip: a level names one clip ("sounds/step_gravel_1.wav") and, where
// "_2", "_3" ... ship beside it, each play picks one of them, never the one played last time.
// The picks come from a generator of their own, so the game's seeded draws are left as they are.

#include <cstdint>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Random.h"

namespace engine {
class AssetStore;
}

namespace Tarvolin {

class ClipVariety {
public:
    static constexpr int kMaxVariants = 9;

    explicit ClipVariety(std::uint32_t seed = 1) : random_(seed) {}

    /// The clip to play for `named`: itself when no variants ship, else one of its variants.
    /// Variants are looked up once per clip.
    const engine::SoundClip& pick(engine::AssetStore& assets, const engine::SoundClip& named);

private:
    struct Family {
        const engine::SoundAsset* named = nullptr;
        std::vector<engine::SoundClip> variants;
        int last = -1;
    };
    Family& familyOf(engine::AssetStore& assets, const engine::SoundClip& named);

    std::vector<Family> families_;
    engine::Random random_;
};

/// The numbered siblings of a clip path, itself included and in number order: for
/// "sounds/step_gravel_2.wav" the paths "sounds/step_gravel_1.wav" ... "_9.wav"; for a path
/// without a number only itself.
std::vector<std::string> variantPaths(const std::string& path);

}  // namespace Tarvolin
