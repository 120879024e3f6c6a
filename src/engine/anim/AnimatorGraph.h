#pragma once
// An animator graph: the parameters, layers, states, pose tracks, events and transitions that an
// `Animator` plays. Graphs are JSON files under assets/animators/, parsed once per asset; their
// format, with an example and every limit, is described in docs/animator_graphs.md.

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
    /// Per state, the transitions an animator in it tries, in the order it tries them: the
    /// any-state ones first (one into the state itself only with toSelf), then the state's own,
    /// each in the order of `transitions`. Made by the parser from the list above.
    std::vector<std::vector<int>> triedFrom;
};

class AnimatorGraph {
public:
    /// The graph of a data file, parsed on first use and kept with the asset afterwards (so
    /// the asset store that holds the asset holds its graph).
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

/// Samples a curve at a normalized time: linear between keys, held before the first and after
/// the last.
template <class T>
T sampleLinear(const std::vector<AnimatorKey<T>>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const AnimatorKey<T>& a = keys[i - 1];
            const AnimatorKey<T>& b = keys[i];
            const float span = b.time - a.time;
            const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
            return a.value + (b.value - a.value) * f;
        }
    }
    return keys.back().value;
}
template <class T>
const T& sampleStep(const std::vector<AnimatorKey<T>>& keys, float t) {
    std::size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    return keys[i].value;
}

}  // namespace engine
