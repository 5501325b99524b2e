#pragma once
#include <utility>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// One object the camera sees through: the alpha it had when first reported,
// whether it is fading out, and the time since its last report.
struct TransObject {
    float originalAlpha = 1.0f;
    bool fadeIn = false;
    float fadeoutTimer = 0.0f;
};

// Fades see-through occluders: while a view test keeps reporting an object
// its material fades towards TransparencyMax; once it is no longer reported
// it fades back to the alpha it had and is forgotten.
//
// An object's alpha is that of its mesh renderer's shared material colour (1
// without one), so every object sharing the material fades with it.
class TransparencyManager : public engine::Behaviour {
    ENGINE_TYPE(TransparencyManager)

    // Seconds an object counts as hit after its last report.
    static constexpr float fadeoutTimerMax = 0.1f;

    float TransparencyMax = 0.5f;
    // Smoothing times of the fade back and of the fade out.
    float TransparencyFadeOut = 0.2f;
    float TransparencyFadeIn = 0.1f;

    // The manager that woke last; when there is none, one is made on a child
    // "TransparencyManager" of the camera root.
    static TransparencyManager& Instance();

    // A report from a view test: the object fades (again) from now on.
    void UpdateObject(engine::GameObject& object);
    // The objects being faded or restored, in the order they were first reported.
    std::size_t Count() const { return objects.size(); }
    const TransObject* Find(const engine::GameObject& object) const;

    static float GetAlpha(const engine::GameObject& object);
    static void SetAlpha(engine::GameObject& object, float alpha);

    void onWake() override;
    void onUpdate() override;
    // Every faded object gets its alpha back.
    void onAppQuit() override;

private:
    static engine::Ref<TransparencyManager> instance;

    float fadeVelocity = 0.0f;
    std::vector<std::pair<engine::Ref<engine::GameObject>, TransObject>> objects;
};

}  // namespace Game
