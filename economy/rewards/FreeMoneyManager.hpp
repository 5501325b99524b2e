#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/update/SlowUpdateProc.hpp"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Game {

class CoinMoving;

namespace GlobalComponent {

// The free-money button of the interface and its offer panel: the button
// opens the panel, whose offers pay 2000 money or 25 gems a rewarded video.
// A slow update ticks once a second.
class FreeMoneyManager : public engine::Behaviour {
    ENGINE_TYPE(FreeMoneyManager)

    bool ByGems = false;
    engine::Ref<engine::GameObject> MoneyButton;
    engine::Ref<engine::GameObject> popupVideo;
    std::vector<engine::Ref<CoinMoving>> coinMoving;
    std::unique_ptr<SlowUpdateProc> slowUpdateProc;

    void ClickAddMoney();
    void ClickAddGem();
    virtual void ButtonClick();
    virtual void SlowUpdate();

    void onStart() override;
    void onPhysicsStep() override;
    void remapReferences(const engine::CloneMap& map) override;

protected:
    virtual void Create();
};

// The variant that, after its button is clicked, hides it (HideOnDeactivate)
// or makes it non-interactive until the next one-second tick.
class FreeMoneyManagerImproved : public FreeMoneyManager {
    ENGINE_TYPE(FreeMoneyManagerImproved)

    bool HideOnDeactivate = false;
    engine::Ref<engine::Button> button;

    void ButtonClick() override;
    void SlowUpdate() override;
    void remapReferences(const engine::CloneMap& map) override;

protected:
    void Create() override;
};

}  // namespace GlobalComponent
}  // namespace Game
