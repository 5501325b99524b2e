// A fire fight: 20 shooters with rifles, each queueing a shot at one of 100
// targets every frame through its weapon holder (state query, queued attack,
// the shot ray cast by the aiming service, the damage path into OnHit), reloading from a private
// reserve; beside them 10 rocket launchers of the game's templates, each
// firing once a second, so that about 10 pooled rockets fly and explode among
// the targets (flight, contact, direct hit, blast overlap and fall-off, the
// blast's effect and sound, the returns to the pools). Reported: the time of
// a frame and the allocations of a steady frame (after the pools, the events
// and the first reloads warmed up).
#include <array>
#include <cstdint>
#include <string>

#include "bench/AllocationCounter.hpp"
#include "bench/BenchEngine.hpp"
#include "city/FactionsManager.hpp"
#include "content/weapons/WeaponTemplates.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/ProjectSettings.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/aiming/TargetManager.hpp"
#include "player/damage/HitEntity.hpp"
#include "weapons/holder/WeaponController.hpp"
#include "weapons/projectiles/Projectile.hpp"
#include "weapons/projectiles/RangeWeaponProjectile.hpp"
#include "weapons/ranged/RangedWeapon.hpp"
#include "world/sound/PointSoundManager.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr int kShooters = 20;
constexpr int kTargets = 100;
constexpr int kLaunchers = 10;

Game::HitEntity& body(engine::Scene& scene, const std::string& name, Vec3 at, Game::Faction faction, int layer) {
    GameObject& o = scene.createObject(name);
    o.setLayer(layer);
    o.transform().setPosition(at);
    o.addComponent<engine::Rigidbody>().setIsKinematic(true);
    o.addComponent<engine::BoxCollider>().setSize({0.8f, 1.8f, 0.8f});
    Game::HitEntity& e = o.addComponent<Game::HitEntity>();
    e.Faction = faction;
    e.Health.Max = e.Health.Current = 1.0e6f;
    e.HitEffect = static_cast<Game::HitEffectType>(-1);
    e.Defence.SetValue(Game::DamageType::Bullet, 0.3f);
    return e;
}

struct FireFight {
    bench::BenchEngine host;
    std::array<Game::WeaponController*, kShooters> holders{};
    std::array<Game::HitEntity*, kTargets> targets{};
    std::array<Game::HitEntity*, kShooters> shooters{};
    std::array<Game::RangeWeaponProjectile*, kLaunchers> launchers{};
    std::array<Game::HitEntity*, kLaunchers> grenadiers{};
    std::int64_t frame = 0;
    std::int64_t rocketsFired = 0;

    FireFight() {
        // The faction service that every shot asks whether its victim is a friend.
        host.scene->createObject("Factions").addComponent<Game::FactionsManager>();
        const int character = host.engine.settings().layerFromName("Character");
        // The aiming service that casts every shot ray, on the characters' layer.
        host.scene->createObject("Aiming")
            .addComponent<Game::Character::CharacterController::TargetManager>()
            .ShootingLayerMask = engine::LayerMask::only(character);
        // The targets stand in a 10 x 10 grid 20..65 m ahead; the shooters in a row.
        for (int i = 0; i < kTargets; ++i)
            targets[i] =
                &body(*host.scene, "Target" + std::to_string(i),
                      {static_cast<float>(i % 10) * 5.0f - 22.5f, 0.0f, 20.0f + static_cast<float>(i / 10) * 5.0f},
                      Game::Faction::Police, character);
        for (int i = 0; i < kShooters; ++i) {
            Game::HitEntity& s =
                body(*host.scene, "Shooter" + std::to_string(i), {static_cast<float>(i) * 2.0f - 19.0f, 0.0f, 0.0f},
                     Game::Faction::Gang, character);
            shooters[i] = &s;
            GameObject& w = s.gameObject().createChild("Rifle");
            w.createChild("Muzzle").transform().setLocalPosition({0.0f, 0.5f, 0.6f});
            Game::RangedWeapon& rifle = w.addComponent<Game::RangedWeapon>();
            rifle.Damage = 25.0f;
            rifle.AttackDelay = 0.1f;
            rifle.AttackDistance = 100.0f;
            rifle.ScatterAngle = 2.0f;
            rifle.AmmoCartridgeCapacity = 30;
            rifle.AmmoOutOfCartridgeCount = 1000000;
            rifle.RechargeDelay = 1.5f;
            Game::WeaponController& holder = s.gameObject().addComponent<Game::WeaponController>();
            holder.WeaponSet.Slots.push_back({Game::WeaponSlotTypes::None,
                                              engine::Ref<Game::Weapon>(&rifle),
                                              engine::Ref<Game::Weapon>(&rifle),
                                              {},
                                              {}});
            holders[i] = &holder;
        }
        // The rockets and their blasts come from the pools.
        host.scene->createObject("PoolManager").addComponent<Game::GlobalComponent::PoolManager>();
        // Every blast plays its sound through the point sounds.
        GameObject& voice = host.scene->createObject("PointSound");
        voice.setActive(false);
        voice.addComponent<engine::AudioSource>();
        GameObject& sounds = host.scene->createObject("PointSounds");
        sounds.setActive(false);
        Game::PointSoundManager& pointSounds = sounds.addComponent<Game::PointSoundManager>();
        pointSounds.pointSound = engine::Ref<GameObject>(&voice);
        pointSounds.AudioClips.push_back(
            {"Blast", {}, engine::AudioClip::create("Blast", 1.5f), 1.0f, Game::TypeOfSound::Explosion});
        sounds.setActive(true);
        // The launchers stand in a row 5 m ahead of the shooters, without
        // bodies of their own, so that neither the rifles' rays nor the
        // rockets strike them.
        const GameObject* launcherTemplate = host.world().templateObject(content::weapons::kRocketLauncher);
        for (int i = 0; i < kLaunchers; ++i) {
            GameObject& g = host.scene->createObject("Grenadier" + std::to_string(i));
            g.transform().setPosition({static_cast<float>(i) * 5.0f - 22.5f, 0.0f, 5.0f});
            grenadiers[i] = &g.addComponent<Game::HitEntity>();
            grenadiers[i]->Faction = Game::Faction::Gang;
            GameObject& w = host.world().instantiate(*launcherTemplate, &g.transform());
            w.transform().setLocalPosition({0.0f, 0.0f, 0.0f});
            auto* launcher = w.get<Game::RangeWeaponProjectile>();
            launcher->IsFiniteAmmo = false;
            // One rocket a second, without reloads.
            launcher->AmmoCartridgeCapacity = 1000000;
            launcher->ammoInCartridgeCount = launcher->AmmoCartridgeCapacity;
            launcher->Init();
            launchers[i] = launcher;
        }
        host.frames(2);
        for (Game::WeaponController* h : holders) h->Initialization();
    }

