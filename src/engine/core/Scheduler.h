#pragma once
// Timed routines and delayed calls of a scene's components: started and stopped by name, resumed
// once a frame in the order they were started, dropped with their owners.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class ComponentRegistry;
class Log;
struct Time;

class Scheduler {
public:
    Scheduler(const Time& time, Log& log, const ComponentRegistry& classes);
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    void start(Component& owner, std::string_view name);
    void stop(const Component& owner, std::string_view name);
    void stopAll(const Component& owner);
    std::size_t runningCount(const Component& owner, std::string_view name) const;
    void invokeLater(Component& owner, std::string_view operation, float delay);

    /// Resumes the routines and runs the delayed calls that are due.
    void resume();
    /// Lets go of the routines and calls of components that have ended.
    void dropEnded();
    /// Ends every routine and call at once (the scene is closing).
    void clear();

private:
    struct RunningRoutine {
        Routine::Handle handle;
        Component* owner;
        std::shared_ptr<bool> ownerAlive;
        std::string name;
        float resumeAt = 0.0f;
        bool waitsForFrame = false;
        std::uint64_t queuedInFrame = 0;
        bool cancelled = false;
        bool running = false;
    };
    struct DelayedCall {
        Component* owner;
        std::shared_ptr<bool> ownerAlive;
        const Operation* operation;
        float dueAt;
    };

    void afterResume(std::size_t index);
    /// Ends the routine's coroutine and lets go of it; its entry stays until dropReleased.
    void release(RunningRoutine& r);
    /// Takes the entries of released routines out, once they are many.
    void dropReleased();
    /// Ends the owner's routines that `match` picks (a running one once it next waits).
    template <class Match>
    void cancel(const Component& owner, Match&& match);

    const Time& time_;
    Log& log_;
    const ComponentRegistry& classes_;
    std::vector<RunningRoutine> routines_;
    std::vector<DelayedCall> delayedCalls_;
    std::size_t released_ = 0;  // entries of released routines still in routines_
};

}  // namespace engine
