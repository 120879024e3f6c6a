/*
 * Plays a graph of layered states on an object, writing sampled curves to it and to the objects
 * below it. Set-up is lazy: parameter values are made when a parameter or state name is first
 * asked for, and layers are bound to their targets at the first step. A step takes each layer in
 * order through transition, time and pose, and fires the events that were passed only after the
 * last layer. Channels, one per layer, target and property, hold the rest value and the last
 * applied one. Setting a graph drops all of this until the next use.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>

#include "engine/content/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/draw/SpriteRenderer.h"

namespace engine {

namespace {

// A step that would pass a looping state more often than this (a tiny duration and a long frame)
// fires the events of this many passes only.
constexpr int kMaxPassesPerStep = 64;
// Normalized state times stay within this, where a double still tells one pass from the next.
constexpr double kLatestStateTime = 1e15;

const char* kindName(AnimatorParameterKind kind) {
    switch (kind) {
        case AnimatorParameterKind::Float:
            return "float";
        case AnimatorParameterKind::Int:
            return "int";
        case AnimatorParameterKind::Bool:
            return "bool";
        case AnimatorParameterKind::Trigger:
            return "trigger";
    }
    return "";
}

/// Where a looping state is within its pass, or a non-looping one within its only pass.
float passTime(const AnimatorState& state, double time) {
    // A time of 2.25 gives 0.25, and one run backward to -0.25 gives 0.75, so a reversed loop
    // stays within its pass.
    if (state.loop) return static_cast<float>(time - std::floor(time));
    return static_cast<float>(std::clamp(time, 0.0, 1.0));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Checks

void Animator::checkFields(std::vector<FieldProblem>& problems) const {
    // Works from the graph file and the object tree, not from the bound layers, so it does not
    // need a step to have run.
    if (!graphFile_) {
        problems.push_back({"graph", "no animator graph is set"});
        return;
    }
    const std::shared_ptr<const AnimatorGraph> graph = AnimatorGraph::of(graphFile_);
    for (const std::string& error : graph->errors()) problems.push_back({"graph", error});
    for (const AnimatorLayer& layer : graph->layers()) {
        for (const AnimatorState& state : layer.states) {
            for (const PoseTrack& track : state.tracks) {
                const std::string where = graph->file() + ": layer '" + layer.name + "', state '" +
                                          state.name + "', track '" + track.target + "': ";
                // An empty path means the animator's own object, the same rule that bindLayer
                // follows.
                const SceneObject* target =
                    track.target.empty() ? &object() : object().find(track.target);
                if (!target) {
                    if (!track.optional)
                        problems.push_back({"graph", where + "no descendant of that path"});
                    // A missing target is a problem only for a track that is not optional, but in
                    // both cases there is no object to check the curves against.
                    continue;
                }
                for (const PoseCurve& curve : track.curves)
                    if (curve.property == PoseProperty::Picture &&
                        !target->getComponent<SpriteRenderer>())
                        problems.push_back(
                            {"graph", where + "sprite keys need a SpriteRenderer there"});
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Set-up

void Animator::setGraph(DataFile file) {
    // Parameter values set so far are lost: the next use fills them from the new graph's defaults.
    // Clearing the two ready flags is what makes that set-up run again.
    graphFile_ = std::move(file);
    // With a new version, slots filled under the old graph no longer match, so their indices are
    // not used on the new parameters.
    graphVersion_ = newGraphVersion();
    graph_.reset();
    parameters_.clear();
    parametersReady_ = false;
    layersReady_ = false;
    layers_.clear();
    channels_.clear();
    handles_.clear();
    posesKnown_ = false;
}

unsigned Animator::newGraphVersion() {
    // One counter serves all animators, so a slot filled through one of them does not pass for a
    // slot of another.
    static std::atomic<unsigned> last{0};
    unsigned version = ++last;
    if (version == 0) version = ++last;  // 0 is the slot that was never filled
    return version;
}

std::string Animator::describeSelf() const {
    return "animator on '" + object().path() + "'";
}

// True once per key, and not at all after the warning limit is passed; from then on no keys are
// stored either, so the set stops growing.
bool Animator::firstReport(std::string_view key) const {
    if (reported_.contains(key) || warnings_ > kMostWarnings) return false;
    reported_.emplace(key);
    return true;
}

void Animator::warn(const std::string& message) const {
    Scene* scene = object().scene();
    if (!scene || warnings_ > kMostWarnings) return;
    // The first kMostWarnings messages are logged as they are, the next one is replaced by the
    // closing line, and later ones return above.
    if (++warnings_ > kMostWarnings)
        scene->log().warning(describeSelf() + ": more problems; no more are reported");
    else
        scene->log().warning(describeSelf() + ": " + message);
}

void Animator::reportOnce(const std::string& key, const std::string& message) const {
    if (firstReport(key)) warn(message);
}

bool Animator::prepareParameters() const {
    if (parametersReady_) return graph_ != nullptr;
    // Set before the work, so a missing or invalid graph is tried once and not at every call;
    // later calls see the null graph_ and return false.
    parametersReady_ = true;
    graph_ = AnimatorGraph::of(graphFile_);
    if (!graph_) {
        reportOnce("#graph", "no animator graph is set; it does nothing");
        return false;
    }
    if (!graph_->valid()) {
        for (const std::string& error : graph_->errors()) reportOnce("#graph" + error, error);
        // Dropping the invalid graph makes a null graph_ the single sign of failure that the early
        // return tests.
        graph_.reset();
        return false;
    }
    for (const AnimatorParameterDeclaration& declared : graph_->parameters()) {
        // Values are stored in the order of the graph's declarations, so an index from
        // findParameter fits both lists. All three forms are filled whatever the kind: a default
        // of 2.7 gives number 2.7 and integer 2.
        ParameterValue value;
        value.number = declared.defaultNumber;
        value.integer = static_cast<int>(declared.defaultNumber);
        value.flag = declared.defaultFlag;
        parameters_.push_back(value);
    }
    return true;
}

bool Animator::prepareLayers() {
    if (layersReady_) return !layers_.empty();
    if (!prepareParameters()) return false;
    layersReady_ = true;
    layers_.resize(graph_->layers().size());
    // All layers are bound before any pose is applied, so the rest values of a later layer are not
    // yet touched by an earlier one.
    for (std::size_t i = 0; i < layers_.size(); ++i) bindLayer(graph_->layers()[i], layers_[i]);
    return true;
}

// Makes a channel for each target and property that some state of the layer animates, then a table
// of curves by state and channel. A state without a curve for a channel leaves an empty binding
// there, which applyPose reads as "go back to rest".
void Animator::bindLayer(const AnimatorLayer& layer, LayerRun& run) {
    run.state = layer.startState;
    run.firstChannel = channels_.size();
    std::vector<std::vector<CurveBinding>> curves(layer.states.size());  // [state][channel]
    AssetStore& assets = scene().assets();
    for (std::size_t s = 0; s < layer.states.size(); ++s) {
        const AnimatorState& state = layer.states[s];
        for (const PoseTrack& track : state.tracks) {
            SceneObject* target = track.target.empty() ? &object() : object().find(track.target);
            if (!target) {
                if (!track.optional)
                    reportOnce("#target" + track.target, "state '" + state.name + "' animates '" +
                                                             track.target +
                                                             "', which is not there");
                continue;
            }
            for (const PoseCurve& curve : track.curves) {
                auto* renderer = target->getComponent<SpriteRenderer>();
                if (curve.property == PoseProperty::Picture && !renderer) {
                    reportOnce("#sprite" + track.target, "state '" + state.name +
                                                             "' swaps sprites of '" + track.target +
                                                             "', which has no SpriteRenderer");
                    continue;
                }
                // The search starts at this layer's first channel, so two layers that animate the
                // same property get a channel each, and the later layer writes last.
                std::size_t c = run.firstChannel;
                while (c < channels_.size() &&
                       !(channels_[c].target == target && channels_[c].property == curve.property))
                    ++c;
                if (c == channels_.size()) {
                    Channel channel;
                    channel.target = target;
                    channel.renderer = renderer;
                    channel.property = curve.property;
                    // Rest values are what the object has at binding, and they return whenever the
                    // current state does not animate the channel.
                    channel.restVector = curve.property == PoseProperty::Scale
                                             ? target->localScale().xy()
                                             : target->localPosition().xy();
                    channel.restNumber = target->localRotation();
                    channel.restFlag = target->activeSelf();
                    channels_.push_back(channel);
                    // handles_ runs parallel to channels_. refreshTargets reads the targets from
                    // it again and finds null for one that is gone.
                    handles_.push_back(
                        {target, renderer, renderer ? renderer->sprite() : Sprite{}});
                    // Widens the rows of all states, not just this one, so that [state][channel]
                    // is valid for states that never mention the channel.
                    for (auto& perState : curves) perState.resize(c + 1 - run.firstChannel);
                }
                CurveBinding& binding = curves[s][c - run.firstChannel];
                // Points into the graph, which graph_ keeps alive for as long as the binding is in
                // use.
                binding.curve = &curve;
                // A second curve of the same state for the same target and property replaces the
                // first, so the sprites of the first must go.
                binding.sprites.clear();
                for (const AnimatorKey<std::string>& key : curve.paths) {
                    std::string error;
                    // A sprite that fails to load still takes its place, so sprites[k] belongs to
                    // key k; applyPose passes over the empty one.
                    binding.sprites.push_back(assets.loadSprite(key.value, error));
                    if (!binding.sprites.back())
                        reportOnce("#asset" + key.value,
                                   graph_->file() + ": state '" + state.name + "': " + error);
                }
            }
        }
    }
    run.channelCount = channels_.size() - run.firstChannel;
    // Flattens the table row by row: with 3 channels, state 2 and channel 1 are at 2 * 3 + 1 = 7.
    run.curves.clear();
    run.curves.reserve(layer.states.size() * run.channelCount);
    for (std::vector<CurveBinding>& perState : curves) {
        perState.resize(run.channelCount);
        std::move(perState.begin(), perState.end(), std::back_inserter(run.curves));
    }
    targetsVersion_ = object().activityVersion();
    targetsBelow_ = false;  // taken again at the first step
}

void Animator::refreshTargets() {
    const SceneObject& self = object();
    // Taken before the loop, as the version the targets below are valid for; the next step
    // compares against it.
    targetsVersion_ = self.activityVersion();
    targetsBelow_ = true;
    for (std::size_t c = 0; c < channels_.size(); ++c) {
        SceneObject* target = handles_[c].target.get();
        channels_[c].target = target;
        // A component lives as long as its object.
        channels_[c].renderer = target ? handles_[c].renderer.get() : nullptr;
        // One target moved out from under this object is enough to clear the flag. The versions a
        // step compares cover only what is below, so from then on targets are refreshed and poses
        // looked at in every step.
        if (target && target != &self && !target->isDescendantOf(&self)) targetsBelow_ = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Parameters

Animator::ParameterValue* Animator::parameter(std::string_view name, AnimatorParameterKind kind,
                                              const char* setter) {
    // Null means no usable graph, an unknown name or another kind, and the setters then do
    // nothing.
    if (!prepareParameters()) return nullptr;
    const int index = graph_->findParameter(name);
    if (index < 0) {
        // Keyed by the bare name, while the set-up reports start their keys with '#'. A name is
        // thus reported once, whichever setter is at fault, and the text is put together only when
        // it is wanted.
        if (firstReport(name))
            warn(std::string(setter) + ": unknown parameter '" + std::string(name) + "'");
        return nullptr;
    }
    const AnimatorParameterKind actual = graph_->parameters()[index].kind;
    if (actual != kind) {
        if (firstReport(name))
            warn(std::string(setter) + ": parameter '" + std::string(name) + "' is a " +
                 kindName(actual));
        return nullptr;
    }
    return &parameters_[index];
}

Animator::ParameterValue* Animator::parameter(std::string_view name, AnimatorParameterKind kind,
                                              const char* setter, ParameterSlot& slot) {
    // A hit skips the lookup and compares neither name nor kind, so a slot must be kept for one
    // parameter only. The index stays good because parameters_ is refilled only after the version
    // has changed.
    if (slot.graph == graphVersion_) return &parameters_[slot.index];
    ParameterValue* found = parameter(name, kind, setter);
    // Only a success fills the slot; a wrong name is looked up again at each call.
    if (found) slot = {graphVersion_, static_cast<std::size_t>(found - parameters_.data())};
    return found;
}

const Animator::ParameterValue* Animator::parameter(std::string_view name,
                                                    AnimatorParameterKind kind) const {
    // The silent lookup behind the getters. It must not warn, because getBool tries two kinds in
    // turn.
    if (!prepareParameters()) return nullptr;
    const int index = graph_->findParameter(name);
    if (index < 0 || graph_->parameters()[index].kind != kind) return nullptr;
    return &parameters_[index];
}

void Animator::setFloat(std::string_view name, float value) {
    if (ParameterValue* p = parameter(name, AnimatorParameterKind::Float, "setFloat"))
        p->number = value;
}

void Animator::setFloat(std::string_view name, float value, ParameterSlot& slot) {
    if (ParameterValue* p = parameter(name, AnimatorParameterKind::Float, "setFloat", slot))
        p->number = value;
}

void Animator::setBool(std::string_view name, bool value, ParameterSlot& slot) {
    if (ParameterValue* p = parameter(name, AnimatorParameterKind::Bool, "setBool", slot))
        p->flag = value;
}

void Animator::setInt(std::string_view name, int value) {
    if (ParameterValue* p = parameter(name, AnimatorParameterKind::Int, "setInt"))
        p->integer = value;
}

void Animator::setBool(std::string_view name, bool value) {
    if (ParameterValue* p = parameter(name, AnimatorParameterKind::Bool, "setBool"))
        p->flag = value;
}

// The flag stays up until a transition that tests it is taken or resetTrigger lowers it.
void Animator::setTrigger(std::string_view name) {
    if (ParameterValue* p = parameter(name, AnimatorParameterKind::Trigger, "setTrigger"))
        p->flag = true;
}

void Animator::resetTrigger(std::string_view name) {
    if (ParameterValue* p = parameter(name, AnimatorParameterKind::Trigger, "resetTrigger"))
        p->flag = false;
}

float Animator::getFloat(std::string_view name) const {
    const ParameterValue* p = parameter(name, AnimatorParameterKind::Float);
    // The kind must match exactly: getFloat on an int parameter that holds 3 gives 0.
    return p ? p->number : 0.0f;
}

int Animator::getInt(std::string_view name) const {
    const ParameterValue* p = parameter(name, AnimatorParameterKind::Int);
    return p ? p->integer : 0;
}

bool Animator::getBool(std::string_view name) const {
    // Triggers can be read as well: true means set and not yet used up by a transition.
    if (const ParameterValue* p = parameter(name, AnimatorParameterKind::Bool)) return p->flag;
    const ParameterValue* t = parameter(name, AnimatorParameterKind::Trigger);
    return t && t->flag;
}

std::string_view Animator::currentState(std::size_t layer) const {
    if (!prepareParameters() || layer >= graph_->layers().size()) return {};
    const AnimatorLayer& graphLayer = graph_->layers()[layer];
    // Before the first step no layer is bound, so the graph's start state is the answer.
    const int state = layer < layers_.size() ? layers_[layer].state : graphLayer.startState;
    return graphLayer.states[static_cast<std::size_t>(state)].name;
}

std::string_view Animator::currentState(std::string_view layerName) const {
    if (!prepareParameters()) return {};
    for (std::size_t i = 0; i < graph_->layers().size(); ++i)
        if (graph_->layers()[i].name == layerName) return currentState(i);
    return {};
}

double Animator::stateTime(std::size_t layer) const {
    // Counted in passes and not wrapped: 2.5 is halfway through the third pass of a loop, and a
    // state that does not loop goes on past 1. Before the first step it is 0.
    return layer < layers_.size() ? layers_[layer].time : 0.0;
}

// ---------------------------------------------------------------------------------------------
// The step

void Animator::onAnimatorStep(float dt) {
    // A step that is not a finite positive time (a broken clock) moves nothing.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    if (!prepareLayers()) return;
    SceneObject& self = object();
    // Poses are known only if nothing below this object was moved or switched since the last step
    // took these versions. Once known, unchanged channels need not read their targets.
    posesKnown_ = posesKnown_ && self.posesBelowVersion() == posesSeen_ &&
                  self.activityVersion() == activitySeen_;
    if (!targetsBelow_ || self.activityVersion() != targetsVersion_) {
        refreshTargets();
        posesKnown_ = false;
    }
    writtenThisStep_.clear();
    dueEvents_.clear();
    const std::vector<AnimatorLayer>& layers = graph_->layers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        LayerRun& run = layers_[i];
        // Transitions are judged on the time reached by the previous step. A state entered here is
        // advanced and posed in this same step, so its first pose is not a step late.
        tryTransitions(layers[i], run);
        advance(layers[i].states[static_cast<std::size_t>(run.state)], run, dt);
        applyPose(layers[i], run);
    }
    // Taken before the events, which may move what the channels hold.
    posesSeen_ = self.posesBelowVersion();
    activitySeen_ = self.activityVersion();
    // Targets elsewhere are not covered by the two versions, so their poses cannot count as known.
    posesKnown_ = targetsBelow_;
    fireEvents();
}

void Animator::tryTransitions(const AnimatorLayer& layer, LayerRun& run) {
    const auto state = static_cast<std::size_t>(run.state);
    const AnimatorState& current = layer.states[state];
    // The first transition in this order that passes is taken and ends the search, so a layer
    // changes state at most once per step.
    for (const int index : layer.triedFrom[state]) {
        const AnimatorTransition& t = layer.transitions[static_cast<std::size_t>(index)];
        if (t.exitTime && !exitReached(current, run, *t.exitTime)) continue;
        // Without conditions this stays true, and the exit time alone decides.
        bool all = true;
        for (const AnimatorCondition& c : t.conditions) all = all && holds(c);
        if (!all) continue;
        // Triggers are lowered only when the whole transition is taken, so one that fails on
        // another condition leaves them set. Layers are run in order, so a trigger used here is
        // gone for the layers after this one.
        for (const AnimatorCondition& c : t.conditions)
            if (c.test == AnimatorTest::TriggerSet)
                parameters_[static_cast<std::size_t>(c.parameter)].flag = false;
        enter(run, t.to);
        return;
    }
}

bool Animator::holds(const AnimatorCondition& c) const {
    const ParameterValue& v = parameters_[static_cast<std::size_t>(c.parameter)];
    // setInt writes only `integer` and leaves `number` at its default, so the kind must choose
    // which of them is compared.
    const bool isInt = graph_->parameters()[static_cast<std::size_t>(c.parameter)].kind ==
                       AnimatorParameterKind::Int;
    const float number = isInt ? static_cast<float>(v.integer) : v.number;
    switch (c.test) {
        case AnimatorTest::IsTrue:
            return v.flag;
        case AnimatorTest::IsFalse:
            return !v.flag;
        case AnimatorTest::TriggerSet:
            return v.flag;
        case AnimatorTest::Greater:
            return number > c.threshold;
        case AnimatorTest::Less:
            return number < c.threshold;
        case AnimatorTest::Equals:
            return number == c.threshold;
        case AnimatorTest::NotEquals:
            return number != c.threshold;
    }
    return false;
}

bool Animator::exitReached(const AnimatorState& state, const LayerRun& run, float exitTime) {
    if (run.time < exitTime) return false;
    // Once reached, these stay reached. An exit time of 2.5 on a loop waits for two and a half
    // passes.
    if (!state.loop || exitTime >= 1.0f) return true;
    // A looping state reaches an exit time below 1 once in every pass: now, or in the last step
    // if that step wrapped past it.
    if (passTime(state, run.time) >= exitTime) return true;
    // Shifted by the exit time, the floor goes up each time that point is passed. From 0.8 to 1.1
    // with exit time 0.9 it goes from floor(-0.1) = -1 to floor(0.2) = 0, so the exit counts
    // although the pass time is now 0.1.
    return std::floor(run.previous - exitTime) < std::floor(run.time - exitTime);
}

void Animator::enter(LayerRun& run, int state) {
    run.state = state;
    run.time = 0.0;
    run.previous = 0.0;
    // Lets the first advance fire events placed exactly at time 0, which the half-open range would
    // leave out. A transition back into the same state restarts it in full.
    run.fresh = true;
}

void Animator::advance(const AnimatorState& state, LayerRun& run, float dt) {
    float speed = state.speed;
    // A negative index means no speed parameter. A value of 0 holds the state and a negative one
    // plays it backward.
    if (state.speedParameter >= 0)
        speed *= parameters_[static_cast<std::size_t>(state.speedParameter)].number;
    const double from = run.time;
    // Time is in passes, not seconds: a dt of 0.02 at speed 1 in a state of duration 0.5 adds
    // 0.04.
    const double to = from + static_cast<double>(dt) * speed / state.duration;
    // A speed parameter the game set to infinity, or a time run out of range, holds the state.
    if (!std::isfinite(to) || std::abs(to) > kLatestStateTime) return;
    collectEvents(state, from, to, run.fresh);
    run.previous = from;
    run.time = to;
    run.fresh = false;
}

void Animator::collectEvents(const AnimatorState& state, double from, double to, bool inclusive) {
    if (state.events.empty()) return;
    const bool forward = to >= from;
    // Forward, an event is due in (from, to]; backward in [to, from); `inclusive` adds `from`.
    const auto due = [&](double at) {
        // Leaving out `from` keeps an event on a step's edge from firing twice: one at 0.5 is due
        // in the step 0.4 to 0.5 but not in 0.5 to 0.6.
        if (at == from) return inclusive;
        return forward ? at > from && at <= to : at < from && at >= to;
    };
    if (!state.loop) {
        for (const AnimatorEvent& e : state.events)
            if (due(e.time)) dueEvents_.push_back(&e.operation);
        return;
    }
    const double firstPass = std::floor(from);
    // Counts the pass borders crossed. From 0.8 to 2.1 that is 2, so 3 passes are looked at, and
    // an event at 0.9 is due at 0.9 and 1.9 but not at 2.9.
    const double passed = std::abs(std::floor(to) - firstPass);
    // Compared as a double before the cast, since the count can be far larger than an int holds.
    const int passes =
        passed + 1 < kMaxPassesPerStep ? static_cast<int>(passed) + 1 : kMaxPassesPerStep;
    for (int n = 0; n < passes; ++n) {
        const double pass = forward ? firstPass + n : firstPass - n;
        if (forward) {
            for (const AnimatorEvent& e : state.events)
                if (due(pass + e.time)) dueEvents_.push_back(&e.operation);
        } else {
            // Walked from the back, so events listed by rising time fire in the order a reversed
            // state passes them.
            for (auto e = state.events.rbegin(); e != state.events.rend(); ++e)
                if (due(pass + e->time)) dueEvents_.push_back(&e->operation);
        }
    }
}

// True when the target still has what the channels last gave it: nothing changed between the
// steps, and no channel has written to it in this one.
bool Animator::posesAsLeft(const SceneObject* target) const {
    // This object's own pose is not counted below it.
    return posesKnown_ && target != &object() &&
           std::find(writtenThisStep_.begin(), writtenThisStep_.end(), target) ==
               writtenThisStep_.end();
}

void Animator::wrote(SceneObject* target) {
    // Later channels on this object must look at it again. If a lower layer moves it, a higher
    // layer whose own value did not change still has to write that value back.
    if (std::find(writtenThisStep_.begin(), writtenThisStep_.end(), target) ==
        writtenThisStep_.end())
        writtenThisStep_.push_back(target);
}

void Animator::applyPose(const AnimatorLayer& layer, LayerRun& run) {
    const auto state = static_cast<std::size_t>(run.state);
    const float t = passTime(layer.states[state], run.time);
    // The row of the current state in the flat table that bindLayer built.
    const CurveBinding* curves = run.curves.data() + state * run.channelCount;
    for (std::size_t c = 0; c < run.channelCount; ++c) {
        const std::size_t index = run.firstChannel + c;
        Channel& channel = channels_[index];
        SceneObject* target = channel.target;
        // The object is gone; the channel keeps its place so that the indices still match.
        if (!target) continue;
        const CurveBinding* binding = curves[c].curve ? &curves[c] : nullptr;
        switch (channel.property) {
            case PoseProperty::Position: {
                const Vec2 p =
                    binding ? sampleLinear(binding->curve->vectors, t) : channel.restVector;
                // Both tests are needed: the same value as last time is no reason to skip if
                // something else has moved the object since.
                if (p == channel.appliedVector && posesAsLeft(target)) break;
                const Vec3 now = target->localPosition();
                if (now.xy() != p) {
                    // Curves drive x and y only; z stays what the object has now.
                    target->setLocalPosition({p, now.z});
                    wrote(target);
                }
                channel.appliedVector = p;
                break;
            }
            case PoseProperty::Scale: {
                const Vec2 s =
                    binding ? sampleLinear(binding->curve->vectors, t) : channel.restVector;
                if (s == channel.appliedVector && posesAsLeft(target)) break;
                const Vec3 now = target->localScale();
                if (now.xy() != s) {
                    target->setLocalScale({s, now.z});
                    wrote(target);
                }
                channel.appliedVector = s;
                break;
            }
            case PoseProperty::Rotation: {
                const float r =
                    binding ? sampleLinear(binding->curve->numbers, t) : channel.restNumber;
                if (r == channel.appliedNumber && posesAsLeft(target)) break;
                if (target->localRotation() != r) {
                    target->setLocalRotation(r);
                    wrote(target);
                }
                channel.appliedNumber = r;
                break;
            }
            case PoseProperty::Active: {
                const bool on = binding ? sampleStep(binding->curve->flags, t) : channel.restFlag;
                if (on == channel.appliedFlag && posesAsLeft(target)) break;
                if (target->activeSelf() != on) {
                    target->setActive(on);
                    // The hooks of what it switched may have moved anything: look at the rest.
                    posesKnown_ = false;
                }
                channel.appliedFlag = on;
                break;
            }
            case PoseProperty::Picture: {  // a sprite may be changed by anyone: always looked at
                SpriteRenderer* renderer = channel.renderer;
                if (!renderer) break;
                // Without a curve in this state, the sprite the renderer had at binding comes
                // back.
                const Sprite* sprite = &handles_[index].restSprite;
                if (binding) {
                    // Finds the last key at or before t, or the first key if t is ahead of them
                    // all. With keys at 0, 0.25 and 0.5, a t of 0.3 gives k = 1.
                    std::size_t k = 0;
                    const auto& keys = binding->curve->paths;
                    while (k + 1 < keys.size() && keys[k + 1].time <= t) ++k;
                    sprite = &binding->sprites[k];
                }
                // An empty sprite, from a failed load or from a renderer that had none, leaves the
                // current picture in place.
                if (*sprite && renderer->sprite() != *sprite) renderer->setSprite(*sprite);
                break;
            }
        }
    }
}

void Animator::fireEvents() {
    for (const std::string* operation : dueEvents_) {
        // Checked for each event, because the one before may have disabled the animator or its
        // object; the remaining events are then dropped.
        if (!isActiveAndEnabled()) return;
        const SceneObject& self = object();
        // In the loop the call stands to the left of ||, so components after the first that
        // declares the event still get it.
        bool declared = false;
        // By index: an event may add components to the object.
        for (std::size_t i = 0; i < self.components().size(); ++i)
            declared = self.components()[i]->call(*operation) || declared;
        // The set is of pointers to the graph's strings, so each event entry warns at most once
        // however often it is passed.
        if (!declared && unheardEvents_.insert(operation).second)
            warn("no component here declares the event '" + *operation + "'");
    }
}

void Animator::describe(Describer& v) {
    // Only the graph is a described field; parameter values, current states and times are not.
    v.field("graph", graphFile_);
}

}  // namespace engine
