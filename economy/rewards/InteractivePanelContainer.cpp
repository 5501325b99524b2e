/*
 * Fills the panel for one property in SetValues, then refreshes the countdown each frame through
 * CheckedTimeStatus while the Remaining text is visible. lastProperty is the item to buy or
 * collect from; CurrentProperty is its map mark, used for teleporting and the offline notice, and
 * is dropped when the panel closes while lastProperty stays. SetMoney only begins a collection: it
 * notes the old period start in pendingCollect_ and requests a new one. FinishPendingCollect pays
 * once the stored start has changed.
 */
#include "economy/rewards/InteractivePanelContainer.hpp"

#include <string>

#include "city/FactionsManager.hpp"
#include "city/PlayerRelations.hpp"
#include "economy/PlayerInfoManager.hpp"
#include "economy/ShopManager.hpp"
#include "economy/items/GameItemProperty.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Preferences.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/net/CheckInternet.hpp"
#include "foundation/time/DataMaster.hpp"
#include "foundation/time/DateMaster.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"

ENGINE_REGISTER_TYPE(Game::InteractivePanelContainer, "Game.InteractivePanelContainer", engine::Behaviour) {
    t.method("Buy", &Game::InteractivePanelContainer::Buy);
    t.method("SetMoney", &Game::InteractivePanelContainer::SetMoney);
    t.method("Teleport", &Game::InteractivePanelContainer::Teleport);
}

