#include "engine/core/Scheduler.h"

#include <algorithm>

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
    const std::size_t index = routines_.size() - 1;
    routines_[index].handle.resume();
    afterResume(index);
}

void Scheduler::afterResume(std::size_t index) {
    RunningRoutine& r = routines_[index];
    r.running = false;
    if (r.cancelled || r.handle.done()) {
        r.handle.destroy();
        r.handle = nullptr;
        return;
    }
    Routine::promise_type& promise = r.handle.promise();
    r.waitsForFrame = promise.waitsForFrame;
    r.queuedInFrame = time_.frameCount;
    r.resumeAt = time_.now + promise.waitSeconds;
}

namespace {

template <class Routines, class Match>
void cancelRoutines(Routines& routines, Match&& match) {
    for (auto& r : routines) {
        if (!r.handle || !match(r)) continue;
        if (r.running) {
            r.cancelled = true;
        } else {
            r.handle.destroy();
            r.handle = nullptr;
        }
    }
}

}  // namespace

void Scheduler::stop(const Component& owner, std::string_view name) {
    cancelRoutines(routines_,
                   [&](const RunningRoutine& r) { return r.owner == &owner && r.name == name; });
}

void Scheduler::stopAll(const Component& owner) {
    cancelRoutines(routines_, [&](const RunningRoutine& r) { return r.owner == &owner; });
}

std::size_t Scheduler::runningCount(const Component& owner, std::string_view name) const {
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
        if (!*r.ownerAlive) {
            r.handle.destroy();
            r.handle = nullptr;
            continue;
        }
        const bool due =
            r.waitsForFrame ? r.queuedInFrame < frame : r.resumeAt <= now + kTimeTolerance;
        if (!due) continue;
        r.running = true;
        r.handle.resume();
        afterResume(i);
    }
    std::erase_if(routines_, [](const RunningRoutine& r) { return !r.handle; });

    const std::size_t calls = delayedCalls_.size();
    for (std::size_t i = 0; i < calls; ++i) {
        DelayedCall call = delayedCalls_[i];
        if (!*call.ownerAlive || call.dueAt > now + kTimeTolerance) continue;
        delayedCalls_[i].operation = nullptr;
        (*call.operation)(*call.owner);
    }
    std::erase_if(delayedCalls_,
                  [](const DelayedCall& c) { return !c.operation || !*c.ownerAlive; });
}

void Scheduler::dropEnded() {
    for (RunningRoutine& r : routines_)
        if (r.handle && !*r.ownerAlive) {
            r.handle.destroy();
            r.handle = nullptr;
        }
    std::erase_if(routines_, [](const RunningRoutine& r) { return !r.handle; });
    std::erase_if(delayedCalls_, [](const DelayedCall& c) { return !*c.ownerAlive; });
}

void Scheduler::clear() {
    for (RunningRoutine& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    delayedCalls_.clear();
}

}  // namespace engine
