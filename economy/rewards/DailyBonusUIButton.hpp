#pragma once
#include <array>
#include <memory>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Color.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace Game {

class DailyBonusesManager;

// One day of the daily-bonus ladder: its icon, greyed for the days ahead,
// a check mark for the days taken, a highlighted background for today.
class DailyBonusUIButton : public engine::Behaviour {
    ENGINE_TYPE(DailyBonusUIButton)

    int BonusID = 0;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Image> m_BackGround;
    engine::Ref<engine::Image> m_Border;
    engine::Ref<engine::GameObject> m_Checkmark;
    engine::Ref<engine::GameObject> m_Holder;
    engine::Ref<engine::Text> m_Value;
    // The greyscale the icon goes toward: 0 full colour, 1 grey.
    float m_GrayTarget = 0.0f;
    engine::Ref<DailyBonusesManager> m_Manager;
    std::array<std::shared_ptr<engine::Sprite>, 2> backgrounds;  // normal, highlighted

    void SetIconBehavior(bool normal);
    void ActivateCheckMark(bool on);
    void ActivateIcon(bool on);
    // The seventh day keeps its own background; the others switch between normal and highlighted.
    void SetBackground(bool normal);
    void ActivateHolder(bool on);
    void SetBackgroundColor(engine::Color colour);
    void SetIcon(std::shared_ptr<engine::Sprite> sprite);
    void ActivateBorder(bool on);
    // Bound to the button: the manager selects it.
    void Select();

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