namespace Game {

bool InteractivePanelContainer::TeleportState = false;

namespace {

void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

bool offline() { return CheckInternet::CheckInternetConnection(); }

// Two missing times count as equal, and a missing one differs from any real one, so a first stored
// time is also seen as a change.
bool sameTime(const std::optional<engine::DateTime>& a, const std::optional<engine::DateTime>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || a->ticks == b->ticks;
}

}  // namespace

void InteractivePanelContainer::onWake() {
    // Asks for the time early, since CheckedTimeStatus shows only the waiting panel until
    // DateTimeNow is set.
    if (DateMaster* clock = DateMaster::Instance()) clock->GetTimeNow();
}

void InteractivePanelContainer::SetValues(GameItemProperty& item, engine::GameObject& mark) {
    show(PricePanel, false);
    if (TeleportButton) TeleportButton->gameObject().setActive(false);
    show(CheckedButton, false);
    const bool owned = Shop::ShopManager::BoughtAlredy(item);
    if (Income) Income->text = std::to_string(item.Income);
    if (Price) Price->text = std::to_string(item.ShopVariables.price);
    if (Period) Period->text = item.Period;
    if (Description) Description->text = item.ShopVariables.Description;
    if (NameProperty) NameProperty->text = item.ShopVariables.Name;
    if (ImageOfProperty) ImageOfProperty->sprite = item.ShopVariables.ItemIcon;
    CurrentProperty = &mark;
    if (Remaining) Remaining->text.clear();
    // Clears the mark left by a collection on the property shown before. pendingCollect_ is kept,
    // so a collection still running there can finish and pay.
    _collectStatus = false;
    show(PricePanel, !owned);
    if (TeleportButton) TeleportButton->gameObject().setActive(owned);
    show(CheckedButton, owned);
    lastProperty = &item;
    purchaseTimeRequested_.clear();  // a reopened panel may ask again for a missing start
    CheckedTimeStatus();
}

void InteractivePanelContainer::onUpdate() {
    // Runs whether or not the countdown is visible, so hiding that text does not hold up a
    // payment. The wait is counted in unscaled time, so a change of time scale does not stretch
    // it.
    if (pendingCollect_) {
        pendingCollect_->waited += engine::Engine::current().time().unscaledDelta();
        FinishPendingCollect();
    }
    if (Remaining && Remaining->gameObject().activeInHierarchy()) CheckedTimeStatus();
}

void InteractivePanelContainer::CheckedTimeStatus() {
    GameItemProperty* item = lastProperty.get();
    if (!item) return;
    DateMaster* clock = DateMaster::Instance();
    if (!clock || !clock->DateTimeNow) {
        show(WaitingPanel, true);
        return;
    }
    show(WaitingPanel, false);
    const std::optional<TimeSpan> balance = clock->GetBalance(item->ShopVariables.Name, item->Period);
    if (!balance) {
        // No balance on an owned property is taken as a missing period start, so one is requested.
        // For a property not yet bought there is nothing to count down.
        if (Shop::ShopManager::BoughtAlredy(*item)) FetchMissingPurchaseTime(item->ShopVariables.Name);
        return;
    }
    // For example, 3725 whole seconds give 1 hour, 2 minutes and 5 seconds, shown as "1:2:5"
    // without padding.
    const std::int64_t totalSeconds = balance->count() / engine::DateTime::kTicksPerSecond;
    const std::int64_t hours = (totalSeconds / 3600) % 24;
    const std::int64_t minutes = (totalSeconds / 60) % 60;
    const std::int64_t seconds = totalSeconds % 60;
    if (Remaining)
        Remaining->text = std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::to_string(seconds);
    // Compares ticks, not seconds: with half a second left the text reads "0:0:0" but the collect
    // button is still hidden. _collectStatus keeps the button hidden after a collection until a
    // nonzero balance shows that the new period is running.
    if (balance->count() == 0) {
        show(CheckedButton, !_collectStatus && !CollectPending());
    } else {
        show(CheckedButton, false);
        _collectStatus = false;
    }
    if (TeleportButton) TeleportButton->setInteractable(TeleportAllowed());
}

void InteractivePanelContainer::FetchMissingPurchaseTime(const std::string& name) {
    const float now = engine::Engine::current().time().unscaledNow();
    // CheckedTimeStatus can run every frame, so the same property is asked for at most once per
    // CollectTimeout. A request at 100 s blocks repeats until 130 s, while another name goes
    // through at once.
    if (purchaseTimeRequested_ == name && now - purchaseTimeRequestedAt_ < CollectTimeout) return;
    DataMaster* store = DataMaster::Instance();
    if (!store) return;
    purchaseTimeRequested_ = name;
    purchaseTimeRequestedAt_ = now;
    store->SavePurchaseTime(name);
}

// Refuses in a vehicle or with any wanted star. Without a PlayerInteractionsManager the answer is
// no; without a FactionsManager the police check is skipped.
bool InteractivePanelContainer::TeleportAllowed() const {
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (!interactions || interactions->inVehicle) return false;
    if (FactionsManager* factions = FactionsManager::Find())
        if (WantedStars(factions->GetPlayerRelationsValue(Faction::Police)) > 0) return false;
    return true;
}

bool InteractivePanelContainer::CheckInternet() {
    if (!CurrentProperty || !offline()) return false;
    // The notice is fetched before SetDefaultValue, which clears CurrentProperty.
    if (Game::CheckInternet* notice = CurrentProperty->get<Game::CheckInternet>()) notice->ConnectInternet();
    SetDefaultValue();
    return true;
}

void InteractivePanelContainer::SetDefaultValue() {
    if (InteractivePanelAnimator) {
        InteractivePanelAnimator->setBool("ClosePanelState", true);
        InteractivePanelAnimator->setBool("OpenPanelState", false);
    }
    CurrentProperty = nullptr;
}

void InteractivePanelContainer::CheckSetTrigger() {
    if (!gameObject().activeInHierarchy() || !CurrentProperty) return;
    if (InteractivePanelAnimator) InteractivePanelAnimator->setBool("OpenPanelState", false);
    CurrentProperty = nullptr;
}

void InteractivePanelContainer::Buy() {
    GameItemProperty* item = lastProperty.get();
    if (!item || CheckInternet()) return;
    if (!Shop::ShopManager::EnoughMoneyToBuyItem(*item)) {
        show(DontHaveMoneyPanel, true);
        return;
    }
    Shop::ShopManager* shop = Shop::ShopManager::Instance();
    if (!shop) return;
    shop->Buy(item, 0);
    // The purchase is confirmed by asking for ownership again, so a purchase that did not go
    // through leaves the price showing and starts no period.
    if (!Shop::ShopManager::BoughtAlredy(*item)) return;
    if (DataMaster* store = DataMaster::Instance()) {
        // Noting the request here keeps CheckedTimeStatus from sending a second one while this one
        // is running.
        purchaseTimeRequested_ = item->ShopVariables.Name;
        purchaseTimeRequestedAt_ = engine::Engine::current().time().unscaledNow();
        store->SavePurchaseTime(item->ShopVariables.Name);
    }
    show(PricePanel, false);
    if (TeleportButton) TeleportButton->gameObject().setActive(true);
}

void InteractivePanelContainer::SetMoney() {
    GameItemProperty* item = lastProperty.get();
    if (!item || CollectPending() || CheckInternet()) return;
    DateMaster* clock = DateMaster::Instance();
    const std::optional<TimeSpan> balance =
        clock ? clock->GetBalance(item->ShopVariables.Name, item->Period) : std::nullopt;
    // Only a finished period pays, whatever shows the button.
    if (!balance || balance->count() != 0) return;
    DataMaster* store = DataMaster::Instance();
    if (!store) return;
    _collectStatus = true;
    show(CheckedButton, false);
    // The old start must be read before SavePurchaseTime is called; otherwise a time stored at
    // once would be compared with itself and the collection would time out unpaid. Name, income
    // and currency are copied, so opening another property meanwhile does not change what is paid.
    pendingCollect_ = PendingCollect{item->ShopVariables.Name, DataMaster::LoadRecordedTime(item->ShopVariables.Name),
                                     item->Income, item->ShopVariables.gemPrice, 0.0f};
    store->SavePurchaseTime(item->ShopVariables.Name);
    // Checks straight away in case the new time is already stored; otherwise onUpdate repeats the
    // check every frame.
    FinishPendingCollect();
}

void InteractivePanelContainer::FinishPendingCollect() {
    if (!pendingCollect_) return;
    const std::optional<engine::DateTime> now = DataMaster::LoadRecordedTime(pendingCollect_->name);
    if (sameTime(now, pendingCollect_->before)) {
        if (pendingCollect_->waited >= CollectTimeout) {
            // The request failed: nothing is paid and the collection can be tried again.
            pendingCollect_.reset();
            _collectStatus = false;
        }
        return;
    }
    // The new period has started: pay the one that ended.
    const PendingCollect done = *pendingCollect_;
    pendingCollect_.reset();
    engine::Preferences::Batch together(engine::Engine::current().prefs());
    if (PlayerInfoManager* counters = PlayerInfoManager::Instance()) {
        counters->ChangeInfoValue(done.gems ? PlayerInfoType::Gems : PlayerInfoType::Money, done.income, false);
        counters->SaveAllInfoValues();
    }
}

void InteractivePanelContainer::Teleport() {
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (!interactions || !CurrentProperty) return;
    interactions->TeleportPlayerToPosition(CurrentProperty->transform().position());
    TeleportState = true;
}

// Each Ref member needs a line here, or a cloned panel would keep pointing at the original's
// object. pendingCollect_ holds plain values and needs none.
void InteractivePanelContainer::remapReferences(const engine::CloneMap& map) {
    Income = map.map(Income);
    Price = map.map(Price);
    Period = map.map(Period);
    Description = map.map(Description);
    NameProperty = map.map(NameProperty);
    Remaining = map.map(Remaining);
    CurrentProperty = map.map(CurrentProperty);
    PricePanel = map.map(PricePanel);
    CheckedButton = map.map(CheckedButton);
    TeleportButton = map.map(TeleportButton);
    InteractivePanelAnimator = map.map(InteractivePanelAnimator);
    WaitingPanel = map.map(WaitingPanel);
    ImageOfProperty = map.map(ImageOfProperty);
    PriceIcon = map.map(PriceIcon);
    DontHaveMoneyPanel = map.map(DontHaveMoneyPanel);
    lastProperty = map.map(lastProperty);
}

}  // namespace Game
