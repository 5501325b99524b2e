/*
 * Counts the player's kills into two chains, one over all weapons and one for the same weapon in a
 * row, and raises an event for each. Kills arrive through ComboCount, which stamps the time;
 * onUpdate compares that stamp with the allowed gap and drops both chains when it has passed, as
 * the player's death does. Both chains share previousKillTime and previousWeapon, so resetting one
 * also affects the other. The meter is filled through UpdateComboMeter and hidden on a reset.
 */
#include "weapons/combos/ComboManager.hpp"

#include <algorithm>
#include <string>

#include "city/EntityManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerDieManager.hpp"
#include "player/damage/HitEntity.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "vehicles/VehicleStatus.hpp"
#include "weapons/Weapon.hpp"
#include "weapons/holder/WeaponController.hpp"
#include "world/quality/QualityManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::ComboManager, "Game.ComboManager", engine::Behaviour) {}

engine::Ref<ComboManager> ComboManager::instance;

namespace {

float now() { return engine::Engine::current().time().now(); }

std::string WeaponName(WeaponNameList weapon) { return std::string(GlobalComponent::EnumName(weapon)); }

}  // namespace

// Searches the world when the kept reference yields nothing, and remembers the result. Callers
// must expect null when the world holds no manager.
ComboManager* ComboManager::Instance() {
    if (ComboManager* live = instance.get()) return live;
    ComboManager* found = engine::Engine::current().world().findFirst<ComboManager>();
    instance = engine::Ref<ComboManager>(found);
    return found;
}

void ComboManager::onWake() {
    // The first manager to wake stays the instance; a later one does not replace it.
    if (!instance) instance = engine::Ref<ComboManager>(this);
}

void ComboManager::onStart() {
    if (DebugLog) engine::log::info("Combo manager started", this);
    EntityManager::Instance().PlayerKillEvent.add(*this, &ComboManager::ComboCount);
    if (PlayerDieManager* deaths = PlayerDieManager::Instance())
        deaths->PlayerDiedEvent.add(*this, &ComboManager::OnPlayerDie);
    player = engine::Ref<Game::Player>(PlayerInteractionsManager::CurrentPlayer());
    if (Game::Player* p = player.get())
        weaponController = engine::Ref<WeaponController>(p->gameObject().get<WeaponController>());
    if (AutoCalculateMaxTime) {
        const int pedestrians = QualityManager::CountPedestrians();
        // The more pedestrians, the shorter the gap allowed between kills: 30 of them with a
        // multiplier of 1 give 90 / 30 = 3 s. A count of 0 is taken as 1, which avoids a division
        // by zero and gives 90 s.
        maxTimeBetweenKills = 90.0f / static_cast<float>(pedestrians > 0 ? pedestrians : 1) * AutoCalculateMult;
        MaxTimeBetweenKills = maxTimeBetweenKills;
    } else {
        maxTimeBetweenKills = MaxTimeBetweenKills;
    }
    if (MeterIsSet()) SetMeterShown(false);
    else engine::log::info("Some components of ComboManager was NOT be seted. It's may cause some problems.", this);
}

void ComboManager::onDestroy() {
    EntityManager::Instance().PlayerKillEvent.remove(*this, &ComboManager::ComboCount);
    // Only the registered manager clears the instance, so destroying a second one leaves the first
    // in place.
    if (instance.get() == this) instance = engine::Ref<ComboManager>();
}

void ComboManager::ComboCount(HitEntity* enemy) {
    // Destroyed vehicles do not count towards a combo.
    if (!enemy || dynamic_cast<VehicleStatus*>(enemy)) return;
    WeaponNameList weapon = WeaponNameList::None;
    // A kill counts when it follows the last one in time, or when no weapon is recorded, as after
    // a reset; the second case lets a new chain begin however long ago the last kill was.
    if (now() - previousKillTime <= maxTimeBetweenKills || previousWeapon == WeaponNameList::None) {
        // An ability that made the kill takes precedence over the weapon in hand.
        weapon = enemy->KilledByAbillity;
        if (weapon == WeaponNameList::None) {
            // The holder of the body that was current at start, or of today's body.
            if (!weaponController)
                if (Game::Player* p = PlayerInteractionsManager::CurrentPlayer())
                    weaponController = engine::Ref<WeaponController>(p->gameObject().get<WeaponController>());
            const WeaponController* holder = weaponController.get();
            const Weapon* inHand = holder ? holder->CurrentWeapon() : nullptr;
            weapon = inHand ? inHand->WeaponNameInList : WeaponNameList::None;
        }
        overallComboInfo.LastVictim = engine::Ref<HitEntity>(enemy);
        overallComboInfo.WeaponNameInList = weapon;
        overallComboInfo.ComboMultiplier += 1;
        // Kills with A, A and B bring the overall count to 1, 2, 3 and this one to 1, 2, 1. It
        // needs the previous kill's weapon, so previousWeapon may be updated only afterwards.
        weaponComboInfo.ComboMultiplier = weapon == previousWeapon ? weaponComboInfo.ComboMultiplier + 1 : 1;
        weaponComboInfo.WeaponNameInList = weapon;
        weaponComboInfo.LastVictim = engine::Ref<HitEntity>(enemy);
    }
    previousKillTime = now();
    previousWeapon = weapon;
    OverallComboEvent.raise(overallComboInfo);
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    // In a vehicle the weapon count still advances, but its listeners are not told.
    if (!(interactions && interactions->inVehicle)) WeaponComboEvent.raise(weaponComboInfo);
    if (DebugLog) {
        const std::string victim(enemy->gameObject().name());
        engine::log::info(victim + " killed. X" + std::to_string(overallComboInfo.ComboMultiplier) +
                              " overallCOMBO by " + WeaponName(overallComboInfo.WeaponNameInList),
                          this);
        engine::log::info(victim + " killed. X" + std::to_string(weaponComboInfo.ComboMultiplier) + " weaponCOMBO by " +
                              WeaponName(weaponComboInfo.WeaponNameInList),
                          this);
    }
}

