#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

Scheduler::Scheduler(const Time& time, Log& log, const ComponentRegistry& classes)
    : time_(time), log_(log), classes_(classes) {}

Scheduler::~Scheduler() {
    clear();
}

void Scheduler::start(Component& owner, std::string_view name) {
    const ComponentType* type = classes_.find(owner.className());
    const RoutineFactory* factory = type ? type->findRoutine(name) : nullptr;
    if (!factory) {
        log_.error(std::string(owner.className()) + " has no routine '" + std::string(name) + "'");
        return;
    }
    Routine routine = (*factory)(owner);
    RunningRoutine entry;
    entry.handle = routine.release();
    entry.owner = &owner;
    entry.ownerAlive = owner.lifeToken();
    entry.name = std::string(name);
    entry.running = true;
    routines_.push_back(std::move(entry));
    ++owner.routinesHeld_;
    const std::size_t index = routines_.size() - 1;
    routines_[index].handle.resume();
    afterResume(index);
}

void Scheduler::afterResume(std::size_t index) {
    RunningRoutine& r = routines_[index];
    r.running = false;
    if (r.cancelled || r.handle.done()) {
        release(r);
        return;
    }
    Routine::promise_type& promise = r.handle.promise();
    r.waitsForFrame = promise.waitsForFrame;
    r.queuedInFrame = time_.frameCount;
    r.resumeAt = time_.now + promise.waitSeconds;
}

void Scheduler::release(RunningRoutine& r) {
    r.handle.destroy();
    r.handle = nullptr;
    ++released_;
    if (*r.ownerAlive) --r.owner->routinesHeld_;  // an ended owner may be gone
}

void Scheduler::dropReleased() {
    // The entries of released routines are passed over until they are a quarter of the list, so
    // that the list is not moved up in every frame in which a routine ends.
    if (released_ == 0 || released_ * 4 < routines_.size()) return;
    std::erase_if(routines_, [](const RunningRoutine& r) { return !r.handle; });
    released_ = 0;
}

template <class Match>
void Scheduler::cancel(const Component& owner, Match&& match) {
    if (owner.routinesHeld_ == 0) return;
    for (RunningRoutine& r : routines_) {
        if (!r.handle || r.owner != &owner || !match(r)) continue;
        if (r.running)
            r.cancelled = true;
        else
            release(r);
    }
}

void Scheduler::stop(const Component& owner, std::string_view name) {
    cancel(owner, [&](const RunningRoutine& r) { return r.name == name; });
}

void Scheduler::stopAll(const Component& owner) {
    cancel(owner, [](const RunningRoutine&) { return true; });
}

std::size_t Scheduler::runningCount(const Component& owner, std::string_view name) const {
    if (owner.routinesHeld_ == 0) return 0;
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [&](const RunningRoutine& r) {
            return r.handle && !r.cancelled && r.owner == &owner && r.name == name;
        }));
}

void Scheduler::invokeLater(Component& owner, std::string_view operation, float delay) {
    const ComponentType* type = classes_.find(owner.className());
    const Operation* op = type ? type->findOperation(operation) : nullptr;
    if (!op) {
        log_.error(std::string(owner.className()) + " has no operation '" + std::string(operation) +
                   "'");
        return;
    }
    delayedCalls_.push_back({&owner, owner.lifeToken(), op, time_.now + delay});
}

void Scheduler::resume() {
    const float now = time_.now;
    const std::uint64_t frame = time_.frameCount;
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RunningRoutine& r = routines_[i];
        if (!r.handle) continue;
        // Whether it is due is told by the entry itself; a dead owner is only looked at then (the
        // routines of removed components are let go at their removal, see dropEnded).
        const bool due =
            r.waitsForFrame ? r.queuedInFrame < frame : r.resumeAt <= now + kTimeTolerance;
        if (!due) continue;
        if (!*r.ownerAlive) {
            release(r);
            continue;
        }
        r.running = true;
        r.handle.resume();
        afterResume(i);
    }
    dropReleased();

    // The calls of removed components went at their removal (see dropEnded).
    const std::size_t calls = delayedCalls_.size();
    bool called = false;
    for (std::size_t i = 0; i < calls; ++i) {
        DelayedCall call = delayedCalls_[i];
        if (call.dueAt > now + kTimeTolerance || !*call.ownerAlive) continue;
        delayedCalls_[i].operation = nullptr;
        called = true;
        (*call.operation)(*call.owner);
    }
    if (called)
        std::erase_if(delayedCalls_,
                      [](const DelayedCall& c) { return !c.operation || !*c.ownerAlive; });
}

void Scheduler::dropEnded() {
    for (RunningRoutine& r : routines_)
        if (r.handle && !*r.ownerAlive) release(r);
    dropReleased();
    std::erase_if(delayedCalls_, [](const DelayedCall& c) { return !*c.ownerAlive; });
}

void Scheduler::clear() {
    for (RunningRoutine& r : routines_)
        if (r.handle) release(r);
    routines_.clear();
    released_ = 0;
    delayedCalls_.clear();
}

}  // namespace engine
