/*
 * Turns a JSON document into an animator graph of parameters and layers, with their states, pose
 * curves, events and transitions, and checks it on the way. AnimatorGraph::of builds the graph for
 * a data file on first request and keeps it with that file; parse does the work through a Parser
 * that writes straight into the graph. Parameters are read before layers, and a layer's states
 * before its transitions, because the later parts store indices into the earlier ones. A problem
 * becomes a line in the graph's error list and reading goes on where it can, so one pass can
 * report several mistakes.
 */
#include "engine/anim/AnimatorGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/content/AssetStore.h"
#include "engine/core/Limits.h"

namespace engine {

using json = nlohmann::json;

namespace {

// The bounds of a graph's numbers (see AnimatorGraph.h); keys keep to the world's own.
constexpr float kShortestDuration = 0.001f;
// Unlike the shortest duration, these upper bounds are doubles, since readNumber compares them
// with the value before it is narrowed to float. The error texts for duration, speed and exit time
// spell their bounds out, so a change here needs the same change there.
constexpr double kLongestDuration = 3600.0;
constexpr double kFastestSpeed = 100.0;
constexpr double kLatestExitTime = 1e6;
// Whole numbers up to this size fit an int, and the bound itself is exact as a float, which is how
// a default is stored. The largest 32-bit int would not do: 2147483647 rounds up to 2147483648 as
// a float, which no longer fits.
constexpr int kLargestIntDefault = 1000000000;

// Gives the words that follow "found" in error messages. The object case is what remains after the
// other tests.
std::string kindName(const json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "a bool";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a text";
    if (v.is_array()) return "a list";
    return "an object";
}

// These names are the keys of a track in the document as well as words in error messages, so they
// must match the list of allowed keys in parseTracks.
const char* propertyName(PoseProperty p) {
    switch (p) {
        case PoseProperty::Position:
            return "position";
        case PoseProperty::Rotation:
            return "rotation";
        case PoseProperty::Scale:
            return "scale";
        case PoseProperty::Active:
            return "active";
        case PoseProperty::Picture:
            return "sprite";
    }
    return "";
}

bool isNumeric(AnimatorParameterKind kind) {
    return kind == AnimatorParameterKind::Float || kind == AnimatorParameterKind::Int;
}

/// A JSON number that a float holds, no larger in size than `most`.
bool readNumber(const json& v, float& out, double most = std::numeric_limits<float>::max()) {
    // The range is checked on the double because converting a double beyond a float's range is
    // undefined behaviour. `out` is written on success only, so a caller's default survives a
    // rejected value.
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::abs(d) > most) return false;
    out = static_cast<float>(d);
    return true;
}

/// A normalized time of a key or an event.
bool readTime(const json& v, float& out) {
    // An out-of-range time has already been written to `out` when this returns false, so a caller
    // must drop the value and not only report it.
    return readNumber(v, out) && out >= 0.0f && out <= 1.0f;
}

}  // namespace

/// Walks one document, collecting every problem with its place in the graph.
class AnimatorGraph::Parser {
public:
    // The graph is held by reference and filled in place: it must outlive the parser, and what was
    // read before a problem stays in it.
    Parser(AnimatorGraph& graph) : graph_(graph) {}

    // A missing "parameters" is allowed, a missing or empty "layers" is not. Problems in the
    // parameters do not stop the layers from being read, so both are reported in one pass.
    void run(const json& doc) {
        if (!doc.is_object())
            return fail("", "the graph must be an object, found " + kindName(doc));
        allowOnly(doc, "", {"parameters", "layers"});
        // Parameters must come first: speed parameters and conditions are looked up with
        // findParameter while the layers are parsed, and would otherwise be reported as unknown.
        if (const auto it = doc.find("parameters"); it != doc.end()) parseParameters(*it);
        const auto layers = doc.find("layers");
        if (layers == doc.end() || !layers->is_array() || layers->empty())
            return fail("", "\"layers\" must be a list of at least one layer");
        for (std::size_t i = 0; i < layers->size(); ++i) parseLayer((*layers)[i], i);
    }

private:
    // Builds lines such as "file: layer 'Base', state 'run': message". It only records; the caller
    // decides whether to skip the item, keep a default or return.
    void fail(const std::string& where, const std::string& message) {
        std::string line = graph_.file_ + ": ";
        if (!where.empty()) line += where + ": ";
        graph_.errors_.push_back(line + message);
    }

