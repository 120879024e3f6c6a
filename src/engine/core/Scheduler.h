#pragma once
// Timed routines and delayed calls of a scene's components: started and stopped by name, resumed
// once a frame in the order they were started, dropped with their owners.
//
// The waiting routines and calls are queued by the time they wake, so that a frame looks only at
// what is due; the due ones are then taken in the order they were started (the calls: asked
// for). A component's routines are linked from the component, so that stopping them looks at
// nothing else.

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
    /// Lets go of the routines and calls of components that a removal has ended.
    void dropEnded(const std::vector<Component*>& ended);
    /// Ends every routine and call at once (the scene is closing).
    void clear();

    /// No routine: the end of a component's list of routines.
    static constexpr std::uint32_t kNone = UINT32_MAX;

private:
    /// A routine, in a slot that is reused once it has been let go.
    struct RunningRoutine {
        Routine::Handle handle;  // none: the slot is free
        Component* owner = nullptr;
        std::shared_ptr<bool> ownerAlive;
        std::string name;
        std::uint64_t order = 0;  // when it was started, among all
        std::uint32_t previousOfOwner = kNone;
        std::uint32_t nextOfOwner = kNone;
        bool inTimedQueue = false;
        bool cancelled = false;
        bool running = false;
    };
    /// A routine's place in a queue; it stands for the routine while the slot holds that order.
    struct Waiting {
        float at;  // when a timed wait ends; frame waits: unused
        std::uint32_t slot;
        std::uint64_t order;
        std::uint64_t queuedInFrame;  // frame waits
    };
    struct DelayedCall {
        float at;
        std::uint64_t order;  // when it was asked for
        Component* owner;
        std::shared_ptr<bool> ownerAlive;
        const Operation* operation;
    };

    bool stands(const Waiting& w) const;
    std::uint32_t takeSlot();
    void resumeDue(std::uint32_t slot, std::uint64_t order);
    void afterResume(std::uint32_t slot);
    /// Ends the routine's coroutine and frees its slot. Its queue entries are passed over later.
    void release(std::uint32_t slot);
    /// Ends the owner's routines that `match` picks (a running one once it next waits).
    template <class Match>
    void cancel(const Component& owner, Match&& match);
    void takeDueRoutines(float now, std::uint64_t frame);
    void runDueCalls(float now);
    void pruneTimedQueue();
    /// Releases the routines of letGo_, in the order they were started.
    void releaseInStartOrder();

    const Time& time_;
    Log& log_;
    const ComponentRegistry& classes_;
    std::vector<RunningRoutine> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::uint64_t routineOrders_ = 0;
    std::vector<Waiting> timedQueue_;  // a heap, earliest wake first
    std::size_t staleTimed_ = 0;       // entries of timedQueue_ whose routine has gone
    std::vector<Waiting> frameQueue_;  // in the order queued
    std::vector<Waiting> due_;         // this frame's, by order
    std::vector<Waiting> letGo_;       // routines of ended components, being released
    std::vector<DelayedCall> calls_;   // a heap, earliest due first
    std::vector<DelayedCall> dueCalls_;
    std::uint64_t callOrders_ = 0;
};

}  // namespace engine
