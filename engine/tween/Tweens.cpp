#include "engine/tween/Tweens.hpp"

#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/math/Curve.hpp"

namespace engine {
namespace {

constexpr float kForever = std::numeric_limits<float>::infinity();

// A duration or delay as given: negative or NaN becomes 0, with a warning.
float checkedSeconds(float seconds, const char* what) {
    if (seconds >= 0.0f) return seconds;
    log::warning(std::string("Tween ") + what + " must be zero or more; using 0");
    return 0.0f;
}

float checkedDelta(float delta) { return delta > 0.0f ? delta : 0.0f; }

bool targetGone(const Ref<Object>& target) { return target.key() != 0 && !target.alive(); }

// Runs user code of a tween; an exception is logged and reported as false.
template <class F>
bool guarded(F&& fn, const Ref<Object>& target) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        log::exception(e, target.get());
    } catch (...) {
        log::exception(Error("A tween callback threw an exception that is not a std::exception"), target.get());
    }
    return false;
}

}  // namespace

// --- creation

std::uint32_t Tweens::create(Kind kind, Ref<Object> target, float duration) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
        // Room for every record in the free list, so that a sweep never allocates.
        if (free_.capacity() < records_.size()) free_.reserve(records_.size() * 2);
    }
    Record& r = records_[index];
    const std::uint32_t generation = r.generation;
    std::vector<SequenceItem> items = std::move(r.items);  // keeps the pooled capacity
    r = Record{};
    r.generation = generation;
    r.items = std::move(items);
    r.phase = Phase::Active;
    r.kind = kind;
    r.target = target;
    r.duration = duration;
    active_.push_back(index);
    return index;
}

Tween Tweens::to(Ref<Object> target, std::function<float()> getter, std::function<void(float)> setter, float endValue,
                 float duration) {
    if (!getter || !setter) {
        log::error("Tween not created: its getter or setter is empty");
        return {};
    }
    const std::uint32_t index = create(Kind::Value, target, checkedSeconds(duration, "duration"));
    Record& r = records_[index];
    r.getter = std::move(getter);
    r.setter = std::move(setter);
    r.endValue = endValue;
    return Tween(this, index, r.generation);
}

Tween Tweens::fromTo(Ref<Object> target, float startValue, float endValue, float duration,
                     std::function<void(float)> setter) {
    if (!setter) {
        log::error("Tween not created: its setter is empty");
        return {};
    }
    const std::uint32_t index = create(Kind::Value, target, checkedSeconds(duration, "duration"));
    Record& r = records_[index];
    r.setter = std::move(setter);
    r.startValue = startValue;
    r.fixedStart = true;
    r.endValue = endValue;
    return Tween(this, index, r.generation);
}

Tween Tweens::delay(float seconds, std::function<void()> callback, bool unscaled) {
    const std::uint32_t index = create(Kind::Delay, {}, checkedSeconds(seconds, "delay"));
    Record& r = records_[index];
    r.onComplete = std::move(callback);
    r.unscaled = unscaled;
    return Tween(this, index, r.generation);
}

Sequence Tweens::sequence(Ref<Object> target) {
    const std::uint32_t index = create(Kind::Sequence, target, 0.0f);
    return Sequence(this, index, records_[index].generation);
}

void Tweens::reserve(int tweens, int sequences) {
    const long wanted = long(tweens > 0 ? tweens : 0) + long(sequences > 0 ? sequences : 0);
    if (wanted > long(active_.capacity())) active_.reserve(static_cast<std::size_t>(wanted));
    while (long(records_.size()) < wanted) {
        records_.emplace_back();
        if (free_.capacity() < records_.size()) free_.reserve(records_.size() * 2);
        free_.push_back(static_cast<std::uint32_t>(records_.size() - 1));
    }
}

// --- running

