#pragma once
// Runs the real game for a number of frames with no window and no sound device.

#include "app/RunOptions.h"

namespace app {

/// Exit status: 0 success, 2 a content error (scene, --set value, input script), 1 otherwise.
int runHeadless(const RunOptions& options);

}  // namespace app
