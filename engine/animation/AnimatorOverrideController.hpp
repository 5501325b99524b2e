#pragma once
// A controller that plays another controller's states with some of its clips
// replaced, slot by slot (the slot "DummyAction" playing this attack's clip).
// Animators playing it see a replacement from their next update on.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimatorController.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class AnimatorOverrideController final : public RuntimeAnimatorController {
public:
    AnimatorOverrideController() = default;
    // Overrides `base` (a controller or another override), which must outlive
    // its use here: once it is gone this controller defines nothing.
    explicit AnimatorOverrideController(RuntimeAnimatorController* base);

    RuntimeAnimatorController* base() const { return base_.get(); }
    void setBase(RuntimeAnimatorController* base);

    // Plays `clip` wherever the base plays the clip named `originalName`;
    // a null clip restores the base's. False (with a warning) when the base
    // has no clip of that name.
    bool setClip(std::string_view originalName, ClipRef clip);
    // The clip played instead of `originalName`; null when it is not overridden.
    ClipRef overrideOf(std::string_view originalName) const;
    // Every (original, replacement) pair; the replacement is null where none is set. In slot order.
    std::vector<std::pair<ClipRef, ClipRef>> overrides() const;
    // Drops every replacement.
    void clearOverrides();

    const AnimatorController* definition() const override;
    ClipRef clip(int slot) const override;
    std::uint64_t version() const override;

private:
    Ref<RuntimeAnimatorController> base_;
    std::vector<ClipRef> replacements_;  // by slot of the definition
    std::uint64_t changes_ = 0;
};

}  // namespace engine
