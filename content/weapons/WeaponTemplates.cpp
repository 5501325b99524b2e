/*
 * Registers the builders for the hand weapons, firearms, launchers and the laser beam, and fits a
 * body with its weapon holder. A firearm builder adds its weapon component, passes it through
 * firearm for the shared identity and muzzle, and then through tune for the numbers of its table
 * row. Melee weapons instead get trigger boxes, and each attack state is tied to one of them.
 * Launchers and laser weapons look up other templates while being built, so those must be
 * registered by then. addWeaponHolder calls the fists' builder directly and does not go through
 * the template.
 */
#include "content/weapons/WeaponTemplates.hpp"

#include "content/weapons/ProjectileTemplates.hpp"

#include <string>

#include "engine/core/ProjectSettings.hpp"
#include "engine/host/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "player/body/MeleeAttackState.hpp"
#include "weapons/AmmoTypes.hpp"
#include "weapons/holder/WeaponController.hpp"
#include "weapons/melee/MeleeDamageTrigger.hpp"
#include "weapons/melee/MeleeWeapon.hpp"
#include "weapons/projectiles/RangeWeaponProjectile.hpp"
#include "weapons/ranged/FireEyes.hpp"
#include "weapons/ranged/FireEyesTracer.hpp"
#include "weapons/ranged/LaserTracer.hpp"
#include "weapons/ranged/MinigunRangedWeapon.hpp"
#include "weapons/ranged/RangedWeapon.hpp"

