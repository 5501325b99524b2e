/*
 * Holds a character's current weapon and links it to its owner, the HUD and the sounds. The Attack
 * overloads only record which attack is wanted; InvokedAttack carries it out with the weapon and
 * Owner. Changing weapons goes through DeInitWeapon on the old one and InitWeapon on the new one,
 * which connects the weapon's events to this controller. Those events come back as OnPerformAttack
 * for sound, muzzle flash and camera kick, and as OnInflictDamage for the victim's damage.
 * Initialization finds the Owner that attacks are made for.
 */
#include "weapons/holder/WeaponController.hpp"

#include "camera/effects/EffectManager.hpp"
#include "camera/effects/FireKick.hpp"
#include "economy/GameItem.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/stats/StatsList.hpp"
#include "ui/game/UIGame.hpp"
#include "weapons/holder/WeaponManager.hpp"
#include "weapons/melee/MeleeWeapon.hpp"
#include "weapons/ranged/RangedWeapon.hpp"
#include "world/sound/BaseSoundController.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::WeaponController, "Game.WeaponController", engine::Behaviour) {
    t.method("AttackWithWeapon", &Game::WeaponController::AttackWithWeapon);
    t.method("ActivateFists", &Game::WeaponController::ActivateFists);
}

Player* WeaponController::player() const { return gameObject().get<Player>(); }

void WeaponController::Initialization() {
    ActivateFists();
    Owner = engine::Ref<HitEntity>(gameObject().get<HitEntity>());
    if (!Owner) engine::log::error("Can't find owner!", this);
    if (dynamic_cast<Player*>(Owner.get()) && !AmmoText) engine::log::error("AmmoText is not set", this);
    // The weapons' sounds belong to the running game: silent while it is paused.
    if (BaseSoundController* sound = gameObject().get<BaseSoundController>()) sound->IsInGameSound = true;
    // No attack is requested yet, so InvokedAttack logs an error until one of the Attack overloads
    // has run.
    attackTargetParameters.AttackMethod = AttackMethod::None;
    if (UIGame* screen = UIGame::Instance()) screen->OnExitInMenu.add(*this, &WeaponController::OnExitInMenu);
}

void WeaponController::OnExitInMenu() {
    const PlayerManager* players = PlayerManager::Instance();
    const Player* hero = players ? players->DefaulPlayer().get() : nullptr;
    // Only the controller on the default player's object shuts its weapon down when the game exits
    // to the menu; others that get the event do nothing.
    if (hero && hero->gameObject().get<WeaponController>() == this) Deinitialization();
}

void WeaponController::Deinitialization() {
    if (Weapon* w = currentWeapon.get()) w->DeInit();
}

void WeaponController::Attack() {
    if (!currentWeapon) return;
    // Records the request without attacking. It stays in place after InvokedAttack, so repeated
    // calls there repeat the same kind of attack until another is recorded.
    attackTargetParameters.AttackMethod = AttackMethod::Attack;
}

void WeaponController::Attack(HitEntity* entity) {
    if (!currentWeapon) return;
    attackTargetParameters.AttackMethod = AttackMethod::AttackEntity;
    // Held as a reference and looked up again in InvokedAttack, because the victim may be gone
    // between the request and the attack.
    attackTargetParameters.Victim = engine::Ref<HitEntity>(entity);
}

void WeaponController::Attack(engine::Vec3 direction) {
    if (!currentWeapon) return;
    attackTargetParameters.AttackMethod = AttackMethod::AttackByDirection;
    attackTargetParameters.Direction = direction;
}

void WeaponController::InvokedAttack() {
    Weapon* w = currentWeapon.get();
    if (!w) return;
    switch (attackTargetParameters.AttackMethod) {
        case AttackMethod::Attack: w->Attack(Owner.get()); break;
        case AttackMethod::AttackByDirection: w->Attack(Owner.get(), attackTargetParameters.Direction); break;
        case AttackMethod::AttackEntity: w->Attack(Owner.get(), attackTargetParameters.Victim.get()); break;
        default: engine::log::error("Unsupported attack method!", this); break;
    }
}

void WeaponController::MeleeWeaponAttack(int attackState) {
    // Does nothing when the current weapon is not a melee weapon, or when there is none.
    if (auto* melee = dynamic_cast<MeleeWeapon*>(currentWeapon.get())) melee->MeleeAttack(attackState);
}

