#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Ease.hpp"

namespace engine {

class Curve;
class Tweens;

// Handle to a tween (or sequence) of a Tweens runner: a small value that reads
// as inactive once its tween has completed or been killed. Every setter on an
// inactive or empty handle does nothing, so a caller may keep a handle and kill
// it later without checking. The handle must not outlive its runner (the
// engine host owns the one runner for the whole run).
class Tween {
public:
    Tween() = default;

    // True while the tween is running or waiting for its delay.
    bool isActive() const;

    // Stops the tween where it is; its completion does not run. With complete,
    // it jumps to its end first: the final value is set and the completion runs.
    // Does nothing on an inactive handle.
    void kill(bool complete = false);

    // Called once, after the final value has been set. Replaces an earlier one.
    Tween& onComplete(std::function<void()> fn);
    // Called after every update that moved the tween (not while it waits for its delay).
    Tween& onUpdate(std::function<void()> fn);
    // Real time (true) or the game's scaled time (false, the default).
    // A tween inside a sequence follows the sequence's clock.
    Tween& setUpdate(bool unscaled);
    Tween& setEase(Ease ease);
    // Shapes the tween by a curve instead: its value at the fraction of the
    // time passed (0 to 1) is the fraction of the way. Replaced by a later setEase.
    Tween& setEase(const Curve& curve);
    // Seconds to wait before starting; only before the tween has first been updated.
    Tween& setDelay(float seconds);
    // The object the tween works on: the tween dies silently with it, and
    // Tweens::killTarget finds it.
    Tween& setTarget(Ref<Object> target);

    friend bool operator==(const Tween& a, const Tween& b) {
        return a.owner_ == b.owner_ && a.index_ == b.index_ && a.generation_ == b.generation_;
    }

protected:
    friend class Tweens;
    Tween(Tweens* owner, std::uint32_t index, std::uint32_t generation)
        : owner_(owner), index_(index), generation_(generation) {}

    Tweens* owner_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

// A tween that plays others on one timeline. Build it before its first update
// (appends after that are refused with an error log); its own ease is linear.
class Sequence : public Tween {
public:
    Sequence() = default;

    // Places the tween at the current end of the timeline. The tween is then
    // played by the sequence (its own time mode no longer applies).
    Sequence& append(Tween tween);
    // Places the tween at the start of the last appended one, so both play together.
    Sequence& join(Tween tween);
    // Adds empty time at the end.
    Sequence& appendInterval(float seconds);
    // Calls fn once when the timeline reaches its current end.
    Sequence& appendCallback(std::function<void()> fn);

private:
    friend class Tweens;
    Sequence(Tweens* owner, std::uint32_t index, std::uint32_t generation) : Tween(owner, index, generation) {}
};

}  // namespace engine