namespace content::weapons {
namespace {

using engine::GameObject;
using engine::Vec3;
using Game::MeleeAttackState;

int characterLayer() { return engine::Engine::current().settings().layerFromName("Character"); }

// Creates the child under the name that RangedWeapon itself defines, so code that searches for a
// muzzle by MuzzleName finds it. The position is in the weapon's frame.
engine::Transform& muzzle(GameObject& root, Vec3 local) {
    GameObject& m = root.createChild(std::string(Game::RangedWeapon::MuzzleName));
    m.transform().setLocalPosition(local);
    return m.transform();
}

// A swing's damage volume: a trigger box `size` centred `ahead` metres in
// front of the weapon, on the characters' layer.
Game::MeleeDamageTrigger& swingTrigger(GameObject& weapon, const std::string& name, float ahead, Vec3 size) {
    GameObject& t = weapon.createChild(name);
    // The layer is set on the trigger itself, whatever layer the weapon has, so a swing volume is
    // on the characters' layer even if the weapon is not.
    t.setLayer(characterLayer());
    t.transform().setLocalPosition({0.0f, 0.0f, ahead});
    engine::BoxCollider& box = t.addComponent<engine::BoxCollider>();
    box.setSize(size);
    box.setIsTrigger(true);
    return t.addComponent<Game::MeleeDamageTrigger>();
}

// Ties an attack state to the trigger that deals its damage. The weapon stores a reference, so the
// trigger must belong to an object that lives as long as the weapon does.
void addSwing(Game::MeleeWeapon& w, MeleeAttackState state, Game::MeleeDamageTrigger& trigger, float length) {
    w.MeleeAnimations.push_back({state, engine::Ref<Game::MeleeDamageTrigger>(&trigger), length});
}

void buildFists(GameObject& root) {
    Game::MeleeWeapon& w = root.addComponent<Game::MeleeWeapon>();
    w.Type = Game::WeaponTypes::None;
    w.WeaponNameInList = Game::WeaponNameList::Fists;
    w.Name = "Fists";
    w.MeleeType = Game::MeleeWeapon::MeleeWeaponType::Hand;
    w.WeaponDamageType = Game::DamageType::MeleeHit;
    w.Damage = 10.0f;
    w.AttackDelay = 0.6f;
    // Both boxes have the same place and size, centred 0.7 m ahead and 0.6 m deep, so they reach
    // from 0.4 m to 1.0 m. They are separate so that each hand has its own trigger.
    Game::MeleeDamageTrigger& left = swingTrigger(root, "LeftFistTrigger", 0.7f, {0.5f, 0.5f, 0.6f});
    Game::MeleeDamageTrigger& right = swingTrigger(root, "RightFistTrigger", 0.7f, {0.5f, 0.5f, 0.6f});
    // Two punches share each trigger, so four states are served by two boxes.
    addSwing(w, MeleeAttackState::PunchLeft1, left, 0.6f);
    addSwing(w, MeleeAttackState::PunchLeft2, left, 0.6f);
    addSwing(w, MeleeAttackState::PunchRight1, right, 0.6f);
    addSwing(w, MeleeAttackState::PunchRight2, right, 0.6f);
}

void buildKnife(GameObject& root) {
    Game::MeleeWeapon& w = root.addComponent<Game::MeleeWeapon>();
    w.Type = Game::WeaponTypes::Melee;
    w.WeaponNameInList = Game::WeaponNameList::Knife;
    w.Name = "Knife";
    w.MeleeType = Game::MeleeWeapon::MeleeWeaponType::Knife;
    w.WeaponDamageType = Game::DamageType::MeleeHit;
    w.Damage = 25.0f;
    w.AttackDelay = 0.8f;
    // Centred 0.8 m ahead and 0.8 m deep, the box covers 0.4 m to 1.2 m, slightly further than a
    // fist. One trigger serves all three stabs.
    Game::MeleeDamageTrigger& blade = swingTrigger(root, "BladeTrigger", 0.8f, {0.4f, 0.6f, 0.8f});
    addSwing(w, MeleeAttackState::StabRight1, blade, 0.8f);
    addSwing(w, MeleeAttackState::StabRight2, blade, 0.8f);
    addSwing(w, MeleeAttackState::StabRight3, blade, 0.8f);
}

// The shared part of the firearms: kind, ammunition, magazine and muzzle.
Game::RangedWeapon& firearm(Game::RangedWeapon& w, GameObject& root, Game::WeaponTypes type,
                            Game::RangedWeaponType rangedType, Game::WeaponNameList model, Game::AmmoTypes ammo) {
    // Works through the base class and returns the same object, so builders of derived weapons
    // have to cast the result back to the type they added.
    w.Type = type;
    w.RangedWeaponType = rangedType;
    w.WeaponNameInList = model;
    // The weapon's name is copied from its object at this moment; renaming the object later does
    // not change it.
    w.Name = std::string(root.name());
    w.AmmoType = ammo;
    w.Muzzle = engine::Ref<engine::Transform>(&muzzle(root, {0.0f, 0.05f, 0.4f}));
    return w;
}

// The tuning of a firearm, in the order of the table rows below; the
// defaults are the firearm's own.
struct FirearmTuning {
    // The table rows fill these fields by position. Most are floats, so reordering them, or adding
    // one in the middle, would shift the numbers of each row without a compile error.
    float damage = 0.0f;
    float attackDelay = 0.0f;
    float attackDistance = 0.0f;
    int magazine = 1;
    float rechargeDelay = 1.0f;
    float scatterAngle = 0.0f;
    float fireKickPower = 0.0f;
    float defenceIgnorence = 0.0f;
};

// Overwrites all eight values, including those a row leaves at the struct's defaults, so anything
// a builder wants different has to be set after this call.
void tune(Game::RangedWeapon& w, const FirearmTuning& t) {
    w.Damage = t.damage;
    w.AttackDelay = t.attackDelay;
    w.AttackDistance = t.attackDistance;
    w.AmmoCartridgeCapacity = t.magazine;
    w.RechargeDelay = t.rechargeDelay;
    w.ScatterAngle = t.scatterAngle;
    w.FireKickPower = t.fireKickPower;
    w.DefenceIgnorence = t.defenceIgnorence;
}

//                                   damage delay  reach   mag  reload scatter kick  ignores defence
constexpr FirearmTuning kPistolTuning{20.0f, 0.35f, 60.0f, 12, 1.0f, 1.5f, 1.0f, 0.1f};
// One shot per 0.12 s at 30 damage is 250 damage per second, and a full magazine lasts about 3.6 s
// before the 2 s reload.
constexpr FirearmTuning kRifleTuning{30.0f, 0.12f, 100.0f, 30, 2.0f, 2.0f, 1.5f, 0.2f};
constexpr FirearmTuning kShotgunTuning{12.0f, 0.9f, 30.0f, 6, 2.5f, 6.0f, 3.0f, 0.0f};
constexpr FirearmTuning kLaserTuning{45.0f, 0.5f, 120.0f, 10, 1.5f, 0.0f, 0.0f, 0.5f};
// Low damage per shot is made up by the rate: 15 every 0.05 s is 300 per second, and 200 rounds
// last about ten seconds.
constexpr FirearmTuning kMinigunTuning{15.0f, 0.05f, 80.0f, 200, 4.0f, 3.0f, 0.5f, 0.0f};
constexpr FirearmTuning kFireEyesTuning{35.0f, 0.3f, 80.0f, 1, 1.0f, 0.0f, 0.0f, 0.0f};
constexpr FirearmTuning kLauncherTuning{50.0f, 1.0f, 150.0f, 1, 2.0f, 0.0f, 4.0f, 0.0f};

void buildPistol(GameObject& root) {
    // The arguments nest from the inside out: the component is added, firearm fills in its
    // identity, and tune writes the numbers last.
    tune(firearm(root.addComponent<Game::RangedWeapon>(), root, Game::WeaponTypes::Pistol,
                 Game::RangedWeaponType::Pistol, Game::WeaponNameList::Glock, Game::AmmoTypes::mm9),
         kPistolTuning);
}

void buildRifle(GameObject& root) {
    tune(firearm(root.addComponent<Game::RangedWeapon>(), root, Game::WeaponTypes::Rifle,
                 Game::RangedWeaponType::AssaultRifle, Game::WeaponNameList::Ak74, Game::AmmoTypes::NATO556mm),
         kRifleTuning);
}

void buildShotgun(GameObject& root) {
    tune(firearm(root.addComponent<Game::RangedWeapon>(), root, Game::WeaponTypes::Shotgun,
                 Game::RangedWeaponType::Shotgun, Game::WeaponNameList::Shotgun, Game::AmmoTypes::cal12),
         kShotgunTuning);
}

// Finds the beam that the laser gun and the eyes share. It returns null when the template is not
// there, and the callers pass that on to their tracer, so the weapon is still built.
engine::LineRenderer* laserBeam() {
    GameObject* beam = engine::Engine::current().world().templateObject(kLaserBeam);
    return beam ? beam->get<engine::LineRenderer>() : nullptr;
}

void buildLaser(GameObject& root) {
    Game::RangedWeapon& w =
        firearm(root.addComponent<Game::RangedWeapon>(), root, Game::WeaponTypes::Rifle,
                Game::RangedWeaponType::Lasergun, Game::WeaponNameList::Lasergun, Game::AmmoTypes::Battery);
    // Set by hand because neither firearm nor tune touches the damage type or the shot sound; the
    // pistol, rifle and shotgun keep what the class gives them.
    w.WeaponDamageType = Game::DamageType::Energy;
    w.ShotSfx = Game::ShotSFXType::Laser;
    tune(w, kLaserTuning);
    root.addComponent<Game::LaserTracer>().LaserPrefab = engine::Ref<engine::LineRenderer>(laserBeam());
}

void buildMinigun(GameObject& root) {
    // The cast is valid because firearm returns the very object that was added as a
    // MinigunRangedWeapon on this line. Changing the added type means changing the cast too.
    auto& w = static_cast<Game::MinigunRangedWeapon&>(firearm(root.addComponent<Game::MinigunRangedWeapon>(), root,
                                                              Game::WeaponTypes::Heavy, Game::RangedWeaponType::Minigun,
                                                              Game::WeaponNameList::Minigun, Game::AmmoTypes::mm762));
    w.BigGun = true;
    tune(w, kMinigunTuning);
    // The barrels are a child of their own so that they can turn without turning the weapon and
    // its muzzle.
    GameObject& barrels = root.createChild("Barrels");
    w.RotatedObject = engine::Ref<GameObject>(&barrels);
}

void buildFireEyes(GameObject& root) {
    auto& w = static_cast<Game::FireEyes&>(firearm(root.addComponent<Game::FireEyes>(), root, Game::WeaponTypes::None,
                                                   Game::RangedWeaponType::FireEyes, Game::WeaponNameList::None,
                                                   Game::AmmoTypes::None));
    // firearm has already placed a muzzle for a held gun; here it moves to the left eye. With the
    // second one at +0.035 the two are 7 cm apart.
    w.Muzzle->setLocalPosition({-0.035f, 0.0f, 0.05f});
    w.SecondMuzzle = engine::Ref<engine::Transform>(&muzzle(root, {0.035f, 0.0f, 0.05f}));
    // muzzle gives each child the same name, so the second is renamed and a search by MuzzleName
    // has a single match.
    w.SecondMuzzle->gameObject().setName("SecondMuzzle");
    w.WeaponDamageType = Game::DamageType::Energy;
    w.ShotSfx = Game::ShotSFXType::AlternativeLaser;
    tune(w, kFireEyesTuning);
    // Each shot costs stamina instead of a cell.
    w.EnergyCost = 5.0f;
    // This weapon has the ammunition type None, so its shots must not be counted against a supply.
    w.IsFiniteAmmo = false;
    w.IgnoreMuzzleDirection = true;
    root.addComponent<Game::FireEyesTracer>().LaserPrefab = engine::Ref<engine::LineRenderer>(laserBeam());
}

// A launcher of projectiles of the template `projectile`, one per magazine.
void launcher(GameObject& root, Game::RangedWeaponType type, Game::WeaponNameList model, Game::AmmoTypes ammo,
              std::string_view projectile, float speed, float curve) {
    // The component is added as a RangeWeaponProjectile just below, which is what makes this cast
    // back from the base type valid.
    auto& w = static_cast<Game::RangeWeaponProjectile&>(
        firearm(root.addComponent<Game::RangeWeaponProjectile>(), root, Game::WeaponTypes::Heavy, type, model, ammo));
    w.BigGun = true;
    w.WeaponDamageType = Game::DamageType::Explosion;
    tune(w, kLauncherTuning);
    w.ProjectileSpeedRate = speed;
    w.CurveRate = curve;
    // Looked up while the launcher is being built, so the name passed in must belong to a
    // registered projectile template.
    w.Projectile = engine::Ref<GameObject>(engine::Engine::current().world().templateObject(projectile));
}

void buildRocketLauncher(GameObject& root) {
    launcher(root, Game::RangedWeaponType::RocketLauncher, Game::WeaponNameList::RPG, Game::AmmoTypes::Rocket,
             kRocketTemplate, 50.0f, 0.0f);
}

void buildGrenadeLauncher(GameObject& root) {
    // Flies at half the rocket's speed setting and with a curve of 0.2 where the rocket has none,
    // which fits a projectile whose body falls under gravity.
    launcher(root, Game::RangedWeaponType::Launcher, Game::WeaponNameList::Launcher, Game::AmmoTypes::Grenade,
             kGrenadeTemplate, 25.0f, 0.2f);
}

void buildLaserBeam(GameObject& root) {
    engine::LineRenderer& line = root.addComponent<engine::LineRenderer>();
    line.startWidth = 0.05f;
    // The beam thins from 5 cm to 2 cm, and its end colour has half the opacity of the start.
    line.endWidth = 0.02f;
    line.startColor = engine::Color{1.0f, 0.2f, 0.1f, 1.0f};
    line.endColor = engine::Color{1.0f, 0.6f, 0.2f, 0.5f};
}

// Evaluated from top to bottom, and an add that returns false keeps the ones after it from
// running. The names are the ones that other code uses for lookup.
const bool registered = engine::Templates::add(std::string(kFists), buildFists) &&
                        engine::Templates::add(std::string(kKnife), buildKnife) &&
                        engine::Templates::add(std::string(kPistol), buildPistol) &&
                        engine::Templates::add(std::string(kRifle), buildRifle) &&
                        engine::Templates::add(std::string(kShotgun), buildShotgun) &&
                        engine::Templates::add(std::string(kLaser), buildLaser) &&
                        engine::Templates::add(std::string(kMinigun), buildMinigun) &&
                        engine::Templates::add(std::string(kFireEyes), buildFireEyes) &&
                        engine::Templates::add(std::string(kRocketLauncher), buildRocketLauncher) &&
                        engine::Templates::add(std::string(kGrenadeLauncher), buildGrenadeLauncher) &&
                        engine::Templates::add(std::string(kLaserBeam), buildLaserBeam);

}  // namespace

// Call this once per body, since each call adds another controller and another pair of fists. The
// body's layer must be set beforehand, because the fists copy it here and do not follow later
// changes.
void addWeaponHolder(GameObject& body, GameObject& hand) {
    Game::WeaponController& holder = body.addComponent<Game::WeaponController>();
    using Slot = Game::WeaponSlotTypes;
    // Slot::None has to stay first: the code below takes the front slot as the one for the fists.
    // The slots share one placeholder, so a weapon of any kind is held in the same hand.
    for (Slot kind : {Slot::None, Slot::Melee, Slot::Additional, Slot::Main, Slot::Heavy, Slot::Universal}) {
        // The reference is used just within this pass, because adding the next slot may move the
        // earlier ones in memory.
        Game::WeaponSlot& slot = holder.WeaponSet.Slots.emplace_back();
        slot.WeaponSlotType = kind;
        slot.Placeholder = engine::Ref<GameObject>(&hand);
    }
    // The fists are part of the body: built in place, their own template.
    GameObject& fists = hand.createChild(std::string(kFists));
    // Done before buildFists creates the triggers, which then choose the characters' layer for
    // themselves.
    fists.setLayer(body.layer());
    buildFists(fists);
    // The fists are fully built but start inactive, with their triggers beneath them.
    fists.setActive(false);
    Game::WeaponSlot& none = holder.WeaponSet.Slots.front();
    // The lookup uses the base type Weapon and finds the MeleeWeapon that buildFists added, so it
    // has to come after that call.
    none.WeaponPrefab = engine::Ref<Game::Weapon>(fists.get<Game::Weapon>());
    // Prefab and instance are the same object, so this slot is filled from the start. Code that
    // destroys the instance would also destroy the prefab.
    none.WeaponInstance = none.WeaponPrefab;
}

}  // namespace content::weapons
