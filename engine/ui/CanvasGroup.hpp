#pragma once
#include "engine/scene/Behaviour.hpp"

namespace engine {

// Alpha, interactability and raycast blocking over an object's user-interface
// subtree. Widgets multiply their alpha by every group above them (up to a
// group that ignores its parents).
class CanvasGroup : public Behaviour {
    ENGINE_TYPE(CanvasGroup)
    float alpha() const { return alpha_; }
    // Clamped to [0, 1].
    void setAlpha(float alpha);
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The alpha this group applies after its parents' groups.
    float effectiveAlpha() const;
    bool effectiveInteractable() const;
    bool effectiveBlocksRaycasts() const;

private:
    float alpha_ = 1.0f;
};

}  // namespace engine
