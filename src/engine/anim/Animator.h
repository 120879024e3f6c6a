#pragma once
// Plays an animator graph (see AnimatorGraph.h) on its object: parameters set by the game, one
// state per layer, pose tracks written to named descendants, and animation events that call
// named operations of the components on the animator's own object.
//
// Each animator step (frame step 5, skipped while the time scale is 0), every layer in order
// first tries its transitions with the parameters as they are, then advances its state by
// dt x speed, then writes its pose. The events passed in that step are called afterwards, in
// layer order and then time order, on every component of the object that declares the operation
// (disabled components included). An event that disables the animator or deactivates its
// object ends the events of that step. The state and the parameters are kept while the animator
// is disabled.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorGraph.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class SpriteRenderer;

class Animator final : public Component {
    ENGINE_COMPONENT(Animator)
public:
    /// Problems one animator reports (an unknown parameter, an event nobody declares), each once;
    /// past this many it says that it stops.
    static constexpr int kMostWarnings = 32;

    void describe(Describer& v);

    Animator() = default;
    /// A copy starts afresh from the same graph: state, parameters and bindings are not copied.
    Animator(const Animator& other) : Component(other), graphFile_(other.graphFile_) {}

    void checkFields(std::vector<FieldProblem>& problems) const override;
    void onAnimatorStep(float dt) override;

    void setGraph(DataFile file);
    const DataFile& graphFile() const { return graphFile_; }

    // Parameters. Unknown names, and names of another kind, are ignored and logged once.
    /// Where a parameter was found, kept by a caller that sets it in every frame so that its
    /// name is looked up once: a setter given the slot finds the parameter by name the first
    /// time, and again after the graph changed, and by its place in between.
    struct ParameterSlot {
        unsigned graph = 0;  // the animator and graph it was found in; 0 for none yet
        std::size_t index = 0;
    };
    void setFloat(std::string_view name, float value);
    void setFloat(std::string_view name, float value, ParameterSlot& slot);
    void setBool(std::string_view name, bool value, ParameterSlot& slot);
    void setInt(std::string_view name, int value);
    void setBool(std::string_view name, bool value);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    float getFloat(std::string_view name) const;
    int getInt(std::string_view name) const;
    /// A bool parameter, or whether a trigger is set.
    bool getBool(std::string_view name) const;

    // What is playing.
    std::size_t layerCount() const { return layers_.size(); }
    /// The state of a layer by index or name (its start state before the first step); empty for
    /// no such layer or no valid graph.
    std::string_view currentState(std::size_t layer = 0) const;
    std::string_view currentState(std::string_view layerName) const;
    /// Normalized time of a layer's state since it was entered (grows past 1 as loops repeat).
    double stateTime(std::size_t layer = 0) const;

private:
    struct ParameterValue {
        float number = 0.0f;
        int integer = 0;
        bool flag = false;
    };
    /// One animated property of one target, written by some state of a layer: what a step
    /// reads, kept together in one array for all layers. The target and its renderer are plain
    /// pointers, taken from the handles beside them (see refreshTargets).
    struct Channel {
        SceneObject* target = nullptr;
        SpriteRenderer* renderer = nullptr;
        PoseProperty property = PoseProperty::Position;
        bool restFlag = true;
        bool appliedFlag = true;
        Vec2 restVector;
        float restNumber = 0.0f;
        // What the target held when the channel last looked at it, wanted or written.
        Vec2 appliedVector;
        float appliedNumber = 0.0f;
    };
    /// What a step does not read: the handles that say whether a channel's target is still
    /// there, and its rest picture.
    struct ChannelHandles {
        Ref<SceneObject> target;
        Ref<SpriteRenderer> renderer;
        Sprite restSprite;
    };
    struct CurveBinding {
        const PoseCurve* curve = nullptr;
        std::vector<Sprite> sprites;  // one per key of a sprite curve
    };
    struct LayerRun {
        int state = 0;
        double time = 0.0;      // normalized, since the state was entered
        double previous = 0.0;  // the time before the last advance
        bool fresh = true;      // entered and not yet advanced: events at `time` are still due
        std::size_t firstChannel = 0;  // this layer's channels in channels_
        std::size_t channelCount = 0;
        std::vector<CurveBinding> curves;  // [state * channelCount + channel]
    };

    bool prepareParameters() const;
    bool prepareLayers();
    void bindLayer(const AnimatorLayer& layer, LayerRun& run);
    /// Takes the channels' targets from their handles again, when an object joined, left or
    /// was switched below this one since they were last taken (a target is removed only by
    /// leaving the tree), or every step while some target lies elsewhere.
    void refreshTargets();
    bool firstReport(std::string_view key) const;
    void warn(const std::string& message) const;
    void reportOnce(const std::string& key, const std::string& message) const;
    std::string describeSelf() const;

    ParameterValue* parameter(std::string_view name, AnimatorParameterKind kind,
                              const char* setter);
    ParameterValue* parameter(std::string_view name, AnimatorParameterKind kind, const char* setter,
                              ParameterSlot& slot);
    const ParameterValue* parameter(std::string_view name, AnimatorParameterKind kind) const;

    void tryTransitions(const AnimatorLayer& layer, LayerRun& run);
    bool holds(const AnimatorCondition& condition) const;
    static bool exitReached(const AnimatorState& state, const LayerRun& run, float exitTime);
    static void enter(LayerRun& run, int state);
    void advance(const AnimatorState& state, LayerRun& run, float dt);
    void collectEvents(const AnimatorState& state, double from, double to, bool inclusive);
    void applyPose(const AnimatorLayer& layer, LayerRun& run);
    /// Whether no pose or activity below this object has changed since the last step's pose,
    /// but for what this step wrote so far: then a channel whose wanted value is the one it
    /// applied last finds its target as it left it, and need not look.
    bool posesAsLeft(const SceneObject* target) const;
    void wrote(SceneObject* target);
    void fireEvents();

    DataFile graphFile_;

    // Runtime, built on first use and never copied.
    mutable std::shared_ptr<const AnimatorGraph> graph_;
    mutable std::vector<ParameterValue> parameters_;
    mutable bool parametersReady_ = false;
    // Names this animator with its graph for the slots callers keep: drawn anew for every
    // animator and every graph set, so that a slot kept from another never matches.
    static unsigned newGraphVersion();
    unsigned graphVersion_ = newGraphVersion();
    bool layersReady_ = false;
    std::vector<LayerRun> layers_;
    std::vector<Channel> channels_;
    std::vector<ChannelHandles> handles_;  // one per channel
    unsigned targetsVersion_ = 0;          // this object's activity version when last taken
    bool targetsBelow_ = false;            // every target is this object or below it
    // This object's versions of the poses and activity below it right after the last pose.
    unsigned posesSeen_ = 0;
    unsigned activitySeen_ = 0;
    bool posesKnown_ = false;  // this step began with them unchanged
    std::vector<const SceneObject*> writtenThisStep_;
    std::vector<const std::string*> dueEvents_;
    mutable std::set<std::string, std::less<>> reported_;
    std::set<const std::string*> unheardEvents_;
    mutable int warnings_ = 0;  // an animator says at most kMostWarnings, then that it stops
};

}  // namespace engine