    // Rockets in the air now.
    int rocketsInFlight() {
        int n = 0;
        for (const Game::Projectile* p : host.engine.world().findAll<Game::Projectile>())
            if (p->gameObject().activeInHierarchy()) ++n;
        return n;
    }

    // Every shooter aims at its next target, asks its weapon and fires as
    // the shooting animation would; then one frame.
    void step() {
        for (int i = 0; i < kShooters; ++i) {
            Game::WeaponController& h = *holders[i];
            const Game::HitEntity& t = *targets[(i * 7 + frame) % kTargets];
            const Vec3 from = shooters[i]->transform().position() + Vec3{0.0f, 0.5f, 0.6f};
            auto* rifle = static_cast<Game::RangedWeapon*>(h.CurrentWeapon());
            if (rifle->GetRangedAttackState() == Game::RangedAttackState::Shoot) {
                h.Attack((t.transform().position() - from).normalized());
                h.AttackWithWeapon();
            }
        }
        for (int i = 0; i < kLaunchers; ++i) {
            Game::RangeWeaponProjectile& l = *launchers[i];
            if (l.GetRangedAttackState() != Game::RangedAttackState::Shoot) continue;
            const Game::HitEntity& t = *targets[(i * 13 + frame / 50) % kTargets];
            const Vec3 from = l.Muzzle->position();
            l.Attack(grenadiers[i], (t.transform().position() - from).normalized());
            ++rocketsFired;
        }
        host.frames(1);
        ++frame;
    }

    float damageDealt() const {
        float sum = 0.0f;
        for (const Game::HitEntity* t : targets) sum += t->Health.Max - t->Health.Current;
        return sum;
    }
};

void BM_WeaponsFireFight20Shooters10Launchers100Targets(benchmark::State& state) {
    FireFight fight;
    // Warm-up: two full magazines and reloads per shooter, and on until the
    // rocket pool has made every object it asked for (it refills in the
    // background, one object each 0.6 s, whenever it ran dry).
    const auto& pools = Game::GlobalComponent::PoolManager::Instance();
    for (int i = 0; i < 400 || (!pools.FillRequests().empty() && i < 20000); ++i) fight.step();
    if (!pools.FillRequests().empty()) {
        state.SkipWithError("the pools never stopped growing");
        return;
    }
    const float before = fight.damageDealt();
    const std::int64_t firedBefore = fight.rocketsFired;
    std::int64_t inFlight = 0, frames = 0;
    // Ours and the physics library's heap use (its collision algorithms and
    // broadphase entries as rockets fly and explode).
    bench::AllocationMeter meter;
    for (auto _ : state) {
        meter.start();
        fight.step();
        meter.stop();
        state.PauseTiming();
        inFlight += fight.rocketsInFlight();
        ++frames;
        state.ResumeTiming();
    }
    if (!(fight.damageDealt() > before)) {
        state.SkipWithError("no shot landed");
        return;
    }
    if (fight.rocketsFired == firedBefore && frames > 100) {
        state.SkipWithError("no rocket was fired");
        return;
    }
    meter.report(state, "allocs_per_frame");
    state.counters["shooters"] = kShooters;
    state.counters["targets"] = kTargets;
    state.counters["launchers"] = kLaunchers;
    state.counters["rockets_in_flight"] = frames ? static_cast<double>(inFlight) / static_cast<double>(frames) : 0.0;
    state.counters["rockets_per_s"] = benchmark::Counter(static_cast<double>(fight.rocketsFired - firedBefore) /
                                                         (static_cast<double>(frames) * bench::kFrameDelta));
    if (meter.allocated()) {
        const std::string message = "a steady frame of the fire fight allocated (" +
                                    std::to_string(meter.total().allocations) + " of ours, " +
                                    std::to_string(meter.total().bulletBlocks) + " of the physics library's, in " +
                                    std::to_string(frames) + " frames)";
        state.SkipWithError(message.c_str());
    }
}

}  // namespace

BENCHMARK(BM_WeaponsFireFight20Shooters10Launchers100Targets)->Unit(benchmark::kMicrosecond);
