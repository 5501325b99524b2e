/*
 * Runs the aftermath of the hero's death as one routine spread over many frames, with its state
 * kept in the manager. OnPlayerDie takes the deadEventTriggered flag, does the immediate work and
 * starts OnPlayerDieCoroutine. Behind the black screen ChangeRessurectInfo fills
 * currentRessurectInfo, then RessurectPlayer uses up its point and weapon flag, while the price
 * waits for PayRessurectCost after the message. These steps depend on each other's results, so
 * their order matters.
 */
#include "player/body/PlayerDieManager.hpp"

#include <algorithm>
#include <string>

#include "camera/input/Controls.hpp"
#include "city/EntityManager.hpp"
#include "city/FactionsManager.hpp"
#include "economy/PlayerInfoManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelAnimator.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/sectors/SectorManager.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/sensors/DontGoThroughThings.hpp"
#include "quests/GameEventManager.hpp"
#include "services/ads/AdsManager.hpp"
#include "ui/MenuPanelManager.hpp"
#include "ui/localization/LocalizationManager.hpp"
#include "ui/log/InGameLogManager.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "world/locations/LocationsManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::PlayerDieManager, "Game.PlayerDieManager", engine::Behaviour) {}

engine::Ref<PlayerDieManager> PlayerDieManager::instance;

namespace {

engine::World& sceneWorld() { return engine::Engine::current().world(); }
float gameNow() { return engine::Engine::current().time().now(); }

// A death in a vehicle counts as CarAccident whatever the last damage was; damage types without a
// case of their own are reported as None.
DethType deathKind(bool inCar, DamageType lastDamage) {
    if (inCar) return DethType::CarAccident;
    switch (lastDamage) {
        case DamageType::Water: return DethType::Drowing;
        case DamageType::Explosion: return DethType::Explosion;
        case DamageType::Collision: return DethType::Falling;
        case DamageType::Bullet: return DethType::Shooting;
        default: return DethType::None;
    }
}

// A byte that continues a multi-byte UTF-8 character.
bool continuesCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

void PlayerDieManager::remapReferences(const engine::CloneMap& map) {
    Links.MenuManager = map.map(Links.MenuManager);
    Links.DeadPanel = map.map(Links.DeadPanel);
    Links.BlackScreen = map.map(Links.BlackScreen);
    Links.DeadMessageText = map.map(Links.DeadMessageText);
    HospitalRessurectPoint = map.map(HospitalRessurectPoint);
    PoliceRessurectPoint = map.map(PoliceRessurectPoint);
    for (auto& port : Ports) port = map.map(port);
}

// A failed search stores an empty reference, so the next call searches the scene again and a
// manager that appears later is still found.
PlayerDieManager* PlayerDieManager::Instance() {
    if (PlayerDieManager* live = instance.get()) return live;
    PlayerDieManager* found = sceneWorld().findFirst<PlayerDieManager>();
    instance = engine::Ref<PlayerDieManager>(found);
    return found;
}

Player* PlayerDieManager::player() {
    PlayerManager* manager = PlayerManager::Instance();
    return manager ? manager->Player.get() : nullptr;
}

void PlayerDieManager::onWake() { instance = engine::Ref<PlayerDieManager>(this); }

// The search stops at the first entry of the type even if its ragdoll is empty; a later entry for
// the same type is never reached.
engine::GameObject* PlayerDieManager::GetSpecificRagdoll(DamageType lastDamageType) const {
    for (const RagdolChanger& changer : RagdolChangers)
        if (changer.LastHitDamageType == lastDamageType) return changer.ChangedRagdoll.get();
    return nullptr;
}

void PlayerDieManager::OnPlayerDie() {
    if (deadEventTriggered) return;
    // Set before the event is raised, so a listener that leads back here returns at once instead
    // of starting a second routine.
    deadEventTriggered = true;
    // The fade loop starts from the image's current opacity: a screen left at 1 would end it at
    // once, and the change to black would be a jump.
    ResetPanel();
    PlayerDiedEvent.raise(gameNow());
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance())
        interactions->SwitchInOutVehicleButtons(false, false, false);
    if (FactionsManager* factions = sceneWorld().findFirst<FactionsManager>()) {
        factions->ChangePlayerRelations(Faction::Police, Relations::Neutral);
        factions->ChangeFriendlyFactionsRelation(Faction::Police, Relations::Neutral);
    }
    startRoutine(OnPlayerDieCoroutine(), "OnPlayerDieCoroutine");
}

