#pragma once
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Game {

// The popup that shows a resource the player has just received.
//
// Here: the skill-point form, which the upgrade screen opens after a rewarded
// video; the money and gems forms come with the shop's screens.
class ReceiveResourcePanel : public engine::Behaviour {
    ENGINE_TYPE(ReceiveResourcePanel)

    static constexpr const char* SkillPointFormat = "+{0} SKILL POINTS";

    engine::Ref<engine::GameObject> panel;  // shown when the popup opens
    engine::Ref<engine::Text> message;

    // The popup of the scene, set when it wakes; nullptr when there is none.
    static ReceiveResourcePanel* Ins();

    // Shows the panel with "+{point} SKILL POINTS".
    void OpenSkillPointPanel(int point);
    // The text a skill-point popup shows.
    static std::string SkillPointText(int point);

    void onWake() override;
    void onDestroy() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    static inline engine::Ref<ReceiveResourcePanel> instance;
};

}  // namespace Game
