#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// The queues are heaps with the earliest on top; what is due is taken in the order started.
const auto wakesLaterInQueue = [](const auto& a, const auto& b) { return a.at > b.at; };
const auto startedEarlier = [](const auto& a, const auto& b) { return a.order < b.order; };

}  // namespace

Scheduler::Scheduler(const Time& time, Log& log, const ComponentRegistry& classes)
    : time_(time), log_(log), classes_(classes) {}

Scheduler::~Scheduler() {
    clear();
}

std::uint32_t Scheduler::takeSlot() {
    if (!freeSlots_.empty()) {
        const std::uint32_t slot = freeSlots_.back();
        freeSlots_.pop_back();
        return slot;
    }
    slots_.emplace_back();
    return static_cast<std::uint32_t>(slots_.size() - 1);
}

void Scheduler::start(Component& owner, std::string_view name) {
    const ComponentType* type = classes_.find(owner.className());
    const RoutineFactory* factory = type ? type->findRoutine(name) : nullptr;
    if (!factory) {
        log_.error(std::string(owner.className()) + " has no routine '" + std::string(name) + "'");
        return;
    }
    Routine routine = (*factory)(owner);
    const std::uint32_t slot = takeSlot();
    RunningRoutine& r = slots_[slot];
    r.handle = routine.release();
    r.owner = &owner;
    r.ownerAlive = owner.lifeToken();
    r.name.assign(name);
    r.order = ++routineOrders_;
    r.inTimedQueue = false;
    r.cancelled = false;
    r.running = true;
    // Last in its owner's list, which is thereby in the order started too.
    r.previousOfOwner = owner.lastRoutine_;
    r.nextOfOwner = kNone;
    if (owner.lastRoutine_ == kNone)
        owner.firstRoutine_ = slot;
    else
        slots_[owner.lastRoutine_].nextOfOwner = slot;
    owner.lastRoutine_ = slot;
    // The coroutine may start others, which may move the slots: it is reached by its slot.
    slots_[slot].handle.resume();
    afterResume(slot);
}

void Scheduler::afterResume(std::uint32_t slot) {
    RunningRoutine& r = slots_[slot];
    r.running = false;
    if (r.cancelled || r.handle.done()) {
        release(slot);
        return;
    }
    const Routine::promise_type& promise = r.handle.promise();
    if (promise.waitsForFrame) {
        frameQueue_.push_back({0.0f, slot, r.order, time_.frameCount});
        return;
    }
    const float at = time_.now + promise.waitSeconds;
    if (std::isnan(at)) return;  // never due: it waits until it is stopped
    r.inTimedQueue = true;
    timedQueue_.push_back({at, slot, r.order, 0});
    std::push_heap(timedQueue_.begin(), timedQueue_.end(), wakesLaterInQueue);
}

void Scheduler::release(std::uint32_t slot) {
    RunningRoutine& r = slots_[slot];
    const Routine::Handle handle = r.handle;
    r.handle = nullptr;
    if (r.inTimedQueue && !r.running) ++staleTimed_;
    r.inTimedQueue = false;
    if (r.previousOfOwner != kNone) slots_[r.previousOfOwner].nextOfOwner = r.nextOfOwner;
    if (r.nextOfOwner != kNone) slots_[r.nextOfOwner].previousOfOwner = r.previousOfOwner;
    if (*r.ownerAlive) {  // an ended owner may be gone; its list is let go of whole
        if (r.owner->firstRoutine_ == slot) r.owner->firstRoutine_ = r.nextOfOwner;
        if (r.owner->lastRoutine_ == slot) r.owner->lastRoutine_ = r.previousOfOwner;
    }
    r.previousOfOwner = r.nextOfOwner = kNone;
    r.ownerAlive.reset();
    r.owner = nullptr;
    freeSlots_.push_back(slot);
    handle.destroy();  // last: what the coroutine's end does may start or stop others
}

bool Scheduler::stands(const Waiting& w) const {
    const RunningRoutine& r = slots_[w.slot];
    return r.handle && r.order == w.order;
}

template <class Match>
void Scheduler::cancel(const Component& owner, Match&& match) {
    for (std::uint32_t slot = owner.firstRoutine_; slot != kNone;) {
        RunningRoutine& r = slots_[slot];
        const std::uint32_t next = r.nextOfOwner;
        if (match(r)) {
            if (r.running)
                r.cancelled = true;
            else
                release(slot);
        }
        slot = next;
    }
}

void Scheduler::stop(const Component& owner, std::string_view name) {
    cancel(owner, [&](const RunningRoutine& r) { return r.name == name; });
}

void Scheduler::stopAll(const Component& owner) {
    cancel(owner, [](const RunningRoutine&) { return true; });
}

std::size_t Scheduler::runningCount(const Component& owner, std::string_view name) const {
    std::size_t count = 0;
    for (std::uint32_t slot = owner.firstRoutine_; slot != kNone; slot = slots_[slot].nextOfOwner) {
        const RunningRoutine& r = slots_[slot];
        if (!r.cancelled && r.name == name) ++count;
    }
    return count;
}