    // Unknown keys are reported but do not reject the object, so a misspelt optional key shows up
    // in the errors while the rest of the object is still read.
    void allowOnly(const json& object, const std::string& where,
                   std::initializer_list<const char*> keys) {
        for (const auto& item : object.items()) {
            const std::string& key = item.key();  // clang 14 cannot capture a structured binding
            const bool known =
                std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
            if (!known) fail(where, "unknown key \"" + key + "\"");
        }
    }

    // Accepts a short form, "speed": "float", and a long one, "speed": {"type": "float",
    // "default": 1.5}. Both end in the same type check through `type`, with `fallback` null when
    // no default was given. A declaration without a usable type is left out, so a later reference
    // to it is reported as unknown too.
    void parseParameters(const json& params) {
        if (!params.is_object())
            return fail("parameters",
                        "expected an object of name: type, found " + kindName(params));
        // The JSON library keeps object keys sorted by default, so parameter indices follow the
        // names and not the order in the document. Code that needs a particular parameter must
        // find it by name.
        for (const auto& [name, declaration] : params.items()) {
            const std::string where = "parameter '" + name + "'";
            AnimatorParameterDeclaration p;
            p.name = name;
            const json* type = &declaration;
            const json* fallback = nullptr;
            if (declaration.is_object()) {
                allowOnly(declaration, where, {"type", "default"});
                const auto t = declaration.find("type");
                if (t == declaration.end()) {
                    fail(where, "missing \"type\"");
                    continue;
                }
                type = &*t;
                if (const auto d = declaration.find("default"); d != declaration.end())
                    fallback = &*d;
            }
            if (!type->is_string()) {
                fail(where, "the type must be \"float\", \"int\", \"bool\" or \"trigger\"");
                continue;
            }
            const std::string kind = type->get<std::string>();
            if (kind == "float")
                p.kind = AnimatorParameterKind::Float;
            else if (kind == "int")
                p.kind = AnimatorParameterKind::Int;
            else if (kind == "bool")
                p.kind = AnimatorParameterKind::Bool;
            else if (kind == "trigger")
                p.kind = AnimatorParameterKind::Trigger;
            else {
                fail(where, "unknown type \"" + kind + "\"");
                continue;
            }
            // A bad default is reported but the parameter is still added, so conditions that use
            // it do not raise a second, misleading error about an unknown name.
            if (fallback) readDefault(*fallback, p, where);
            graph_.parameters_.push_back(std::move(p));
        }
    }

    // Floats and ints share defaultNumber, bools and triggers share defaultFlag. An int must be
    // written as a whole number: 3 is accepted, while 3.0 is a floating-point value to the JSON
    // library and is refused.
    void readDefault(const json& value, AnimatorParameterDeclaration& p, const std::string& where) {
        if (isNumeric(p.kind)) {
            const bool isInt = p.kind == AnimatorParameterKind::Int;
            if (isInt && !(value.is_number_integer() &&
                           readNumber(value, p.defaultNumber, kLargestIntDefault)))
                return fail(where, "the default of an int must be a whole number from -" +
                                       std::to_string(kLargestIntDefault) + " to " +
                                       std::to_string(kLargestIntDefault));
            // For an int this reads again a value that already passed the tighter bound, so the
            // message below can only concern a float.
            if (!readNumber(value, p.defaultNumber))
                return fail(where, "the default must be a number a float can hold");
        } else {
            if (!value.is_boolean()) return fail(where, "the default must be true or false");
            p.defaultFlag = value.get<bool>();
        }
    }

