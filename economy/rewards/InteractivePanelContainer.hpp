#pragma once
#include <optional>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/time/WallClock.hpp"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Game {

class DataMaster;
class DateMaster;
class GameItemProperty;

// The property panel, opened from a property's mark on the city map. It shows
// the property's name, picture, description, price, income and period, buys
// it, and once it is owned counts down to the next payout on the server's
// clock, pays one period's income when the period has passed and offers a
// teleport to the building. Offline, buying and collecting close the panel.
//
// A period starts when the server time of the purchase or of the last
// collection is stored. The income of a collection is paid only once that new
// start is stored, so a failed time request never pays a period twice; while
// the request runs the collect button stays hidden. An owned property whose
// purchase time never got stored has it fetched as soon as the server time is
// known.
class InteractivePanelContainer : public engine::Behaviour {
    ENGINE_TYPE(InteractivePanelContainer)

    // Real seconds a time request is waited for before it counts as failed.
    static constexpr float CollectTimeout = 30.0f;

    engine::Ref<engine::Text> Income, Price, Period, Description, NameProperty, Remaining;
    engine::Ref<engine::GameObject> CurrentProperty;  // the map mark of the property shown
    engine::Ref<engine::GameObject> PricePanel;
    engine::Ref<engine::GameObject> CheckedButton;  // collect
    engine::Ref<engine::Button> TeleportButton;
    engine::Ref<engine::Animator> InteractivePanelAnimator;
    engine::Ref<engine::GameObject> WaitingPanel;
    engine::Ref<engine::Image> ImageOfProperty;
    engine::Ref<engine::Image> PriceIcon;
    engine::Ref<engine::GameObject> DontHaveMoneyPanel;
    bool _collectStatus = false;
    engine::Ref<GameItemProperty> lastProperty;
    static bool TeleportState;

    void SetValues(GameItemProperty& item, engine::GameObject& mark);
    void Buy();
    void SetMoney();
    void Teleport();
    void CheckedTimeStatus();
    void SetDefaultValue();
    void CheckSetTrigger();
    // Offline with a property shown: the mark's no-connection notice and the
    // panel closed. True when that happened.
    bool CheckInternet();
    // A collection waits for its new period start to be stored.
    bool CollectPending() const { return pendingCollect_.has_value(); }

    void onWake() override;
    void onUpdate() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    struct PendingCollect {
        std::string name;
        std::optional<engine::DateTime> before;  // the recorded start when the collection began
        int income = 0;
        bool gems = false;
        float waited = 0.0f;
    };
    void FinishPendingCollect();
    void FetchMissingPurchaseTime(const std::string& name);
    bool TeleportAllowed() const;

    std::optional<PendingCollect> pendingCollect_;
    std::string purchaseTimeRequested_;     // the property whose missing start was asked for
    float purchaseTimeRequestedAt_ = 0.0f;  // real time of that request
};

}  // namespace Game