void Scheduler::invokeLater(Component& owner, std::string_view operation, float delay) {
    const ComponentType* type = classes_.find(owner.className());
    const Operation* op = type ? type->findOperation(operation) : nullptr;
    if (!op) {
        log_.error(std::string(owner.className()) + " has no operation '" + std::string(operation) +
                   "'");
        return;
    }
    const float at = time_.now + delay;
    ++callOrders_;
    if (std::isnan(at)) return;  // never due
    ++owner.callsHeld_;
    calls_.push_back({at, callOrders_, &owner, owner.lifeToken(), op});
    std::push_heap(calls_.begin(), calls_.end(), wakesLaterInQueue);
}

void Scheduler::takeDueRoutines(float now, std::uint64_t frame) {
    due_.clear();
    while (!timedQueue_.empty() && timedQueue_.front().at <= now + kTimeTolerance) {
        std::pop_heap(timedQueue_.begin(), timedQueue_.end(), wakesLaterInQueue);
        const Waiting w = timedQueue_.back();
        timedQueue_.pop_back();
        if (stands(w)) {
            slots_[w.slot].inTimedQueue = false;
            due_.push_back(w);
        } else {
            --staleTimed_;
        }
    }
    // A frame wait is due in any later frame than the one it was queued in.
    std::size_t kept = 0;
    for (const Waiting& w : frameQueue_) {
        if (!stands(w)) continue;
        if (w.queuedInFrame < frame)
            due_.push_back(w);
        else
            frameQueue_[kept++] = w;
    }
    frameQueue_.resize(kept);
    std::sort(due_.begin(), due_.end(), startedEarlier);
}

void Scheduler::resumeDue(std::uint32_t slot, std::uint64_t order) {
    RunningRoutine& r = slots_[slot];
    // One resumed before it in this frame may have stopped it (and started another in its slot).
    if (!r.handle || r.order != order) return;
    if (!*r.ownerAlive) {  // the routines of removed components went at their removal
        release(slot);
        return;
    }
    r.running = true;
    r.handle.resume();
    afterResume(slot);
}

void Scheduler::runDueCalls(float now) {
    // Those asked for while these run wait for the next frame, even when due at once.
    dueCalls_.clear();
    while (!calls_.empty() && calls_.front().at <= now + kTimeTolerance) {
        std::pop_heap(calls_.begin(), calls_.end(), wakesLaterInQueue);
        DelayedCall call = std::move(calls_.back());
        calls_.pop_back();
        if (!*call.ownerAlive) continue;
        --call.owner->callsHeld_;
        dueCalls_.push_back(std::move(call));
    }
    std::sort(dueCalls_.begin(), dueCalls_.end(), startedEarlier);
    for (const DelayedCall& call : dueCalls_)
        if (*call.ownerAlive) (*call.operation)(*call.owner);
    dueCalls_.clear();
}

void Scheduler::resume() {
    const float now = time_.now;
    takeDueRoutines(now, time_.frameCount);
    // Routines started while these run are not among them: they wait for the next frame.
    for (std::size_t i = 0; i < due_.size(); ++i) resumeDue(due_[i].slot, due_[i].order);
    due_.clear();
    pruneTimedQueue();
    runDueCalls(now);
}

void Scheduler::pruneTimedQueue() {
    // Stopped routines' entries are passed over as they come up, until they are half the queue.
    if (staleTimed_ < 64 || staleTimed_ * 2 < timedQueue_.size()) return;
    std::erase_if(timedQueue_, [this](const Waiting& w) { return !stands(w); });
    std::make_heap(timedQueue_.begin(), timedQueue_.end(), wakesLaterInQueue);
    staleTimed_ = 0;
}

void Scheduler::releaseInStartOrder() {
    // As stopping a component's routines does; the end of a coroutine may be seen.
    std::sort(letGo_.begin(), letGo_.end(), startedEarlier);
    for (const Waiting& w : letGo_) release(w.slot);
    letGo_.clear();
}

void Scheduler::dropEnded(const std::vector<Component*>& ended) {
    bool callsGo = false;
    for (Component* c : ended) {
        for (std::uint32_t slot = c->firstRoutine_; slot != kNone; slot = slots_[slot].nextOfOwner)
            letGo_.push_back({0.0f, slot, slots_[slot].order, 0});
        c->firstRoutine_ = c->lastRoutine_ = kNone;
        callsGo = callsGo || c->callsHeld_ > 0;
        c->callsHeld_ = 0;
    }
    releaseInStartOrder();
    if (callsGo) {
        std::erase_if(calls_, [](const DelayedCall& c) { return !*c.ownerAlive; });
        std::make_heap(calls_.begin(), calls_.end(), wakesLaterInQueue);
    }
}

void Scheduler::clear() {
    for (std::uint32_t slot = 0; slot < slots_.size(); ++slot)
        if (slots_[slot].handle) letGo_.push_back({0.0f, slot, slots_[slot].order, 0});
    releaseInStartOrder();
    slots_.clear();
    freeSlots_.clear();
    timedQueue_.clear();
    frameQueue_.clear();
    staleTimed_ = 0;
    due_.clear();
    calls_.clear();
}

}  // namespace engine
