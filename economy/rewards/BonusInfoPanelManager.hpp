#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace Game {

// The reward rows of the quest screens: ShowInfo clears them.
class BonusInfoPanelManager : public engine::Behaviour {
    ENGINE_TYPE(BonusInfoPanelManager)

    engine::Ref<engine::GameObject> InfoPrimitivePrefab;
    engine::Ref<engine::GameObject> GetBonusButton;
    engine::Ref<engine::GameObject> ContentContainer;

    // The manager of the scene, searched for when none is set; nullptr when there is none.
    static BonusInfoPanelManager* Instance();

    // Destroys every row under ContentContainer; the arguments are not read.
    void ShowInfo(const std::map<std::string, std::shared_ptr<engine::Sprite>>& rewards, bool isAvailable);

    void remapReferences(const engine::CloneMap& map) override;

private:
    static inline SceneInstance<BonusInfoPanelManager> instance{"BonusInfoPanelManager"};
};

}  // namespace Game