    void parseLayer(const json& doc, std::size_t index) {
        AnimatorLayer layer;
        // The position serves as the name until a text name is found, so errors about a nameless
        // layer can still be placed. It counts from 0, as in "layer 0".
        layer.name = "layer " + std::to_string(index);
        if (!doc.is_object()) return fail(layer.name, "expected an object, found " + kindName(doc));
        if (const auto n = doc.find("name"); n != doc.end() && n->is_string())
            layer.name = n->get<std::string>();
        const std::string where = "layer '" + layer.name + "'";
        allowOnly(doc, where, {"name", "start", "states", "transitions"});

        const auto states = doc.find("states");
        if (states == doc.end() || !states->is_object() || states->empty())
            return fail(where, "\"states\" must be an object of at least one state");
        // States are indexed in sorted key order: "run" and "idle" become idle = 0 and run = 1
        // however they are written. parseState returns a state even after a problem, so names keep
        // resolving and transitions to a faulty state do not add errors of their own.
        for (const auto& [name, state] : states->items())
            layer.states.push_back(parseState(name, state, where));

        // Index 0 is right without a "start" only when the layer has one state. With several it
        // would mean the first name in sorted order, so the document has to choose.
        layer.startState = 0;
        if (const auto s = doc.find("start"); s != doc.end()) {
            // A value that is not text is mapped to -1, the same result as an unknown name, so one
            // check covers both.
            const int start = s->is_string() ? stateIndex(layer, s->get<std::string>()) : -1;
            if (start < 0)
                fail(where, "\"start\" must name one of the layer's states");
            else
                layer.startState = start;
        } else if (layer.states.size() > 1) {
            fail(where, "\"start\" is required when a layer has several states");
        }

        if (const auto t = doc.find("transitions"); t != doc.end()) {
            if (!t->is_array())
                fail(where, "\"transitions\" must be a list");
            else
                for (std::size_t i = 0; i < t->size(); ++i)
                    parseTransition((*t)[i], i, layer, where);
        }
        // The lists hold indices into layer.transitions, so they are built once that vector is
        // complete. Adding, removing or reordering transitions afterwards would make them point at
        // the wrong entries.
        listTriedTransitions(layer);
        graph_.layers_.push_back(std::move(layer));
    }