Tweens::Record* Tweens::live(std::uint32_t index, std::uint32_t generation) {
    if (index >= records_.size()) return nullptr;
    Record& r = records_[index];
    if (r.generation != generation || r.phase != Phase::Active) return nullptr;
    // A destroyed target ends its tween at once, not at the next update: the
    // handle must not read active for an object that is gone.
    if (endIfTargetGone(index)) return nullptr;
    return &r;
}

// Ends, silently, the tween when its target or the target of a sequence
// playing it is gone (the outermost such sequence, with all it plays).
bool Tweens::endIfTargetGone(std::uint32_t index) {
    std::uint32_t gone = kNone;
    for (std::uint32_t i = index; i != kNone; i = records_[i].parent)
        if (targetGone(records_[i].target)) gone = i;
    if (gone == kNone) return false;
    end(gone);
    return records_[index].phase != Phase::Active;
}

void Tweens::update(float scaledDelta, float unscaledDelta) {
    if (updating_) {
        log::error("Tweens::update called from inside a tween callback; ignored");
        return;
    }
    const float scaled = checkedDelta(scaledDelta);
    const float unscaled = checkedDelta(unscaledDelta);
    updating_ = true;
    // Tweens created by callbacks are appended past n and wait for the next update.
    const std::size_t n = active_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t index = active_[i];
        Record& r = records_[index];
        if (r.phase != Phase::Active || r.parent != kNone) continue;
        advance(index, r.elapsed + (r.unscaled ? unscaled : scaled));
    }
    updating_ = false;
    sweep();
}

// Moves a tween to the time on its own clock (delay included) and runs what
// that crosses. The tween may end inside: completed, killed by one of its
// callbacks, failed, or its target gone.
void Tweens::advance(std::uint32_t index, float time) {
    Record& r = records_[index];
    if (r.phase != Phase::Active) return;
    if (targetGone(r.target)) {
        end(index);
        return;
    }
    r.touched = true;
    r.elapsed = time;
    if (time < r.delay) return;
    const float local = time - r.delay;
    const bool reachesEnd = !(local < r.duration);

    if (!r.started) {
        r.started = true;
        if (r.kind == Kind::Value && !r.fixedStart) {
            if (!guarded([&] { r.startValue = r.getter(); }, r.target)) {
                end(index);
                return;
            }
        }
    }

    switch (r.kind) {
        case Kind::Value: {
            auto shaped = [&r](float fraction) {
                return r.easeCurve ? r.easeCurve->evaluate(fraction) : easeFraction(r.ease, fraction);
            };
            const float value =
                reachesEnd ? r.endValue : r.startValue + (r.endValue - r.startValue) * shaped(local / r.duration);
            // A setter that throws (say, on an object destroyed behind the
            // tween's back) ends the tween: it would fail every frame.
            if (!guarded([&] { r.setter(value); }, r.target)) {
                end(index);
                return;
            }
            break;
        }
        case Kind::Delay: break;
        case Kind::Sequence: advanceSequence(index, local, reachesEnd); break;
    }
    if (r.phase != Phase::Active) return;

    if (r.onUpdate) {
        call(r.onUpdate, index);
        if (r.phase != Phase::Active) return;
    }
    if (reachesEnd) complete(index);
}

void Tweens::advanceSequence(std::uint32_t index, float local, bool reachesEnd) {
    Record& r = records_[index];
    // The item list is fixed once the sequence has been advanced.
    for (std::size_t i = 0; i < r.items.size(); ++i) {
        SequenceItem& item = r.items[i];
        if (item.done || (!reachesEnd && local < item.at)) continue;
        if (item.child == kNone) {
            item.done = true;  // first, so a re-entrant completion does not call it again
            call(item.callback, index);
        } else {
            // At the end of the timeline every child is driven to its own end,
            // whatever rounding the subtraction would give.
            advance(item.child, reachesEnd ? kForever : local - item.at);
            if (records_[item.child].phase != Phase::Active) item.done = true;
        }
        if (r.phase != Phase::Active) return;
    }
}

