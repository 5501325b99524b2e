#pragma once
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace Game {

// One level column of the level or VIP screen: the level, what it brings and
// the shop items it unlocks.
class VipLevelView : public engine::Behaviour {
    ENGINE_TYPE(VipLevelView)

    engine::Ref<engine::Text> m_VipLevelLabel;
    engine::Ref<engine::Text> m_MoneyBonusLabel;
    engine::Ref<engine::Text> m_ExpBonusLabel;
    engine::Ref<engine::GameObject> m_UnlockedItemsHolder;
    engine::Ref<engine::Transform> m_UnlockedItemsContent;

    void SetVipLevel(const std::string& text);
    // The two bonus labels also take the current language's font.
    void SetMoneyBonus(const std::string& text);
    void SetExpBonus(const std::string& text);
    void ActivateUnlockItem(bool on);
    engine::Transform* GetUnlockItemsContent() const { return m_UnlockedItemsContent.get(); }

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
