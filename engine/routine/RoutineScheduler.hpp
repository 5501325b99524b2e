#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/routine/Routine.hpp"

namespace engine {

class Behaviour;
class Time;

class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(RoutineScheduler* scheduler, std::uint64_t id) : scheduler_(scheduler), id_(id) {}
    // Still waiting or running (false once it ended or was stopped).
    bool isRunning() const;
    void stop() const;
    std::uint64_t id() const { return id_; }

private:
    RoutineScheduler* scheduler_ = nullptr;
    std::uint64_t id_ = 0;
};

// Runs the routines of every behaviour. A routine ends when it returns, when
// it throws (the exception is logged and only that routine ends), when it is
// stopped, or when its behaviour's object leaves the active hierarchy or the
// behaviour is destroyed. Disabling the behaviour alone does not stop it.
class RoutineScheduler {
public:
    explicit RoutineScheduler(Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine's first step now, up to its first wait. Refused, with
    // an error log, on an object that is not active in the hierarchy.
    RoutineHandle start(Behaviour& owner, Routine routine, std::string name = {});
    void stop(std::uint64_t id);
    // Stops every routine of the owner started under that name.
    void stop(const Behaviour& owner, std::string_view name);
    void stopAll(const Behaviour& owner);
    bool isRunning(std::uint64_t id) const;
    // Routines not yet ended, for tests and diagnostics.
    std::size_t count() const;

    // --- frame phases, driven by the host ---
    void runUpdate();
    void runPhysicsStep();
    void runEndOfFrame();

    // Records a wait made by a routine of this scheduler.
    void beginWait(RoutineState& state, WaitKind kind, float seconds, const std::function<bool()>* condition);

private:
    struct Entry {
        std::uint64_t id = 0;
        Ref<Behaviour> owner;
        std::uint64_t ownerKey = 0;  // identity of the owner, also after it died
        std::string name;
        Routine::Handle root;
        RoutineState state;
        bool running = false;
        bool stopped = false;
    };
    enum class Phase { Update, PhysicsStep, EndOfFrame };

    void run(Phase phase);
    bool isDue(const Entry& e, Phase phase) const;
    void resume(Entry& e);
    void finish(Entry& e);
    void compact();

    Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    std::uint64_t physicsPasses_ = 0;
    std::uint64_t endOfFramePasses_ = 0;
    bool hasEnded_ = false;
    int runDepth_ = 0;
};

}  // namespace engine
