/*
 * Forwards calls on tween handles to the records held by their runner. A handle has only an owner,
 * an index and a generation, so each method looks its record up again through live() and does
 * nothing when there is none. Setters change the record in place and return the handle for
 * chaining. Sequence adds timeline building, which is refused once the sequence has been touched
 * or has a parent.
 */
#include "engine/tween/Tween.hpp"

#include <utility>

#include "engine/core/Log.hpp"
#include "engine/math/Curve.hpp"
#include "engine/tween/Tweens.hpp"

namespace engine {

bool Tween::isActive() const { return owner_ && owner_->live(index_, generation_) != nullptr; }

void Tween::kill(bool complete) {
    // The runner's kill takes the index alone, so the generation has to be checked here first.
    if (isActive()) owner_->kill(index_, complete);
}

Tween& Tween::onComplete(std::function<void()> fn) {
    if (Tweens::Record* r = owner_ ? owner_->live(index_, generation_) : nullptr) r->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> fn) {
    if (Tweens::Record* r = owner_ ? owner_->live(index_, generation_) : nullptr) r->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::setUpdate(bool unscaled) {
    if (Tweens::Record* r = owner_ ? owner_->live(index_, generation_) : nullptr) r->unscaled = unscaled;
    return *this;
}

Tween& Tween::setEase(Ease ease) {
    Tweens::Record* r = owner_ ? owner_->live(index_, generation_) : nullptr;
    if (!r) return *this;
    if (r->kind == Tweens::Kind::Sequence) {
        log::warning("Tween: a sequence plays its timeline linearly; set the ease on the tweens inside it");
    } else {
        r->ease = ease;
        // Drops a curve set earlier, so that the named ease takes effect.
        r->easeCurve.reset();
    }
    return *this;
}

Tween& Tween::setEase(const Curve& curve) {
    Tweens::Record* r = owner_ ? owner_->live(index_, generation_) : nullptr;
    if (!r) return *this;
    // The record gets its own copy of the curve, so the caller's may be changed or destroyed
    // afterwards.
    if (r->kind == Tweens::Kind::Sequence)
        log::warning("Tween: a sequence plays its timeline linearly; set the ease on the tweens inside it");
    else r->easeCurve = std::make_shared<const Curve>(curve);
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    Tweens::Record* r = owner_ ? owner_->live(index_, generation_) : nullptr;
    if (!r) return *this;
    if (r->touched || r->parent != Tweens::kNone) {
        log::warning("Tween: the delay can only be set before the first update and outside a sequence");
        return *this;
    }
    // Written as a negated comparison so that NaN is caught along with negative values.
    if (!(seconds >= 0.0f)) {
        log::warning("Tween delay must be zero or more; using 0");
        seconds = 0.0f;
    }
    r->delay = seconds;
    return *this;
}

Tween& Tween::setTarget(Ref<Object> target) {
    if (Tweens::Record* r = owner_ ? owner_->live(index_, generation_) : nullptr) r->target = target;
    return *this;
}

Sequence& Sequence::append(Tween tween) {
    // append and join differ only in the last argument: false places the tween at the end, true
    // beside the last appended one.
    if (owner_) owner_->appendTo(*this, tween, false);
    return *this;
}

Sequence& Sequence::join(Tween tween) {
    if (owner_) owner_->appendTo(*this, tween, true);
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    Tweens::Record* r = owner_ ? owner_->live(index_, generation_) : nullptr;
    if (!r) return *this;
    if (r->touched || r->parent != Tweens::kNone) {
        log::error("Sequence: cannot add to a sequence that has started or is inside another sequence");
        return *this;
    }
    if (!(seconds >= 0.0f)) {
        log::warning("Sequence interval must be zero or more; ignored");
        return *this;
    }
    // The duration doubles as the end of the timeline, so an interval needs no item of its own:
    // 0.5 added to 2 seconds puts the next callback at 2.5.
    r->duration += seconds;
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
    Tweens::Record* r = owner_ ? owner_->live(index_, generation_) : nullptr;
    if (!r) return *this;
    if (r->touched || r->parent != Tweens::kNone) {
        log::error("Sequence: cannot add to a sequence that has started or is inside another sequence");
        return *this;
    }
    if (!fn) {
        log::warning("Sequence: an empty callback is ignored");
        return *this;
    }
    Tweens::SequenceItem item;
    // Fixes the callback at the present end; later additions move the end but not this time.
    item.at = r->duration;
    item.callback = std::move(fn);
    r->items.push_back(std::move(item));
    return *this;
}

}  // namespace engine