    // Lists for each state the transitions to try from it: those from any state first, then its
    // own, each group in document order. With hurt = 0, idle = 1, run = 2 and the transitions 0:
    // idle -> run, 1: * -> hurt, 2: run -> idle, the lists are hurt {}, idle {1, 0} and run {1,
    // 2}. Hurt skips transition 1 because it leads back to hurt without toSelf.
    static void listTriedTransitions(AnimatorLayer& layer) {
        layer.triedFrom.assign(layer.states.size(), {});
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            const int state = static_cast<int>(s);
            std::vector<int>& tried = layer.triedFrom[s];
            for (std::size_t i = 0; i < layer.transitions.size(); ++i) {
                const AnimatorTransition& t = layer.transitions[i];
                // toSelf matters only here: a transition that names its own state as both "from"
                // and "to" is added by the loop below whatever the flag says.
                if (t.from == AnimatorTransition::kAnyState && (t.to != state || t.toSelf))
                    tried.push_back(static_cast<int>(i));
            }
            for (std::size_t i = 0; i < layer.transitions.size(); ++i)
                if (layer.transitions[i].from == state) tried.push_back(static_cast<int>(i));
        }
    }

    // Returns the index of the named state, or -1, which callers must test before using it as an
    // index.
    static int stateIndex(const AnimatorLayer& layer, const std::string& name) {
        for (std::size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == name) return static_cast<int>(i);
        return -1;
    }

    // Keys that are absent leave the state's defaults in place. The state is returned whatever
    // fails, because the caller's indices depend on one entry per name.
    AnimatorState parseState(const std::string& name, const json& doc,
                             const std::string& layerWhere) {
        AnimatorState state;
        state.name = name;
        const std::string where = layerWhere + ", state '" + name + "'";
        // A transition's "from" of "*" is read as any state before names are looked up, so a state
        // called that could not be named as a source.
        if (name == "*") fail(where, "\"*\" is reserved for any-state transitions");
        if (!doc.is_object()) {
            fail(where, "expected an object, found " + kindName(doc));
            return state;
        }
        allowOnly(doc, where, {"duration", "loop", "speed", "speedParameter", "tracks", "events"});
        if (const auto d = doc.find("duration"); d != doc.end()) {
            // The lower bound is a float and is compared after the value was narrowed, so a
            // duration written as 0.001 equals it and passes. Compared as doubles, 0.001 would lie
            // just below 0.001f and be refused.
            if (!readNumber(*d, state.duration, kLongestDuration) ||
                state.duration < kShortestDuration)
                fail(where, "\"duration\" must be a number of seconds from 0.001 to 3600");
        }
        if (const auto l = doc.find("loop"); l != doc.end()) {
            if (!l->is_boolean())
                fail(where, "\"loop\" must be true or false");
            else
                state.loop = l->get<bool>();
        }
        if (const auto s = doc.find("speed"); s != doc.end()) {
            // The limit applies to the size of the number, so negative speeds down to -100 are
            // accepted.
            if (!readNumber(*s, state.speed, kFastestSpeed))
                fail(where, "\"speed\" must be a number from -100 to 100");
        }
        if (const auto p = doc.find("speedParameter"); p != doc.end()) {
            // The index is tested before it is used, as findParameter gives -1 for an unknown
            // name. Only a float parameter will do; an int is refused as well.
            const int index = p->is_string() ? graph_.findParameter(p->get<std::string>()) : -1;
            if (index < 0 || graph_.parameters_[index].kind != AnimatorParameterKind::Float)
                fail(where, "\"speedParameter\" must name a float parameter");
            else
                state.speedParameter = index;
        }
        if (const auto t = doc.find("tracks"); t != doc.end()) parseTracks(*t, state, where);
        if (const auto e = doc.find("events"); e != doc.end()) parseEvents(*e, state, where);
        return state;
    }

    // A faulty event is reported and skipped while the others are kept. Event numbers in messages
    // are positions in the document, taken before the sort below.
    void parseEvents(const json& events, AnimatorState& state, const std::string& where) {
        if (!events.is_array()) return fail(where, "\"events\" must be a list");
        for (std::size_t i = 0; i < events.size(); ++i) {
            const json& e = events[i];
            const std::string at = where + ", event " + std::to_string(i);
            if (!e.is_object()) {
                fail(at, "expected {\"time\": t, \"call\": \"Operation\"}");
                continue;
            }
            allowOnly(e, at, {"time", "call"});
            const auto time = e.find("time");
            const auto call = e.find("call");
            float at01 = 0.0f;
            if (time == e.end() || !readTime(*time, at01)) {
                fail(at, "\"time\" must be a normalized time from 0 to 1");
                continue;
            }
            if (call == e.end() || !call->is_string() || call->get<std::string>().empty()) {
                fail(at, "\"call\" must name an operation");
                continue;
            }
            state.events.push_back({at01, call->get<std::string>()});
        }
        // Events may be written in any order but are stored by time. The sort is stable, so two
        // events at 0.5 keep their document order.
        std::stable_sort(
            state.events.begin(), state.events.end(),
            [](const AnimatorEvent& a, const AnimatorEvent& b) { return a.time < b.time; });
    }

    void parseTracks(const json& tracks, AnimatorState& state, const std::string& where) {
        if (!tracks.is_object())
            return fail(where, "\"tracks\" must be an object keyed by target path");
        for (const auto& [target, doc] : tracks.items()) {
            const std::string at = where + ", track '" + target + "'";
            if (!doc.is_object()) {
                fail(at, "expected an object of properties");
                continue;
            }
            allowOnly(doc, at, {"position", "rotation", "scale", "active", "sprite", "optional"});
            PoseTrack track;
            track.target = target == "." ? std::string() : target;
            if (const auto o = doc.find("optional"); o != doc.end()) {
                if (!o->is_boolean())
                    fail(at, "\"optional\" must be true or false");
                else
                    track.optional = o->get<bool>();
            }
            // Curves are stored in this fixed order, whatever the order of the keys. A new
            // property has to be added here, to the allowed keys above, to propertyName and to
            // parseKeyValue.
            for (PoseProperty p :
                 {PoseProperty::Position, PoseProperty::Rotation, PoseProperty::Scale,
                  PoseProperty::Active, PoseProperty::Picture}) {
                const auto keys = doc.find(propertyName(p));
                if (keys == doc.end()) continue;
                PoseCurve curve;
                curve.property = p;
                // A curve with a bad key is dropped whole, while the track and its other curves
                // stay.
                if (parseKeys(*keys, curve, at + ", " + propertyName(p)))
                    track.curves.push_back(std::move(curve));
            }
            state.tracks.push_back(std::move(track));
        }
    }

    // Returns false if one key or more failed, but still goes through the remaining keys so that
    // each bad one is reported with its position.
    bool parseKeys(const json& keys, PoseCurve& curve, const std::string& where) {
        if (!keys.is_array() || keys.empty()) {
            fail(where, "expected a list of keys");
            return false;
        }
        bool ok = true;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const json& key = keys[i];
            const std::string at = where + " key " + std::to_string(i);
            float time = 0.0f;
            if (!key.is_array() || key.empty() || !readTime(key[0], time)) {
                fail(at, "expected [time, value…] with a normalized time from 0 to 1");
                ok = false;
                continue;
            }
            // The call stands on the left of && on purpose: with `ok` first, a failure would
            // short-circuit and later keys would go unchecked.
            ok = parseKeyValue(key, time, curve, at) && ok;
        }
        sortKeys(curve);
        return ok;
    }

    // Appends to the one list that belongs to the curve's property: vectors, numbers, flags or
    // paths. Key sizes are exact, so [0.5, 1] is refused as a position and [0.5, 1, 2] as a
    // rotation.
    bool parseKeyValue(const json& key, float time, PoseCurve& curve, const std::string& at) {
        switch (curve.property) {
            case PoseProperty::Position:
            case PoseProperty::Scale: {
                const bool isScale = curve.property == PoseProperty::Scale;
                const double most = isScale ? kLargestScale : kFarthestPosition;
                Vec2 v;
                // The size is tested first because indexing a constant JSON array past its end is
                // undefined. The `, false` after fail in this function supplies the result, as
                // fail itself returns nothing.
                if (key.size() != 3 || !readNumber(key[1], v.x, most) ||
                    !readNumber(key[2], v.y, most))
                    return fail(at, std::string("expected [time, x, y] with x and y from -") +
                                        (isScale ? "10000 to 10000" : "1000000 to 1000000")),
                           false;
                curve.vectors.push_back({time, v});
                return true;
            }
            case PoseProperty::Rotation: {
                float degrees = 0.0f;
                if (key.size() != 2 || !readNumber(key[1], degrees, kLargestRotation))
                    return fail(at,
                                "expected [time, degrees] with degrees from -1000000 to "
                                "1000000"),
                           false;
                curve.numbers.push_back({time, degrees});
                return true;
            }
            case PoseProperty::Active:
                if (key.size() != 2 || !key[1].is_boolean())
                    return fail(at, "expected [time, true or false]"), false;
                curve.flags.push_back({time, key[1].get<bool>()});
                return true;
            case PoseProperty::Picture:
                if (key.size() != 2 || !key[1].is_string() || key[1].get<std::string>().empty())
                    return fail(at, "expected [time, \"sprites/…png\"]"), false;
                curve.paths.push_back({time, key[1].get<std::string>()});
                return true;
        }
        return false;
    }

    // Only the list of the curve's own property has entries, so sorting the other three does
    // nothing. Keys with equal times stay in document order: of two keys at 0.5, the one written
    // first remains first.
    static void sortKeys(PoseCurve& curve) {
        const auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
        std::stable_sort(curve.vectors.begin(), curve.vectors.end(), byTime);
        std::stable_sort(curve.numbers.begin(), curve.numbers.end(), byTime);
        std::stable_sort(curve.flags.begin(), curve.flags.end(), byTime);
        std::stable_sort(curve.paths.begin(), curve.paths.end(), byTime);
    }

    // Adds the transition only if all its parts are valid; one that lost a condition to an error
    // would otherwise fire more readily than written. Unknown keys are the exception: they are
    // reported without rejecting it.
    void parseTransition(const json& doc, std::size_t index, AnimatorLayer& layer,
                         const std::string& layerWhere) {
        std::string where = layerWhere + ", transition " + std::to_string(index);
        if (!doc.is_object()) return fail(where, "expected an object, found " + kindName(doc));
        const auto from = doc.find("from");
        const auto to = doc.find("to");
        // A missing or non-text name becomes "?", so the heading of later messages can be built
        // before the names are checked, as in "transition 2 (? -> run)".
        const std::string fromName =
            from != doc.end() && from->is_string() ? from->get<std::string>() : "?";
        const std::string toName =
            to != doc.end() && to->is_string() ? to->get<std::string>() : "?";
        where += " (" + fromName + " -> " + toName + ")";
        allowOnly(doc, where, {"from", "to", "conditions", "exitTime", "toSelf"});

        AnimatorTransition t;
        bool ok = true;
        if (fromName == "*") {
            t.from = AnimatorTransition::kAnyState;
        } else if ((t.from = stateIndex(layer, fromName)) < 0) {
            fail(where, "\"from\" must name a state of the layer or be \"*\"");
            ok = false;
        }
        if ((t.to = stateIndex(layer, toName)) < 0) {
            fail(where, "\"to\" must name a state of the layer");
            ok = false;
        }
        if (const auto e = doc.find("exitTime"); e != doc.end()) {
            float exitTime = 0.0f;
            // Exit times may exceed 1 because a state's normalized time keeps growing over its
            // loops: 2.5 lies halfway through the third.
            if (!readNumber(*e, exitTime, kLatestExitTime) || exitTime < 0.0f) {
                fail(where, "\"exitTime\" must be a normalized time from 0 to 1000000");
                ok = false;
            } else {
                t.exitTime = exitTime;
            }
        }
        if (const auto s = doc.find("toSelf"); s != doc.end()) {
            if (!s->is_boolean())
                fail(where, "\"toSelf\" must be true or false"), ok = false;
            else
                t.toSelf = s->get<bool>();
        }
        if (const auto c = doc.find("conditions"); c != doc.end()) {
            if (!c->is_array()) {
                fail(where, "\"conditions\" must be a list");
                ok = false;
            } else {
                // Parsing comes before `ok` in the expression, so an earlier failure does not hide
                // problems in later conditions.
                for (std::size_t i = 0; i < c->size(); ++i)
                    ok = parseCondition((*c)[i], where + ", condition " + std::to_string(i), t) &&
                         ok;
            }
        }
        // Checked only while nothing else has failed: a rejected condition also leaves the list
        // empty, and this message would then mislead.
        if (ok && t.conditions.empty() && !t.exitTime) {
            fail(where, "a transition needs a condition or an exit time");
            ok = false;
        }
        if (ok) layer.transitions.push_back(std::move(t));
    }

    // The parameter's kind decides which tests are allowed: none for a trigger, "is" for a bool,
    // one comparison for a float or int. The condition is added to the transition only after its
    // checks pass.
    bool parseCondition(const json& doc, const std::string& where, AnimatorTransition& t) {
        if (!doc.is_object()) return fail(where, "expected an object"), false;
        allowOnly(doc, where, {"parameter", "is", "greater", "less", "equals", "notEquals"});
        const auto name = doc.find("parameter");
        if (name == doc.end() || !name->is_string())
            return fail(where, "\"parameter\" must name a parameter"), false;
        AnimatorCondition c;
        c.parameter = graph_.findParameter(name->get<std::string>());
        if (c.parameter < 0)
            return fail(where, "unknown parameter '" + name->get<std::string>() + "'"), false;
        const AnimatorParameterKind kind = graph_.parameters_[c.parameter].kind;
        // Every key besides "parameter" counts as a test, unknown ones included. {"parameter":
        // "speed", "above": 3} on a float is therefore reported twice, as an unknown key and as a
        // missing comparison.
        std::vector<std::string> tests;
        for (const auto& [key, value] : doc.items())
            if (key != "parameter") tests.push_back(key);
        if (kind == AnimatorParameterKind::Trigger) {
            if (!tests.empty()) return fail(where, "a trigger condition takes no test"), false;
            c.test = AnimatorTest::TriggerSet;
        } else if (tests.size() != 1) {
            return fail(where, "expected exactly one test"), false;
        } else if (kind == AnimatorParameterKind::Bool) {
            // The key was taken from this same object, so it exists; indexing a constant JSON
            // object with an absent key would be undefined.
            const json& is = doc[tests[0]];
            if (tests[0] != "is" || !is.is_boolean())
                return fail(where, "a bool condition needs \"is\": true or false"), false;
            c.test = is.get<bool>() ? AnimatorTest::IsTrue : AnimatorTest::IsFalse;
        } else {
            // Built once and shared by all calls. Ints use the same float threshold as floats, so
            // a fractional threshold is accepted for them too.
            static const std::map<std::string, AnimatorTest> numeric = {
                {"greater", AnimatorTest::Greater},
                {"less", AnimatorTest::Less},
                {"equals", AnimatorTest::Equals},
                {"notEquals", AnimatorTest::NotEquals}};
            const auto test = numeric.find(tests[0]);
            const json& value = doc[tests[0]];
            if (test == numeric.end() || !readNumber(value, c.threshold))
                return fail(where,
                            "a number condition needs \"greater\", \"less\", \"equals\" or "
                            "\"notEquals\" with a number a float can hold"),
                       false;
            c.test = test->second;
        }
        t.conditions.push_back(c);
        return true;
    }

    AnimatorGraph& graph_;
};

