#pragma once
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "app/HeroState.hpp"
#include "engine/core/Log.hpp"

namespace engine {
class Engine;
}

namespace app {

// What a run's trace says about the game at one moment: the simulated time,
// the frame, the active scene and the hero: where he is and faces, his
// movement state, his health, the weapon in his hand and its ammunition.
std::string traceLine(const engine::Engine& game);

// How long the stick is pushed while the hero stands on the ground before
// the trace says what holds him up, seconds.
inline constexpr float kHeldUpAfter = 1.0f;

// The run's trace: traceLine once every simulated second (whenever the
// game's scaled clock passes a whole second; a frame passing several writes
// one line), and, as they happen, in the frame they happen in:
//   - each change of the hero's movement state ("hero Stand -> Fall"),
//   - his death (with the kind of the last hit) and his coming back to life,
//   - what holds him up when the stick is pushed and he stands still on the
//     ground for kHeldUpAfter seconds (the obstacle ahead and why he does not
//     climb it), once each time,
//   - every line the game logs (a failed action says there why it did
//     nothing), at its level.
// While it lives it is the log's sink: the game's log lines go into the
// trace in order instead of to stderr; the previous sink comes back after.
class RunTrace : public engine::LogSink {
public:
    explicit RunTrace(std::FILE* out);
    ~RunTrace() override;
    RunTrace(const RunTrace&) = delete;
    RunTrace& operator=(const RunTrace&) = delete;

    void afterFrame(const engine::Engine& game);
    void write(const engine::LogEntry& entry) override;

private:
    void event(const engine::Engine& game, const std::string& text);
    void heroEvents(const engine::Engine& game);
    void flushLog(const engine::Engine* game);

    std::FILE* out_;
    engine::LogSink* previous_ = nullptr;
    long long lastSecond_ = 0;
    bool heroSeen_ = false;
    MovementState lastMovement_ = MovementState::Stand;
    float heldUpFor_ = 0.0f;
    bool heldUpTold_ = false;
    // Log lines wait here until the frame's end writes them (any thread may log).
    std::mutex logMutex_;
    std::vector<engine::LogEntry> logged_;
};

}  // namespace app
