/*
 * Picks a clip to play from a family of numbered siblings. The first pick of a clip builds its
 * family by expanding the path and loading what can be loaded; later picks find it by the clip's
 * pointer and need only its variants and the last index drawn.
 */
#include "world/soldiers/ClipVariety.h"

#include <string>

#include "engine/content/AssetStore.h"

namespace Tarvolin {

std::vector<std::string> variantPaths(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    // Searching back from the dot finds the last underscore before the extension. Exactly one
    // digit from 1 to 9 must stand between them, so "step_2.wav" is numbered and "step_10.wav" is
    // not.
    const std::size_t underscore = path.rfind('_', dot);
    const bool numbered = dot != std::string::npos && underscore != std::string::npos &&
                          dot == underscore + 2 && path[underscore + 1] >= '1' &&
                          path[underscore + 1] <= '9';
    if (!numbered) return {path};
    std::vector<std::string> paths;
    const std::string stem = path.substr(0, underscore + 1);
    const std::string extension = path.substr(dot);
    for (int n = 1; n <= ClipVariety::kMaxVariants; ++n)
        paths.push_back(stem + std::to_string(n) + extension);
    return paths;
}

ClipVariety::Family& ClipVariety::familyOf(engine::AssetStore& assets,
                                           const engine::SoundClip& named) {
    for (Family& family : families_)
        if (family.named == named.get()) return family;
    Family family;
    family.named = named.get();
    for (const std::string& path : variantPaths(named->path)) {
        if (path == named->path) {
            family.variants.push_back(named);
            continue;
        }
        std::string error;
        if (engine::SoundClip variant = assets.loadSound(path, error))
            family.variants.push_back(std::move(variant));
    }
    // The family is kept even when nothing else loaded, so missing files are not tried again at
    // each play.
    families_.push_back(std::move(family));
    return families_.back();
}

const engine::SoundClip& ClipVariety::pick(engine::AssetStore& assets,
                                           const engine::SoundClip& named) {
    if (!named) return named;
    Family& family = familyOf(assets, named);
    const int count = static_cast<int>(family.variants.size());
    if (count < 2) return named;
    // Draw among the others than the last one: shift the draw past it.
    int index = random_.range(0, family.last < 0 ? count : count - 1);
    // With 4 variants and last at 1, the draw is 0 to 2: 0 stays, 1 becomes 2 and 2 becomes 3, so
    // 1 cannot repeat.
    if (family.last >= 0 && index >= family.last) ++index;
    family.last = index;
    return family.variants[index];
}

}  // namespace Tarvolin
