/*
 * Owns the started routines and resumes each one in the frame phase its wait names. start() runs
 * the first step; from then on a co_await records its wait through beginWait(), and run() tests it
 * with isDue() and calls resume(). Every ending goes through finish(), which frees the frames but
 * leaves an empty entry, and compact() erases such entries once no pass is under way.
 */
#include "engine/routine/RoutineScheduler.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"

namespace engine {

bool RoutineHandle::isRunning() const { return scheduler_ && scheduler_->isRunning(id_); }

void RoutineHandle::stop() const {
    if (scheduler_) scheduler_->stop(id_);
}

RoutineScheduler::RoutineScheduler(Time& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() {
    // Destroying the root is enough for a nested chain: each awaited Routine object lives in its
    // parent's frame and destroys its own.
    for (auto& e : entries_)
        if (e->root) e->root.destroy();
}

RoutineHandle RoutineScheduler::start(Behaviour& owner, Routine routine, std::string name) {
    if (!routine.valid()) return {};
    if (!owner.gameObject().activeInHierarchy() || owner.isBeingDestroyed()) {
        log::error(
            "Coroutine couldn't be started because the game object '" + std::string(owner.name()) + "' is inactive!",
            &owner);
        return {};
    }
    auto entry = std::make_unique<Entry>();
    // The entry is held by pointer, so this reference and the state address given to the promise
    // survive growth of entries_ when the first step starts more routines.
    Entry& e = *entry;
    e.id = nextId_++;
    e.owner = Ref<Behaviour>(&owner);
    e.ownerKey = e.owner.key();
    e.name = std::move(name);
    e.root = routine.release();
    e.state.leaf = e.root;
    e.state.scheduler = this;
    e.root.promise().state = &e.state;
    // Added and counted before the first step, so code in that step can already find the routine
    // by id, name or owner.
    entries_.push_back(std::move(entry));
    ++owner.routineCount_;
    resume(e);
    return RoutineHandle(this, e.id);
}

void RoutineScheduler::resume(Entry& e) {
    e.running = true;
    e.state.wait = WaitKind::None;
    e.state.leaf.resume();
    e.running = false;
    // A stop requested during the step was only noted by finish(), so it is carried out here, now
    // that the coroutine is suspended.
    if (e.state.done || e.stopped) finish(e);
}

// Frees the routine's frames. A routine that stops itself is freed once it
// has suspended, never while it runs.
void RoutineScheduler::finish(Entry& e) {
    if (e.running) {
        e.stopped = true;
        return;
    }
    if (!e.root) return;
    // The root is taken out before the destroy, so a destructor in the frame that stops this
    // routine again finds no root, and routineCount_ drops only once.
    Routine::Handle root = std::exchange(e.root, {});
    e.stopped = true;
    hasEnded_ = true;
    if (Behaviour* b = e.owner.get()) --b->routineCount_;
    root.destroy();
}

void RoutineScheduler::stop(std::uint64_t id) {
    for (auto& e : entries_)
        if (e->id == id && e->root) finish(*e);
    // During a pass the erase is left to run(), which walks entries_ by index up to a fixed count.
    if (runDepth_ == 0) compact();
}

void RoutineScheduler::stop(const Behaviour& owner, std::string_view name) {
    for (auto& e : entries_)
        if (e->ownerKey == Ref<const Behaviour>(&owner).key() && e->root && e->name == name) finish(*e);
    if (runDepth_ == 0) compact();
}

void RoutineScheduler::stopAll(const Behaviour& owner) {
    for (auto& e : entries_)
        if (e->ownerKey == Ref<const Behaviour>(&owner).key() && e->root) finish(*e);
    if (runDepth_ == 0) compact();
}

bool RoutineScheduler::isRunning(std::uint64_t id) const {
    // A routine that stopped itself reports false at once, even though its code runs on to its
    // next suspension.
    for (const auto& e : entries_)
        if (e->id == id) return e->root && !e->stopped;
    return false;
}

std::size_t RoutineScheduler::count() const {
    std::size_t n = 0;
    for (const auto& e : entries_)
        if (e->root && !e->stopped) ++n;
    return n;
}

void RoutineScheduler::beginWait(RoutineState& state, WaitKind kind, float seconds,
                                 const std::function<bool()>* condition) {
    state.wait = kind;
    state.condition = condition;
    switch (kind) {
        case WaitKind::Seconds:
            state.until = time_.now() + seconds;
            // The frame stamp holds even a wait of 0 seconds until a later frame. At time 2.0 in
            // frame 10, a wait of 1.5 ends in the first update after frame 10 with time at least
            // 3.5.
            state.stamp = time_.frame();
            break;
        case WaitKind::RealSeconds:
            state.until = time_.real() + seconds;
            state.stamp = time_.frame();
            break;
        case WaitKind::PhysicsStep: state.stamp = physicsPasses_; break;
        case WaitKind::EndOfFrame: state.stamp = endOfFramePasses_; break;
        default: state.stamp = time_.frame(); break;
    }
}

bool RoutineScheduler::isDue(const Entry& e, Phase phase) const {
    const RoutineState& s = e.state;
    switch (s.wait) {
        case WaitKind::PhysicsStep: return phase == Phase::PhysicsStep && physicsPasses_ > s.stamp;
        case WaitKind::EndOfFrame: return phase == Phase::EndOfFrame && endOfFramePasses_ > s.stamp;
        default: break;
    }
    // The remaining kinds resume only in the update, and not in the frame that made the wait.
    if (phase != Phase::Update || time_.frame() <= s.stamp) return false;
    switch (s.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        case WaitKind::Seconds: return time_.now() >= s.until;
        case WaitKind::RealSeconds: return time_.real() >= s.until;
        case WaitKind::Until:
        // A null condition pointer ends the wait, for While as well. An empty std::function throws
        // when called, which run() logs before ending the routine.
        case WaitKind::Operation: return !s.condition || (*s.condition)();
        case WaitKind::While: return !s.condition || !(*s.condition)();
        default: return false;
    }
}

void RoutineScheduler::run(Phase phase) {
    ++runDepth_;
    // Routines started during this pass already ran their first step; they
    // are not looked at again until the next pass.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (!e.root || e.stopped) continue;
        Behaviour* owner = e.owner.get();
        // Checked in every phase and before the wait, so a routine whose object was deactivated
        // ends even if its wait is not due.
        if (!owner || !owner->gameObject().activeInHierarchy() || owner->isBeingDestroyed()) {
            finish(e);
            continue;
        }
        bool due = false;
        try {
            due = isDue(e, phase);
        } catch (const std::exception& ex) {
            log::exception(ex, owner);
            finish(e);
            continue;
        }
        if (due) resume(e);
    }
    --runDepth_;
    if (runDepth_ == 0) compact();
}

void RoutineScheduler::compact() {
    if (!hasEnded_) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->root; });
    hasEnded_ = false;
}

void RoutineScheduler::runUpdate() { run(Phase::Update); }

void RoutineScheduler::runPhysicsStep() {
    // Counted before the pass, so a wait made during it gets the new number. A wait stamped 4
    // resumes in pass 5, and one made there waits for pass 6.
    ++physicsPasses_;
    run(Phase::PhysicsStep);
}

void RoutineScheduler::runEndOfFrame() {
    ++endOfFramePasses_;
    run(Phase::EndOfFrame);
}

}  // namespace engine
