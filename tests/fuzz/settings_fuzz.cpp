// The settings file: whatever is found, opening it never fails, and what is stored after it
// reads back the same.

#include <cstdlib>

#include "FuzzHost.h"
#include "engine/content/Settings.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string dir = fuzzing::workFolder() + "/settings";
    // Starts from an empty folder, so nothing stored for an earlier input can leak into this one.
    fuzzing::fs::remove_all(dir);
    fuzzing::fs::create_directories(dir);
    std::ofstream(dir + "/settings.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Log log;
    log.setEcho(false);
    engine::Settings first;
    first.open(dir, &log);
    // Unreadable contents must neither turn storing off nor block the save, which writes the file
    // that the second object reads.
    if (!first.storing() || !first.save()) std::abort();  // a file can always be replaced here
    // A separate object, so the values compared below have been through the file and not just
    // through memory.
    engine::Settings again;
    again.open(dir, &log);
    if (again.ints() != first.ints() || again.effectsVolume() != first.effectsVolume() ||
        again.ambienceVolume() != first.ambienceVolume() ||
        again.fullscreen() != first.fullscreen() || again.inputScheme() != first.inputScheme() ||
        !(again.bindings() == first.bindings()) ||
        again.finishedLevels() != first.finishedLevels() ||
        again.difficulty() != first.difficulty())
        std::abort();
    // A null best means no record for that level. Both sides must agree on that before the records
    // themselves are compared.
    for (const char* level : {"1", "2", "3", "4"}) {
        const engine::MissionBest* before = first.best(level);
        const engine::MissionBest* after = again.best(level);
        if (bool(before) != bool(after) || (before && !(*before == *after))) std::abort();
    }
    return 0;
}
