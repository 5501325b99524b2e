#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/event/Event.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/scene/Behaviour.hpp"
#include "player/damage/DamageType.hpp"

namespace engine {
class GameObject;
class Image;
class PanelAnimator;
class Text;
class Transform;
}  // namespace engine

namespace Game {

class MenuPanelManager;
class Player;

// The scene's sequencer of the hero's death and resurrection: the screen
// fades to black, the surroundings are cleared, the hero is resurrected at a
// hospital, a police station or a port depending on how he died, the death
// message is typed out, an interstitial may show, a fee may be taken, and
// the death is reported to quests and achievements.
//
// Alive -> dead (the body's OnDieAction) -> sequence running
// (deadEventTriggered) -> resurrected while the screen is black -> sequence
// ends (flag cleared) -> death reported 2 s later. A second death while the
// sequence runs starts nothing new.
class PlayerDieManager : public engine::Behaviour {
    ENGINE_TYPE(PlayerDieManager)

    using PlayerDied = engine::Event<float>;
    using PlayerResurrect = engine::Event<float>;

    // Seconds between the end of the sequence and the death report.
    static constexpr float DeadEventDelay = 2.0f;
    // Metres around the hero cleared of enemies.
    static constexpr float ClearAroundRadius = 160.0f;

    // The interface parts of the sequence.
    struct UILinks {
        engine::Ref<Game::MenuPanelManager> MenuManager;
        engine::Ref<engine::PanelAnimator> DeadPanel;
        engine::Ref<engine::Image> BlackScreen;
        engine::Ref<engine::Text> DeadMessageText;
    };

    // A corpse ragdoll for deaths by one damage type.
    struct RagdolChanger {
        DamageType LastHitDamageType = DamageType::Instant;
        engine::Ref<engine::GameObject> ChangedRagdoll;
    };

    // Where and at what price this death is resurrected.
    struct RessurectInfo {
        engine::Ref<engine::Transform> RessurectTransform;
        int RessurectCost = 0;
        bool WeaponLost = false;
    };

    // --- scene data and state, in declared order ----------------------------------
    UILinks Links;
    // Opacity the black screen fades to.
    float BlackScreenLevel = 1.0f;
    // Opacity added per frame while fading in.
    float FadeSpeed = 0.1f;
    // The death message key; replaced by its translation at each death.
    std::string DeadMessage;
    // Real-time seconds per typed character.
    float TextTypingDelay = 0.2f;
    // Real-time seconds the full message stays.
    float WaitingTime = 1.0f;
    // Deaths by water or police mark the weapon as lost.
    bool LostWeaponAfterDead = true;
    int HospitalRessurectCost = 500;
    engine::Ref<engine::GameObject> HospitalRessurectPoint;
    int PoliceRessurectCost = 1000;
    engine::Ref<engine::GameObject> PoliceRessurectPoint;
    // Resurrection points after drowning.
    std::vector<engine::Ref<engine::GameObject>> Ports;
    // Set by the vehicle side when the player died in a vehicle.
    bool dieInCar = false;
    std::vector<RagdolChanger> RagdolChangers;
    // Raised at death and at resurrection with the game time.
    PlayerDied PlayerDiedEvent;
    PlayerResurrect PlayerResurrectEvent;
    // A death sequence is running.
    bool deadEventTriggered = false;
    RessurectInfo currentRessurectInfo;

    PlayerDieManager() = default;
    PlayerDieManager(const PlayerDieManager&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // The cached manager; the first one in the scene is found and cached on
    // first use (nullptr when there is none). Waking sets it.
    static PlayerDieManager* Instance();
    // The player manager's current body; nullptr without one.
    static Game::Player* player();

    void onWake() override;

    // Once per death: the panel reset, PlayerDiedEvent, the vehicle buttons
    // hidden, police and its friends back to neutral, and the death routine.
    void OnPlayerDie();
    // The black screen fully transparent black, the message text empty.
    void ResetPanel();
    // The ragdoll template of the first entry for that damage type; nullptr when none.
    engine::GameObject* GetSpecificRagdoll(DamageType lastDamageType) const;
    // The place, price and weapon loss of this death: drowned -> the nearest
    // port at the hospital's price; killed by the police -> the police point
    // and price; otherwise the hospital.
    void ChangeRessurectInfo();
    // The body resurrected and put at the chosen point (the hospital, logged,
    // when none was chosen); PlayerResurrectEvent.
    void RessurectPlayer();
    // answer false: with a price and money above 0, the price is taken (the
    // counter clamps) and logged as minus min(money, price); the price is
    // then cleared. answer true clears it unpaid. Without a price or money
    // nothing happens.
    void PayRessurectCost(bool answer);

    // The sequence itself (see the class comment).
    engine::Routine OnPlayerDieCoroutine();

private:
    static engine::Ref<PlayerDieManager> instance;
};

}  // namespace Game