void PlayerDieManager::ResetPanel() {
    if (engine::Image* black = Links.BlackScreen.get()) black->setColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    if (engine::Text* message = Links.DeadMessageText.get()) message->setText({});
}

void PlayerDieManager::ChangeRessurectInfo() {
    // Set up front for the drowning branch, which returns without choosing a price of its own.
    currentRessurectInfo.RessurectCost = HospitalRessurectCost;
    const Player* body = player();
    const auto pointOf = [](const engine::Ref<engine::GameObject>& o) {
        return engine::Ref<engine::Transform>(o ? &o->transform() : nullptr);
    };
    // Water is tested before the killer, so a hero who drowned after a police hit still goes to a
    // port. Without a body both tests fail and the hospital is chosen.
    if (body && body->LastDamageType == DamageType::Water) {
        if (LostWeaponAfterDead) currentRessurectInfo.WeaponLost = true;
        const engine::Vec3 at = body->transform().position();
        engine::GameObject* nearest = nullptr;
        float best = 0.0f;
        for (const auto& port : Ports) {
            engine::GameObject* p = port.get();
            if (!p) continue;
            // Squared distances are enough for a comparison: ports 30 and 20 metres away give 900
            // and 400, and the second wins. The first usable port is taken through the empty
            // nearest, so the starting 0 in best is never compared.
            const float d = (p->transform().position() - at).sqrMagnitude();
            if (!nearest || d < best) {
                nearest = p;
                best = d;
            }
        }
        // With no usable port this stays empty, and RessurectPlayer falls back to the hospital.
        currentRessurectInfo.RessurectTransform =
            engine::Ref<engine::Transform>(nearest ? &nearest->transform() : nullptr);
        return;
    }
    const HitEntity* killer = body ? body->LastHitOwner.get() : nullptr;
    if (killer && killer->Faction == Faction::Police) {
        if (LostWeaponAfterDead) currentRessurectInfo.WeaponLost = true;
        currentRessurectInfo.RessurectTransform = pointOf(PoliceRessurectPoint);
        currentRessurectInfo.RessurectCost = PoliceRessurectCost;
        return;
    }
    currentRessurectInfo.RessurectTransform = pointOf(HospitalRessurectPoint);
    currentRessurectInfo.RessurectCost = HospitalRessurectCost;
}

void PlayerDieManager::RessurectPlayer() {
    Player* body = player();
    if (!body) return;
    // Comes before the placement because Resurrect detaches the body from its parent and stops its
    // motion; the point's position and rotation are then applied to a free, resting body.
    body->Resurrect(true);
    if (currentRessurectInfo.WeaponLost) {
        body->LostCurrentWeapon();
        // ChangeRessurectInfo only ever raises this flag, so without the reset a later death that
        // costs no weapon would take one too.
        currentRessurectInfo.WeaponLost = false;
    }
    engine::Transform* point = currentRessurectInfo.RessurectTransform.get();
    if (!point) {
        engine::log::error("Variable RessurectTransform is not assigned.", this);
        // If the hospital point is empty as well, the hero stays where he died, yet
        // PlayerResurrectEvent is still raised.
        if (engine::GameObject* hospital = HospitalRessurectPoint.get()) point = &hospital->transform();
    }
    if (point) {
        // Not a pass through walls: the anti-tunnelling starts again from the point.
        if (DontGoThroughThings* guard = body->dontGoThroughThings.get()) guard->previousPosition = point->position();
        body->transform().setPosition(point->position());
        body->transform().setRotation(point->rotation());
    }
    currentRessurectInfo.RessurectTransform = engine::Ref<engine::Transform>();
    PlayerResurrectEvent.raise(gameNow());
}

void PlayerDieManager::PayRessurectCost(bool answer) {
    const int cost = currentRessurectInfo.RessurectCost;
    const int money = PlayerInfoManager::Money();
    if (answer) {
        currentRessurectInfo.RessurectCost = 0;
        return;
    }
    if (cost <= 0 || money <= 0) return;
    // With 200 money and a price of 500, SetMoney receives -300 while the log shows -200, the
    // amount the player really had.
    PlayerInfoManager::SetMoney(money - cost);
    if (InGameLogManager::InstanceExist())
        InGameLogManager::Instance().RegisterNewMessage(MessageType::NegativeMoney,
                                                        "-" + std::to_string(std::min(money, cost)));
    currentRessurectInfo.RessurectCost = 0;
}