// A linear search that returns the parameter's index, or -1 if there is none. During parsing it
// sees only the parameters added so far.
int AnimatorGraph::findParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Returns a graph even for a bad document; the caller has to look at its errors. The file name is
// set before the parser runs because fail puts it at the start of each message.
AnimatorGraph AnimatorGraph::parse(const json& document, const std::string& file) {
    AnimatorGraph graph;
    graph.file_ = file;
    try {
        Parser(graph).run(document);
    } catch (const json::exception& e) {
        // An exception from the JSON library ends the parse early but becomes an ordinary error
        // line, and what was read up to then stays in the graph.
        graph.errors_.push_back(file + ": " + e.what());
    }
    return graph;
}

// Returns null for no file. Otherwise callers share one immutable graph per data asset, kept in
// its `derived` slot, and a graph with errors is kept too, so a bad file is not parsed again on
// each request.
std::shared_ptr<const AnimatorGraph> AnimatorGraph::of(const DataFile& file) {
    if (!file) return nullptr;
    // Only the address of this static matters: it is unique in the program and marks the slot as
    // holding a graph.
    static const char kGraph = 0;
    DataAsset::Derived& kept = file->derived;
    // A value of another kind in the slot is replaced, as it holds one at a time; those who share
    // ownership of the old value keep it alive.
    if (kept.kind != &kGraph) {
        kept.value =
            std::make_shared<const AnimatorGraph>(parse(AssetStore::document(*file), file->path));
        // The mark is set after the value, so if building the graph throws, the slot is not taken
        // for a finished graph and the next call tries again.
        kept.kind = &kGraph;
    }
    // The cast is unchecked and relies on the mark: whoever sets `kind` to this address must have
    // stored an AnimatorGraph.
    return std::static_pointer_cast<const AnimatorGraph>(kept.value);
}

}  // namespace engine