void WeaponController::UpdatePlayerStats() {
    Player* p = player();
    // Characters without a Player component, and transformers, keep the multiplier they have.
    if (!p || p->IsTransformer) return;
    meleeWeaponDamageMultipler = p->stats.GetPlayerStat(StatsList::MeleeWeaponDamage);
    // Slot 1 is read directly, so the melee weapon is expected there; a shorter set or another
    // kind of weapon in that slot is skipped.
    if (WeaponSet.Slots.size() > 1)
        if (auto* melee = dynamic_cast<MeleeWeapon*>(WeaponSet.Slots[1].WeaponInstance.get())) melee->UpdateStats(*p);
}

void WeaponController::InitWeapon() {
    Weapon* w = currentWeapon.get();
    if (!w) return;
    if (engine::Image* icon = WeaponImage.get()) icon->sprite = w->image;
    // The object is switched on before Init, the reverse of DeInitWeapon, where it is switched off
    // last.
    w->gameObject().setActive(true);
    w->Init();
    w->PerformAttackEvent.assign(*this, &WeaponController::OnPerformAttack);
    w->InflictDamageEvent.assign(*this, &WeaponController::OnInflictDamage);
    // Only ranged weapons that cost no energy show an ammo count. Melee weapons and energy weapons
    // hide the text, so a count from the previous weapon does not linger.
    if (auto* ranged = dynamic_cast<RangedWeapon*>(w); ranged && ranged->EnergyCost == 0.0f) {
        ranged->AmmoChangedEvent.assign(*this, &WeaponController::OnAmmoChanged);
        ranged->RechargeStartedEvent.assign(*this, &WeaponController::OnRechargeStarted);
        SetAmmoTextShown(true);
        UpdateAmmoText(*ranged);
    } else {
        SetAmmoTextShown(false);
    }
}

void WeaponController::SetAmmoTextShown(bool shown) {
    if (engine::Text* text = AmmoText.get()) text->gameObject().setActive(shown);
}

void WeaponController::UpdateAmmoText() {
    if (const auto* ranged = dynamic_cast<const RangedWeapon*>(currentWeapon.get())) UpdateAmmoText(*ranged);
}

void WeaponController::UpdateAmmoText(const RangedWeapon& weapon) {
    engine::Text* text = AmmoText.get();
    // The text is written only for an owner that is a Player, so other characters' weapons leave
    // it alone.
    if (!text || !dynamic_cast<Player*>(Owner.get())) return;
    text->setText(weapon.AmmoCountText());
}

void WeaponController::OnAmmoChanged(Weapon* weapon) {
    if (const auto* ranged = dynamic_cast<const RangedWeapon*>(weapon)) UpdateAmmoText(*ranged);
}

void WeaponController::DeInitWeapon(Weapon* weapon) {
    if (!weapon) return;
    // The attack and damage events are cut before DeInit, so nothing it does can reach this
    // controller through them.
    weapon->PerformAttackEvent.clear();
    weapon->InflictDamageEvent.clear();
    weapon->DeInit();
    SetAmmoTextShown(false);
    weapon->gameObject().setActive(false);
}

void WeaponController::ActivateFists() {
    if (WeaponSet.Locked) {
        // The locked weapon stays; it is made current again only when the
        // HUD icon no longer shows it.
        const Weapon* w = currentWeapon.get();
        const engine::Image* icon = WeaponImage.get();
        if (w && !(icon && icon->sprite == w->image)) InitWeapon();
        return;
    }
    // The old weapon is closed before currentWeapon changes, since afterwards nothing here would
    // point to it.
    DeInitWeapon(currentWeapon.get());
    const WeaponSlot* fists = WeaponSet.GetFirstSlotOfType(WeaponSlotTypes::None);
    // A set without a slot of type None leaves no current weapon; InitWeapon then returns at once,
    // and attack requests are ignored.
    currentWeapon = fists ? fists->WeaponInstance : engine::Ref<Weapon>();
    InitWeapon();
}

void WeaponController::ChooseSlot(int slotIndex) {
    // A locked set or an index outside the slots leaves the current weapon as it is. The sign is
    // tested before the cast, which would turn -1 into a huge index.
    if (WeaponSet.Locked || slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= WeaponSet.Slots.size()) return;
    DeInitWeapon(currentWeapon.get());
    // An empty slot is accepted: the old weapon is put away, nothing replaces it, and the index
    // still moves to that slot.
    currentWeapon = WeaponSet.Slots[static_cast<std::size_t>(slotIndex)].WeaponInstance;
    InitWeapon();
    currentSlotIndex = slotIndex;
}