void Tweens::call(const std::function<void()>& fn, std::uint32_t index) {
    if (fn) guarded(fn, records_[index].target);
}

// Ends the tween, then runs its completion: inside it the handle already reads
// inactive, and a kill from it does nothing.
void Tweens::complete(std::uint32_t index) {
    end(index);
    Record& r = records_[index];
    call(r.onComplete, index);
}

// Marks the tween (and what a sequence still plays) as ended without callbacks.
// The record stays in place until the sweep, so a callback running from it is safe.
void Tweens::end(std::uint32_t index) {
    Record& r = records_[index];
    if (r.phase != Phase::Active) return;
    r.phase = Phase::Ended;
    if (++r.generation == 0) r.generation = 1;
    if (r.kind == Kind::Sequence)
        for (const SequenceItem& item : r.items)
            if (item.child != kNone) end(item.child);
}

void Tweens::kill(std::uint32_t index, bool complete) {
    if (complete) advance(index, kForever);
    else end(index);
}

void Tweens::killAll() {
    for (const std::uint32_t index : active_)
        if (records_[index].parent == kNone) end(index);
}

int Tweens::killTarget(Ref<Object> target) {
    if (target.key() == 0) return 0;
    int killed = 0;
    for (const std::uint32_t index : active_) {
        const Record& r = records_[index];
        if (r.phase == Phase::Active && r.parent == kNone && r.target.key() == target.key()) {
            end(index);
            ++killed;
        }
    }
    return killed;
}

int Tweens::activeCount() const {
    int n = 0;
    for (const std::uint32_t index : active_) {
        const Record& r = records_[index];
        if (r.phase == Phase::Active && r.parent == kNone && !targetGone(r.target)) ++n;
    }
    return n;
}

// Drops ended tweens and tweens taken into sequences from the active list, in
// place, and returns ended records to the pool.
void Tweens::sweep() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const std::uint32_t index = active_[i];
        const Record& r = records_[index];
        if (r.parent != kNone) continue;  // its sequence owns it now
        if (r.phase == Phase::Ended) {
            reclaim(index);
            continue;
        }
        if (r.phase == Phase::Free) continue;  // reclaimed with its sequence
        active_[kept++] = index;
    }
    active_.resize(kept);
}

void Tweens::reclaim(std::uint32_t index) {
    Record& r = records_[index];
    for (const SequenceItem& item : r.items)
        if (item.child != kNone) reclaim(item.child);
    r.phase = Phase::Free;
    r.parent = kNone;
    r.target = {};
    r.getter = nullptr;
    r.setter = nullptr;
    r.onUpdate = nullptr;
    r.onComplete = nullptr;
    r.easeCurve.reset();
    r.items.clear();
    free_.push_back(index);
}

// --- sequences

bool Tweens::appendTo(Sequence& sequence, Tween tween, bool join) {
    Record* s = live(sequence.index_, sequence.generation_);
    if (!s) return false;  // an ended sequence: nothing to build
    if (s->touched || s->parent != kNone) {
        log::error("Sequence: cannot add to a sequence that has started or is inside another sequence");
        return false;
    }
    Record* c = tween.owner_ == this ? live(tween.index_, tween.generation_) : nullptr;
    if (!c) {
        log::error("Sequence: the tween to add is empty, finished or of another runner");
        return false;
    }
    if (c->touched || c->parent != kNone || tween.index_ == sequence.index_) {
        log::error("Sequence: the tween to add has already started or belongs to a sequence");
        return false;
    }
    const float at = join ? s->lastAppendAt : s->duration;
    const float end = at + c->delay + c->duration;
    c->parent = sequence.index_;
    s->lastAppendAt = at;
    if (end > s->duration) s->duration = end;
    SequenceItem item;
    item.at = at;
    item.child = tween.index_;
    s->items.push_back(std::move(item));
    return true;
}

}  // namespace engine
