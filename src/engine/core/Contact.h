#pragma once
// What a component is told about a trigger or collision contact.

namespace engine {

class Collider;
class SceneObject;

struct Contact {
    Collider* own = nullptr;             // the collider of this side
    Collider* other = nullptr;           // the collider on the other side
    SceneObject* otherObject = nullptr;  // the other collider's object
    SceneObject* otherBody = nullptr;    // the other collider's body's object (or its own object)
};

}  // namespace engine