WeaponSlotTypes WeaponController::GetTargetSlot(const Weapon& incWeapon) {
    // Several weapon types share a slot type: a rifle and a shotgun both map to Main, a pistol and
    // an SMG both to Additional. A value outside the listed types falls through to Universal.
    switch (incWeapon.Type) {
        case WeaponTypes::None: return WeaponSlotTypes::None;
        case WeaponTypes::Melee: return WeaponSlotTypes::Melee;
        case WeaponTypes::Pistol: return WeaponSlotTypes::Additional;
        case WeaponTypes::Rifle: return WeaponSlotTypes::Main;
        case WeaponTypes::Heavy: return WeaponSlotTypes::Heavy;
        case WeaponTypes::Shotgun: return WeaponSlotTypes::Main;
        case WeaponTypes::SMG: return WeaponSlotTypes::Additional;
    }
    return WeaponSlotTypes::Universal;
}

void WeaponController::HideWeapon() {
    // Only switches the object off. The weapon stays current with its events connected, so
    // ShowWeapon can bring it back without InitWeapon.
    if (Weapon* w = currentWeapon.get()) w->gameObject().setActive(false);
}

void WeaponController::ShowWeapon() {
    if (Weapon* w = currentWeapon.get()) w->gameObject().setActive(true);
}

void WeaponController::CheckReloadOnWakeUp() {
    // An empty cartridge is refilled by finishing the recharge directly, without waiting for a
    // reload to play out.
    if (auto* ranged = dynamic_cast<RangedWeapon*>(currentWeapon.get()); ranged && ranged->IsCartridgeEmpty())
        ranged->RechargeFinish();
}

void WeaponController::OnPerformAttack(Weapon* weapon) {
    // The sound plays for every weapon; what follows needs a ranged one.
    weapon->PlayAttackSound(AudioSource.get());
    auto* ranged = dynamic_cast<RangedWeapon*>(weapon);
    if (!ranged) return;
    // The flash needs both a manager in the scene and a muzzle on the weapon; without either, the
    // shot goes on without it.
    if (WeaponManager* manager = WeaponManager::Instance(); manager && ranged->Muzzle)
        manager->StartShootSFX(*ranged->Muzzle.get(), ranged->ShotSfx);
    // The camera kick belongs to shots by a Player, so other characters firing do not shake the
    // view.
    if (dynamic_cast<Player*>(Owner.get()))
        if (FireKick* kick = EffectManager::Create<FireKick>()) {
            kick->KickAngle = ranged->FireKickPower;
            kick->Play();
        }
}

void WeaponController::OnRechargeStarted(Weapon* weapon) {
    if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon)) ranged->PlayRechargeSound(AudioSource.get());
}

void WeaponController::OnInflictDamage(Weapon* weapon, HitEntity* owner, HitEntity* victim, engine::Vec3 hitPos,
                                       engine::Vec3 hitVector, float defenceReduction) {
    if (!victim) return;
    const float multiplier =
        player() && weapon->Archetype == WeaponArchetype::Melee ? meleeWeaponDamageMultipler : 1.0f;
    victim->OnHit(weapon->WeaponDamageType, owner, weapon->Damage * multiplier, hitPos, hitVector, defenceReduction);
}

void WeaponController::remapReferences(const engine::CloneMap& map) {
    AudioSource = map.map(AudioSource);
    Owner = map.map(Owner);
    AmmoText = map.map(AmmoText);
    WeaponImage = map.map(WeaponImage);
    for (engine::Ref<Weapon>& w : Weapons) w = map.map(w);
    // Each slot holds references of its own, so they are remapped one by one; a slot left out
    // would keep pointing at the source's objects after cloning.
    for (WeaponSlot& s : WeaponSet.Slots) {
        s.WeaponPrefab = map.map(s.WeaponPrefab);
        s.WeaponInstance = map.map(s.WeaponInstance);
        s.Placeholder = map.map(s.Placeholder);
        s.BuyToUnlock = map.map(s.BuyToUnlock);
    }
    currentWeapon = map.map(currentWeapon);
    attackTargetParameters.Victim = map.map(attackTargetParameters.Victim);
}

}  // namespace Game
