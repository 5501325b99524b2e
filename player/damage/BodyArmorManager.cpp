/*
 * Keeps the armour bar, its slider and the shop stock of plates and health kits in step. The bar
 * is loaded from the profile on enable, given its maximum on start and stored again on disable.
 * Damage arrives through Change, and each refill goes through TakePlate, which spends a plate
 * before it fills the bar. Stock is read afresh from the shop for each decision, so no count is
 * cached here.
 */
#include "player/damage/BodyArmorManager.hpp"

#include <cmath>
#include <string>

#include "economy/GameItem.hpp"
#include "economy/ShopManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerEquipmentItemDisplay.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "world/pickups/PickUpManager.hpp"

namespace Game {
namespace {

// A missing item reads as an empty stock, so callers refuse to spend in both cases.
int stockOf(GameItem* item, const char* what) {
    if (!item) {
        engine::log::warning(std::string("BodyArmorManager: the pickup manager has no ") + what +
                             " item; the stock reads 0");
        return 0;
    }
    return Shop::ShopManager::GetBIValue(item->ID, item->ShopVariables.gemPrice);
}

// Takes one unit of the item's stock, stores it and announces the new count.
void spendOne(GameItem& item, int stock) {
    // The caller passes the count it has just read and has checked to be above 0: with 3 in stock,
    // 2 is stored and announced.
    Shop::ShopManager::SetBIValue(item.ID, stock - 1, item.ShopVariables.gemPrice);
    PlayerEquipmentItemDisplay::CallEvent(&item, stock - 1);
}

}  // namespace

engine::Ref<BodyArmorManager> BodyArmorManager::instance;

BodyArmorManager::BodyArmorManager() {
    BodyArmor.Name = StoredKey;
    // Holds only until onStart takes over the player's maximum health; it stays when there is no
    // player.
    BodyArmor.Max = 100.0f;
    BodyArmor.RegenPerSecond = 0.0f;
}

BodyArmorManager* BodyArmorManager::Instance() {
    if (BodyArmorManager* live = instance.get()) return live;
    BodyArmorManager* found = engine::Engine::current().world().findFirst<BodyArmorManager>();
    // An unsuccessful search stores an empty reference, so the next call searches again.
    instance = engine::Ref<BodyArmorManager>(found);
    return found;
}

int BodyArmorManager::PlatesInStock() {
    return stockOf(PickUpManager::Instance().BodyArmorGameItem.get(), "body-armour");
}

int BodyArmorManager::KitsInStock() { return stockOf(PickUpManager::Instance().HealthKitGameItem.get(), "health-kit"); }

void BodyArmorManager::onWake() { instance = engine::Ref<BodyArmorManager>(this); }

void BodyArmorManager::onEnable() {
    const float stored = BaseProfile::ResolveValue<float>(StoredKey, 0.0f);
    // The finite test is needed beside the sign test, because NaN compares false with 0 and would
    // pass. No upper limit is applied here, as the maximum is set later, in onStart.
    if (!std::isfinite(stored) || stored < 0.0f) {
        engine::log::warning(
            "BodyArmorManager: the stored armour " + std::to_string(stored) + " is unusable; 0 is used", this);
        BodyArmor.Current = 0.0f;
    } else {
        BodyArmor.Current = stored;
    }
}

void BodyArmorManager::onDisable() { BaseProfile::StoreValue(BodyArmor.Current, StoredKey); }

void BodyArmorManager::onStart() {
    const Player* player = PlayerInteractionsManager::CurrentPlayer();
    BodyArmor.Setup(BodyArmor.Current, player ? player->Health.Max : BodyArmor.Max);
    SetSliderShown(BodyArmor.Current > 0.0f);
}

bool BodyArmorManager::SliderShown() const {
    // The display's real state wins over the flag, since its object can be switched from
    // elsewhere.
    if (const CharacterStatDisplay* slider = BodyArmor.StatDisplay.get()) return slider->gameObject().activeSelf();
    return sliderShown;
}

void BodyArmorManager::SetSliderShown(bool value) {
    sliderShown = value;
    if (CharacterStatDisplay* slider = BodyArmor.StatDisplay.get()) slider->gameObject().setActive(value);
}

void BodyArmorManager::TakePlate() {
    GameItem* plate = PickUpManager::Instance().BodyArmorGameItem.get();
    const int stock = stockOf(plate, "body-armour");
    // With no plate to spend the bar keeps its value.
    if (!plate || stock <= 0) return;
    spendOne(*plate, stock);
    BodyArmor.Set(BodyArmor.Max);
}

void BodyArmorManager::EnableSlider(bool value) {
    // Asking for the present state must end here, or repeated calls to show the slider would spend
    // a plate each.
    if (SliderShown() == value) return;
    SetSliderShown(value);
    if (value) TakePlate();
}

void BodyArmorManager::Change(float amount) {
    BodyArmor.Change(amount);
    // Damage beyond the bar is not carried over to the new plate: a bar at 20 hit for 50 stops at
    // 0, and with 2 plates in stock it is full again with 1 left.
    if (BodyArmor.Current > 0.0f) return;
    if (PlatesInStock() > 0) TakePlate();
    else EnableSlider(false);
}

void BodyArmorManager::ResurrectBodyArmor() {
    if (BodyArmor.Current >= BodyArmor.Max || PlatesInStock() <= 0) return;
    // A hidden slider is shown by the same step, so the refilled bar is seen
    // and the next armour pickup does not spend a second plate.
    if (!SliderShown()) EnableSlider(true);
    else TakePlate();
}

void BodyArmorManager::ResurrectHealth() {
    Player* player = PlayerInteractionsManager::CurrentPlayer();
    // A player at full health costs no kit, and without a player nothing is spent.
    if (!player || player->Health.Current >= player->Health.Max) return;
    GameItem* kit = PickUpManager::Instance().HealthKitGameItem.get();
    const int stock = stockOf(kit, "health-kit");
    if (!kit || stock <= 0) return;
    spendOne(*kit, stock);
    player->AddHealth(player->Health.Max);
}

}  // namespace Game
