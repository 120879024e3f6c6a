#pragma once
// What a renderer draws from, each followed as it changes: the host's current scene (or none),
// the size drawn for, the pointer's picture and the input that places it, with the assets folder
// its font is read from and the log its problems go to.

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Input;
class Log;
class Scene;
struct Cursor;

struct DrawSources {
    const std::unique_ptr<Scene>& scene;
    const Vec2& screenSize;
    const Cursor& cursor;
    const Input& input;
    std::string assetsDir;
    Log& log;
};

}  // namespace engine