void ComboManager::OnPlayerDie(float deathTime) {
    (void)deathTime;
    // Death ends both chains at once, whatever time is left.
    ResetAllCombos();
}

void ComboManager::onUpdate() {
    const float t = now();
    // Holds on every frame after the gap has passed, not just once, so the reset must stay cheap
    // and harmless to repeat.
    if (t - previousKillTime > maxTimeBetweenKills) ResetAllCombos();
    const float left = TimeLeft();
    if (left <= 0.001f && previousKillTime != 0.0f) {
        UpdateComboMeter(0, {}, true);
        // Zero marks the lapse as handled, so this branch does not run again until another kill
        // sets the time.
        previousKillTime = 0.0f;
    }
    if (engine::Slider* slider = ComboMeterSlider.get(); slider && slider->gameObject().activeInHierarchy())
        slider->setValue(maxTimeBetweenKills > 0.0f ? left / maxTimeBetweenKills : 0.0f);
}

void ComboManager::ResetAllCombos() {
    UpdateComboMeter(0, {}, true);
    ResetWeaponCombo();
    ResetOverallCombo();
}

void ComboManager::ResetWeaponCombo() {
    weaponComboInfo.WeaponNameInList = WeaponNameList::None;
    weaponComboInfo.ComboMultiplier = 0;
    // With no weapon recorded, the next kill is counted whatever its timing. LastVictim is left as
    // it was.
    previousWeapon = WeaponNameList::None;
}

void ComboManager::ResetOverallCombo() {
    overallComboInfo.WeaponNameInList = WeaponNameList::None;
    overallComboInfo.ComboMultiplier = 0;
    // Shared with the weapon chain, so after this reset the next kill with a listed weapon starts
    // that chain at 1 as well.
    previousWeapon = WeaponNameList::None;
}

bool ComboManager::MeterIsSet() const { return ComboPanel && ComboMeterText && ComboMeterSlider; }

// Uses all three parts unchecked; callers must have seen MeterIsSet return true.
void ComboManager::SetMeterShown(bool shown) {
    ComboPanel->gameObject().setActive(shown);
    ComboMeterText->gameObject().setActive(shown);
    ComboMeterSlider->gameObject().setActive(shown);
}

void ComboManager::UpdateComboMeter(int comboMult, std::string_view weaponName, bool turnOff) {
    if (!MeterIsSet()) return;
    const float t = now();
    // Hiding ignores the cooldown, the count and the name.
    if (turnOff) {
        SetMeterShown(false);
        // Resets repeat frame after frame, so text that is already empty is not set again.
        if (!ComboMeterText->text.empty()) ComboMeterText->setText({});
    } else if (t - previousComboMeterUpdateTime >= ComboMeterUpdateCooldown) {
        SetMeterShown(true);
        meterText_.assign("X");
        meterText_ += std::to_string(comboMult);
        meterText_ += " COMBO with ";
        meterText_ += weaponName;
        ComboMeterText->setText(meterText_);
    }
    previousComboMeterUpdateTime = t;
}

// Never negative: once the gap has passed it stays at 0.
float ComboManager::TimeLeft() const { return std::max(previousKillTime + maxTimeBetweenKills - now(), 0.0f); }

// Once onUpdate has zeroed previousKillTime this returns the whole game time, not the time since
// the last real kill.
float ComboManager::KillingDellay() const { return now() - previousKillTime; }

void ComboManager::remapReferences(const engine::CloneMap& map) {
    ComboPanel = map.map(ComboPanel);
    ComboMeterText = map.map(ComboMeterText);
    ComboMeterSlider = map.map(ComboMeterSlider);
    player = map.map(player);
    weaponController = map.map(weaponController);
    // The victims kept in both combo records are references too and must follow the clone like the
    // others.
    overallComboInfo.LastVictim = map.map(overallComboInfo.LastVictim);
    weaponComboInfo.LastVictim = map.map(weaponComboInfo.LastVictim);
}

}  // namespace Game
