#pragma once
// What a component may ask of the host that runs its scene: another scene, the same one again,
// or the end of the program. Each request takes effect at the end of the frame.

#include <string>

namespace engine {

class SceneRequests {
public:
    virtual ~SceneRequests() = default;
    /// Loads a scene by its build-list name or file.
    virtual void loadScene(std::string name) = 0;
    /// Loads the scene at a build index; an index outside the list is logged and ignored.
    virtual void loadScene(int buildIndex) = 0;
    /// Loads the current scene anew from where it was read.
    virtual void reloadScene() = 0;
    virtual void quit() = 0;
};

}  // namespace engine
