#pragma once
// An animator graph: the parameters, layers, states, pose tracks, events and transitions that an
// `Animator` plays. Graphs are JSON files under assets/animators/, parsed once per asset.
//
//   {
//     "parameters": { "Move": "bool", "Speed": {"type": "float", "default": 1},
//                     "Shoot": "trigger", "Clips": {"type": "int", "default": 3} },
//     "layers": [
//       { "name": "Body", "start": "Idle",
//         "states": {
//           "Idle":  { "duration": 1.0, "loop": true },
//           "Shoot": { "duration": 0.1,
//                      "events": [ {"time": 0.0, "call": "ShootOFF"}, {"time": 1.0, "call":
//                      "ShootON"} ], "tracks": { "Torso_Group/Rifle1": {
//                          "position": [[0, 0, 0], [0.5, 0, -0.4], [1, 0, 0]],
//                          "rotation": [[0, 0], [1, 5]],
//                          "scale":    [[0, 1, 1]],
//                          "active":   [[0, true]],
//                          "sprite":   [[0, "sprites/soldier/rifle1.png"]] } } }
//         },
//         "transitions": [
//           { "from": "Idle", "to": "Shoot", "conditions": [ {"parameter": "Shoot"} ] },
//           { "from": "Shoot", "to": "Idle", "exitTime": 1.0 },
//           { "from": "*", "to": "Idle", "conditions": [ {"parameter": "Move", "is": false},
//                                                        {"parameter": "Speed", "less": 0.5} ] }
//         ] }
//     ]
//   }
//
// Parameters: "float", "int", "bool" or "trigger", with an optional default (0 / false; an int's
//   is a whole number of at most 10^9 in size).
// States: "duration" in seconds (0.001 to 3600, default 1), "loop" (false), "speed" (-100 to
//   100, default 1), "speedParameter" (a float parameter multiplying the speed; negative plays
//   backward, non-looping states stop at 0 and 1).
// Times of keys and events are normalized: 0 is the start of a pass over the state, 1 its end.
// Tracks: keyed by the path of a descendant of the animator's object ("" is the object itself);
//   "position" [t, x, y] and "scale" [t, x, y] (local; z is kept), "rotation" [t, degrees] are
//   interpolated linearly and held before the first and after the last key (positions within
//   10^6 of the origin, scales at most 10^4 and rotations at most 10^6 degrees in size); "active"
//   [t, bool] and "sprite" [t, "sprites/…png"] step. "optional": true lets the target be missing.
//   A property animated by some state of a layer returns to its rest value (the value it had when
//   the animator started) in the states of that layer that do not animate it. Where two layers
//   animate the same property, the later layer wins.
// Events: call the operation named by "call" on every component of the animator's object that
//   declares it, once each time the state's time passes "time" (every pass of a loop).
// Transitions: "from" a state or "*" (any state; it does not re-enter the current state unless
//   "toSelf" is true), "to" a state, "conditions" all of which must hold, and "exitTime" (the
//   normalized time the current pass must have reached, 0 to 10^6). A transition needs a condition
//   or an exit time. Conditions: bool {"is": true|false}; float and int {"greater": x},
//   {"less": x}, {"equals": x}, {"notEquals": x}; trigger (no test): set. A trigger is consumed
//   by the transition it fires. Any-state transitions are tried first, then those of the
//   current state, each in file order; at most one transition fires per layer per step.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"

namespace engine {

enum class AnimatorParameterKind { Float, Int, Bool, Trigger };

/// A parameter a graph declares: its name, its kind and the value it starts with.
struct AnimatorParameterDeclaration {
    std::string name;
    AnimatorParameterKind kind = AnimatorParameterKind::Float;
    float defaultNumber = 0.0f;  // float and int parameters
    bool defaultFlag = false;    // bool and trigger parameters
};

enum class AnimatorTest { IsTrue, IsFalse, Greater, Less, Equals, NotEquals, TriggerSet };

struct AnimatorCondition {
    int parameter = 0;  // index into the graph's parameters
    AnimatorTest test = AnimatorTest::TriggerSet;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;
    bool toSelf = false;
};

template <class T>
struct AnimatorKey {
    float time = 0.0f;
    T value{};
};

enum class PoseProperty { Position, Rotation, Scale, Active, Picture };

/// The keys of one property of one target in one state.
struct PoseCurve {
    PoseProperty property = PoseProperty::Position;
    std::vector<AnimatorKey<Vec2>> vectors;       // position, scale
    std::vector<AnimatorKey<float>> numbers;      // rotation
    std::vector<AnimatorKey<bool>> flags;         // active
    std::vector<AnimatorKey<std::string>> paths;  // sprite
};

struct PoseTrack {
    std::string target;  // path below the animator's object; empty for the object itself
    bool optional = false;
    std::vector<PoseCurve> curves;
};

struct AnimatorEvent {
    float time = 0.0f;
    std::string operation;
};

struct AnimatorState {
    std::string name;
    float duration = 1.0f;
    bool loop = false;
    float speed = 1.0f;
    int speedParameter = -1;
    std::vector<PoseTrack> tracks;
    std::vector<AnimatorEvent> events;  // sorted by time
};

struct AnimatorLayer {
    std::string name;
    int startState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
};

class AnimatorGraph {
public:
    /// The graph of a data file, parsed on first use and shared afterwards.
    static std::shared_ptr<const AnimatorGraph> of(const DataFile& file);
    /// Parses a document; problems are collected in `errors()`, each naming the file and the
    /// layer, state or transition at fault.
    static AnimatorGraph parse(const nlohmann::json& document, const std::string& file);

    const std::string& file() const { return file_; }
    bool valid() const { return errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }
    const std::vector<AnimatorParameterDeclaration>& parameters() const { return parameters_; }
    const std::vector<AnimatorLayer>& layers() const { return layers_; }
    int findParameter(std::string_view name) const;

private:
    class Parser;

    std::string file_;
    std::vector<std::string> errors_;
    std::vector<AnimatorParameterDeclaration> parameters_;
    std::vector<AnimatorLayer> layers_;
};

/// Samples a curve at a normalized time.
Vec2 sampleVector(const std::vector<AnimatorKey<Vec2>>& keys, float t);
float sampleNumber(const std::vector<AnimatorKey<float>>& keys, float t);
template <class T>
const T& sampleStep(const std::vector<AnimatorKey<T>>& keys, float t) {
    std::size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    return keys[i].value;
}

}  // namespace engine
