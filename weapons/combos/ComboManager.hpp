#pragma once
#include <string>
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/event/Event.hpp"
#include "engine/scene/Behaviour.hpp"
#include "player/damage/WeaponNameList.hpp"

namespace engine {
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace Game {

class HitEntity;
class Player;
class WeaponController;

// The scene's counter of the player's kill combos: the overall combo (every
// kill within the window of the one before) and the weapon combo (kills in a
// row with the same weapon or ability). After each kill it raises
// OverallComboEvent and, with the player on foot, WeaponComboEvent; the HUD
// meter runs down until the window closes.
class ComboManager : public engine::Behaviour {
    ENGINE_TYPE(ComboManager)

    // One combo: the weapon of its kills, their count and the last victim.
    struct ComboInfo {
        WeaponNameList WeaponNameInList = WeaponNameList::None;
        int ComboMultiplier = 0;
        engine::Ref<HitEntity> LastVictim;
    };
    using ComboDelegate = engine::Event<const ComboInfo&>;

    // The combo buff started with a combo's data (defined with the buffs).
    class BaseComboEffect;

    bool DebugLog = false;
    // Seconds allowed between two kills of one combo.
    float MaxTimeBetweenKills = 3.0f;
    // Derive the window from the quality level's pedestrian count at start.
    bool AutoCalculateMaxTime = true;
    float AutoCalculateMult = 1.0f;
    engine::Ref<engine::Transform> ComboPanel;
    engine::Ref<engine::Text> ComboMeterText;
    engine::Ref<engine::Slider> ComboMeterSlider;
    // Least seconds between two meter texts.
    float ComboMeterUpdateCooldown = 0.01f;
    ComboDelegate OverallComboEvent;
    ComboDelegate WeaponComboEvent;
    engine::Ref<Game::Player> player;
    engine::Ref<WeaponController> weaponController;
    WeaponNameList previousWeapon = WeaponNameList::None;
    float maxTimeBetweenKills = 3.0f;
    float previousKillTime = 0.0f;
    float previousComboMeterUpdateTime = 0.0f;
    ComboInfo weaponComboInfo;
    ComboInfo overallComboInfo;

    ComboManager() = default;
    ComboManager(const ComboManager&) = default;

    // The remembered manager; when none is, the first one in the scene (nullptr when none).
    static ComboManager* Instance();

    const ComboInfo& WeaponComboInfo() const { return weaponComboInfo; }
    const ComboInfo& OverallComboInfo() const { return overallComboInfo; }

    // A kill by the player (the registry's player-kill event). Killed
    // vehicles do not count.
    void ComboCount(HitEntity* enemy);
    void OnPlayerDie(float deathTime);
    // Hides the meter and empties both combos.
    void ResetAllCombos();
    void ResetWeaponCombo();
    void ResetOverallCombo();
    // Shows "X<comboMult> COMBO with <weaponName>" (at most once per
    // ComboMeterUpdateCooldown), or hides the meter with turnOff. Nothing
    // unless panel, text and slider are all set.
    void UpdateComboMeter(int comboMult, std::string_view weaponName, bool turnOff);
    // Seconds until the window closes, never below 0.
    float TimeLeft() const;
    // Seconds since the last kill.
    float KillingDellay() const;

    void onWake() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    bool MeterIsSet() const;
    void SetMeterShown(bool shown);

    static engine::Ref<ComboManager> instance;
    // The text of the meter, rebuilt in place.
    std::string meterText_;
};

}  // namespace Game