engine::Routine PlayerDieManager::OnPlayerDieCoroutine() {
    MenuPanelManager* menus = Links.MenuManager.get();
    // Taken before the death panel opens, since afterwards the current panel would be the death
    // panel and there would be no way back to the earlier one.
    const engine::Ref<engine::PanelAnimator> previousPanel(menus ? menus->GetCurrentPanel() : nullptr);
    if (menus && Links.DeadPanel) menus->OpenPanelNoAds(Links.DeadPanel.get());

    engine::Image* black = Links.BlackScreen.get();
    // Without a black screen there is nothing to fade, but the hero is still
    // not resurrected inside the very hit that killed him.
    if (!black) co_await engine::NextFrame{};
    // The step is per frame, not per second: 0.1 towards a level of 1 takes about ten frames,
    // fewer seconds at a higher frame rate. FadeSpeed must be above 0 for the loop to end.
    while (black && black->color().a < BlackScreenLevel) {
        black->setColor(engine::Color{0.0f, 0.0f, 0.0f, black->color().a + FadeSpeed});
        co_await engine::NextFrame{};
    }

    // Must run before RessurectPlayer moves the body, so that the place of death is cleared and
    // not the resurrection point.
    if (Player* body = player())
        EntityManager::Instance().ReturnToPoolAllEnemiesAroundPoint(body->transform().position(), ClearAroundRadius);
    if (GlobalComponent::SectorManager* sectors = sceneWorld().findFirst<GlobalComponent::SectorManager>())
        sectors->PlayerDieEvent();
    if (LocationsManager* locations = LocationsManager::Instance()) locations->PlayerDieEvent();
    ChangeRessurectInfo();
    RessurectPlayer();
    if (LocalizationManager* localization = LocalizationManager::Instance())
        DeadMessage = localization->Translate(DeadMessage);

    engine::Text* text = Links.DeadMessageText.get();
    if (text) {
        // Whole characters at a time: a translated message is rarely plain ASCII.
        std::size_t typed = 0;
        while (typed < DeadMessage.size()) {
            // Steps over the first byte, then over its continuation bytes: for a two-byte letter
            // typed goes from 0 to 2, so substr never cuts a character in half.
            ++typed;
            while (typed < DeadMessage.size() && continuesCharacter(DeadMessage[typed])) ++typed;
            text->setText(DeadMessage.substr(0, typed));
            co_await engine::WaitRealSeconds{TextTypingDelay};
        }
    }

    AdsManager::ShowInterstitial("gameplay_die");
    co_await engine::WaitRealSeconds{WaitingTime};

    if (text) {
        std::string shown = text->text;
        // Erases from the end, one character per pass: continuation bytes go first, then the
        // leading byte. The size check keeps one byte for the last pop_back, which therefore never
        // meets an empty string.
        while (!shown.empty()) {
            while (continuesCharacter(shown.back()) && shown.size() > 1) shown.pop_back();
            shown.pop_back();
            text->setText(shown);
            co_await engine::WaitRealSeconds{TextTypingDelay * 0.5f};
        }
    }

    const int cost = currentRessurectInfo.RessurectCost;
    if (cost <= 0 || PlayerInfoManager::Money() < cost / 2) PayRessurectCost(false);
    // From here a new death is accepted, although the fade-out, the return to the old panel and
    // the report are still to come.
    deadEventTriggered = false;

    // Fades out at twice the speed of the fade-in: 0.2 per frame by default, about five frames
    // from full black.
    while (black && black->color().a > 0.0f) {
        black->setColor(engine::Color{0.0f, 0.0f, 0.0f, black->color().a - 2.0f * FadeSpeed});
        co_await engine::NextFrame{};
    }

    if (menus && previousPanel) menus->OpenPanelNoAds(previousPanel.get());
    Controls::SetControlsSubPanel(ControlsType::Character, 0);

    co_await engine::WaitSeconds{DeadEventDelay};
    const Player* body = player();
    const DethType kind = deathKind(dieInCar, body ? body->LastDamageType : DamageType::Instant);
    // Cleared once read, or the next death on foot would be reported as a car accident too.
    dieInCar = false;
    if (GameEventManager* hub = GameEventManager::Instance())
        if (hub->Event) hub->Event->PlayerDeadEvent(kind);
}

}  // namespace Game
