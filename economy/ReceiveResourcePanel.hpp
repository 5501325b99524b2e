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

// The popup that announces a resource the player has just received: money
// or gems (the daily bonus, the video offers, the reward store) or skill
// points (the upgrade screen's video). It stays until its OK button.
class ReceiveResourcePanel : public engine::Behaviour {
    ENGINE_TYPE(ReceiveResourcePanel)

    static constexpr const char* SkillPointFormat = "+{0} SKILL POINTS";

    engine::Ref<engine::GameObject> popup;
    engine::Ref<engine::GameObject> moneyObjs;  // the money-or-gems part
    engine::Ref<engine::GameObject> gemImg;
    engine::Ref<engine::GameObject> dollarImg;
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::GameObject> skillPointObjs;  // the skill-point part
    engine::Ref<engine::Text> valueText2;

    // The popup of the scene, set when it is created unless one exists; nullptr when there is none.
    static ReceiveResourcePanel* Ins();

    // Shows the money-or-gems part with the value, the money icon when isDollar, else the gem icon.
    void OpenMoneyPanel(float value, bool isDollar);
    // Shows the skill-point part with "+{point} SKILL POINTS".
    void OpenSkillPointPanel(int point);
    void Callback_OnClickOk();
    // The text a skill-point popup shows.
    static std::string SkillPointText(int point);
    // A value as the popup writes it: a whole number without decimals.
    static std::string ValueText(float value);

    void onWake() override;
    void onDestroy() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    static inline engine::Ref<ReceiveResourcePanel> instance;
};

}  // namespace Game
