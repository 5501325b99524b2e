#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/InputScript.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/math/Vec2.hpp"

namespace engine {
class Engine;
}

namespace app {

// Plays an input script into a running game through the engine's scripted
// device and virtual input layer, as a player's fingers would: touches go
// down on a widget's centre and are hit-tested and dispatched by the
// interface to the real on-screen controls; axis values and button presses
// go to the virtual input layer the controls reader and the input hub read.
//
// The driver calls afterFrame after every frame. The script's clock starts
// at 0 in the first frame its scene is active and runs on real (unscaled)
// time; whatever is due by the end of a frame is applied in the next frame's
// input phase, so an event lands in the first frame that starts at or after
// its time. A finger stays down at least one frame, and one more when it drags.
class InputScriptPlayer {
public:
    explicit InputScriptPlayer(InputScript script);
    InputScriptPlayer(const InputScriptPlayer&) = delete;  // holds pointers into its script
    InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

    // False, with the fault (the event's line and member), when an event
    // cannot be played: its widget is not an active interface object of the
    // scene (the fault lists those it has), its axis is not registered, or its
    // button is neither a registered virtual button nor a key the game reads.
    // Nothing more is played then.
    bool afterFrame(engine::Engine& game, InputScriptFault& fault);

    // The script's scene became active at some point.
    bool started() const { return started_; }
    // Seconds on the script's clock, 0 before it started.
    float time() const { return time_; }
    // Every event was applied and every finger, button and held axis let go.
    bool finished() const { return started_ && next_ == script_.events.size() && held_.empty(); }
    // The script's "end" has passed.
    bool ended() const { return started_ && script_.end && time_ >= *script_.end; }
    const InputScript& script() const { return script_; }

private:
    // A finger, button or axis still to be let go.
    struct Held {
        const InputScriptEvent* event = nullptr;
        int touchId = -1;
        engine::Vec2 centre;
        bool dragPending = false;
        int framesDown = 0;
        std::optional<engine::KeyCode> key;  // a button event that presses a key
    };

    bool apply(engine::Engine& game, const InputScriptEvent& event, InputScriptFault& fault);
    void release(engine::Engine& game, Held& held);
    int freeTouchId() const;

    InputScript script_;
    bool started_ = false;
    float origin_ = 0.0f;
    float time_ = 0.0f;
    std::size_t next_ = 0;
    std::vector<Held> held_;
};

}  // namespace app
