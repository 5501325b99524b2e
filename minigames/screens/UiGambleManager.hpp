#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"
#include "minigames/frame/GambleState.hpp"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace Game {

class ViewGambleResult;

// The result part of a mini-game screen: the backdrop with the outcome and
// the back button show once a play is decided and hide while one runs.
class UiGambleManager : public engine::Behaviour {
    ENGINE_TYPE(UiGambleManager)

    engine::Ref<ViewGambleResult> viewGambleResult;
    engine::Ref<engine::GameObject> resultBackground;
    engine::Ref<engine::GameObject> viewBackButton;
    engine::Ref<engine::AudioSource> coinsSound;  // not used
    float coinsSoundDelay = 0.0f;                 // not used

    void onEnable() override;
    void onDisable() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    void OnStateChanged(GambleState state);
};

}  // namespace Game
