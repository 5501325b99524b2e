#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {

class Curve;

// The tween runner: value tweens, delayed calls and sequences, advanced once
// per frame in the update phase.
//
// Each tween runs on the game's scaled time (holding while the time scale is 0)
// or, when asked, on real time. A tween with a target object is killed
// silently (no callback, no log) once that object is gone: from then on its
// handle reads inactive, before any further update. Tweens created
// during an update start moving at the next update; a zero-length tween
// completes at the first update after its creation, never inside the call that
// made it. Finished tween records are pooled, so advancing running tweens
// allocates nothing. Main thread only.
class Tweens {
public:
    Tweens() = default;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Runs a float from its value when the tween starts (read by getter, after
    // the delay) to endValue over duration seconds, writing each step with
    // setter. target may be empty (nothing to outlive). An empty getter or
    // setter is refused: error log, empty handle.
    Tween to(Ref<Object> target, std::function<float()> getter, std::function<void(float)> setter, float endValue,
             float duration);
    // As to, from a given start value.
    Tween fromTo(Ref<Object> target, float startValue, float endValue, float duration,
                 std::function<void(float)> setter);
    // Calls callback once after seconds of scaled time (real time when unscaled).
    Tween delay(float seconds, std::function<void()> callback, bool unscaled = false);
    // An empty sequence on scaled time; fill it with append and friends.
    Sequence sequence(Ref<Object> target = {});

    // Advances every running tween by its clock's delta: scaled tweens by
    // scaledDelta, real-time ones by unscaledDelta (negative or NaN reads as 0).
    void update(float scaledDelta, float unscaledDelta);

    // Kills every tween without completing it.
    void killAll();
    // Kills, without completing, every tween and sequence whose target is this
    // object; returns how many. Tweens inside a sequence belong to it and are not
    // matched on their own. An empty handle matches nothing.
    int killTarget(Ref<Object> target);

    // Running tweens and sequences, not counting those inside a sequence.
    int activeCount() const;

    // Room for this many tweens and sequences ahead of time. A hint only: the
    // runner grows as needed and sets no limit.
    void reserve(int tweens, int sequences);

private:
    friend class Tween;
    friend class Sequence;

    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    enum class Phase : std::uint8_t { Free, Active, Ended };  // Ended: completed or killed, reclaimed at the next sweep
    enum class Kind : std::uint8_t { Value, Delay, Sequence };

    struct SequenceItem {
        float at = 0.0f;              // start on the sequence's timeline, seconds
        std::uint32_t child = kNone;  // a tween record, or kNone for a callback
        std::function<void()> callback;
        bool done = false;
    };

    struct Record {
        std::uint32_t generation = 1;  // changes when the tween ends, so old handles read inactive
        Phase phase = Phase::Free;
        Kind kind = Kind::Value;
        Ease ease = kDefaultEase;
        std::shared_ptr<const Curve> easeCurve;  // shapes the tween instead of `ease` when set
        bool unscaled = false;
        bool touched = false;          // advanced at least once: delay and layout are fixed
        bool started = false;          // the delay has passed and the start value is known
        bool fixedStart = false;       // startValue was given, not read
        std::uint32_t parent = kNone;  // the sequence playing this tween
        Ref<Object> target;
        float delay = 0.0f;
        float duration = 0.0f;  // for a sequence: its timeline's length
        float elapsed = 0.0f;   // own clock, delay included
        float startValue = 0.0f;
        float endValue = 0.0f;
        float lastAppendAt = 0.0f;  // sequences: where join places a tween
        std::function<float()> getter;
        std::function<void(float)> setter;
        std::function<void()> onUpdate;
        std::function<void()> onComplete;  // for a delay: its callback
        std::vector<SequenceItem> items;   // sequences, in the order added
    };

    std::uint32_t create(Kind kind, Ref<Object> target, float duration);
    Record* live(std::uint32_t index, std::uint32_t generation);  // nullptr unless the handle's tween is active
    bool endIfTargetGone(std::uint32_t index);                    // true when that ended the tween
    void advance(std::uint32_t index, float time);
    void advanceSequence(std::uint32_t index, float local, bool reachesEnd);
    void complete(std::uint32_t index);
    void end(std::uint32_t index);
    void kill(std::uint32_t index, bool complete);
    void fail(std::uint32_t index, const char* what);
    void call(const std::function<void()>& fn, std::uint32_t index);
    void sweep();
    void reclaim(std::uint32_t index);
    bool appendTo(Sequence& sequence, Tween tween, bool join);

    std::deque<Record> records_;         // a deque, so records never move while callbacks add more
    std::vector<std::uint32_t> free_;    // reclaimed records, reused first
    std::vector<std::uint32_t> active_;  // top-level tweens in creation order; ended ones leave at the sweep
    bool updating_ = false;
};

}  // namespace engine
