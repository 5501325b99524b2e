/*
 * Layers a sparse table of replacement clips, indexed by the definition's slots, over another
 * controller. Lookups try the table first and then ask the base, which may itself be an override,
 * so a chain resolves one link at a time. The base is fetched through base_ on each call and
 * tested for null, and each successful edit raises changes_, which feeds version().
 */
#include "engine/animation/AnimatorOverrideController.hpp"

#include <string>

#include "engine/core/Log.hpp"

namespace engine {

AnimatorOverrideController::AnimatorOverrideController(RuntimeAnimatorController* base) { setBase(base); }

void AnimatorOverrideController::setBase(RuntimeAnimatorController* base) {
    if (base == this) {
        log::error("An override controller cannot override itself.");
        return;
    }
    base_ = base;
    // Replacements are stored by slot index, and the same index can mean another clip under the
    // new base.
    replacements_.clear();
    ++changes_;
    if (base && name_.empty()) name_ = std::string(base->name());
}

const AnimatorController* AnimatorOverrideController::definition() const {
    const RuntimeAnimatorController* base = base_.get();
    return base ? base->definition() : nullptr;
}

ClipRef AnimatorOverrideController::clip(int slot) const {
    // The table may be shorter than the slot list, or empty, and a null entry means not replaced;
    // both cases fall through to the base.
    if (slot >= 0 && slot < static_cast<int>(replacements_.size()) && replacements_[static_cast<std::size_t>(slot)])
        return replacements_[static_cast<std::size_t>(slot)];
    const RuntimeAnimatorController* base = base_.get();
    return base ? base->clip(slot) : nullptr;
}

std::uint64_t AnimatorOverrideController::version() const {
    const RuntimeAnimatorController* base = base_.get();
    // Adding the base's count lets a change further down the chain show here: 2 edits over a base
    // at 3 give 5.
    return changes_ + (base ? base->version() : 0);
}

bool AnimatorOverrideController::setClip(std::string_view originalName, ClipRef clip) {
    const AnimatorController* def = definition();
    bool found = false;
    if (def) {
        for (std::size_t i = 0; i < def->slots.size(); ++i) {
            // There is no early exit, so slots that share the name all get the clip.
            if (def->slots[i].name != originalName) continue;
            if (replacements_.size() < def->slots.size()) replacements_.resize(def->slots.size());
            replacements_[i] = clip;
            found = true;
        }
    }
    if (!found) {
        log::warning("AnimatorOverrideController '" + name_ + "': the controller has no clip '" +
                     std::string(originalName) + "' to override.");
        return false;
    }
    ++changes_;
    return true;
}

ClipRef AnimatorOverrideController::overrideOf(std::string_view originalName) const {
    const AnimatorController* def = definition();
    if (!def) return nullptr;
    for (std::size_t i = 0; i < def->slots.size() && i < replacements_.size(); ++i)
        if (def->slots[i].name == originalName && replacements_[i]) return replacements_[i];
    return nullptr;
}

std::vector<std::pair<ClipRef, ClipRef>> AnimatorOverrideController::overrides() const {
    std::vector<std::pair<ClipRef, ClipRef>> out;
    const AnimatorController* def = definition();
    if (!def) return out;
    for (std::size_t i = 0; i < def->slots.size(); ++i)
        out.emplace_back(def->slots[i].clip, i < replacements_.size() ? replacements_[i] : nullptr);
    return out;
}

void AnimatorOverrideController::clearOverrides() {
    replacements_.clear();
    ++changes_;
}

}  // namespace engine
