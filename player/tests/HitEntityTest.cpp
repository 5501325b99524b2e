/*
 * Drives HitEntity through hits, deaths, resurrections and pickups in a small scene and checks
 * what each leaves behind. The Hits fixture puts the game event hub, a KillWatcher and two effect
 * rigs in that scene; a test creates entities, hits them through hit() or Die(), then reads
 * health, the last-hit fields, the recorded events and the particle counts. Events listens to one
 * entity, while KillWatcher sees kills only after the hub has forwarded them. The order of
 * Initialization and watch matters, because setting an entity up drops its death listeners. The
 * last tests add the player, whose armour and stored health kits step in before health is lost or
 * death follows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "city/EntityManager.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/Transform.hpp"
#include "player/damage/HitEntity.hpp"
#include "player/tests/PlayerSceneFixture.hpp"
#include "quests/Achievement.hpp"
#include "quests/GameEventManager.hpp"
#include "weapons/BloodHitEffect.hpp"
#include "weapons/SparksHitEffect.hpp"

using namespace engine;
using Game::DamageType;
using Game::HitEntity;

namespace {

// The kill events the game event hub forwards.
class KillWatcher : public Game::Achievement {
public:
    // One forwarded kill; killer is null when the attacker no longer exists at the time of death.
    struct Kill {
        Vec3 position;
        Game::Faction faction;
        HitEntity* victim;
        HitEntity* killer;
    };
    std::vector<Kill> kills;
    void NpcKilledEvent(Vec3 position, Game::Faction faction, HitEntity* victim, HitEntity* killer) override {
        kills.push_back({position, faction, victim, killer});
    }
};

// Counts what an entity announces.
struct Events {
    int hits = 0, deaths = 0, resurrections = 0;
    // Gets one entry per hit event, so its size follows hits; a hit without an attacker adds a
    // null.
    std::vector<HitEntity*> hitOwners;
    std::vector<float> damages;
    // Runs parallel to damages: entry i of both comes from the same event.
    std::vector<HitEntity*> damageOwners;
    // The listeners capture this, so the Events object must stay where it is for as long as the
    // entity can raise events. Call it after Initialization when deaths are to be counted, since
    // Initialization removes listeners from DiedEvent.
    void watch(HitEntity& e) {
        e.OnHitEvent.add([this](HitEntity* owner) {
            ++hits;
            hitOwners.push_back(owner);
        });
        e.DiedEvent.add([this] { ++deaths; });
        e.ResurrectedEvent.add([this] { ++resurrections; });
        e.DamageEvent.add([this](float damage, HitEntity* owner) {
            damages.push_back(damage);
            damageOwners.push_back(owner);
        });
    }
};

class Hits : public playertest::PlayerScene {
protected:
    // The hub passes events on to its active achievements, so the watcher has to be added to that
    // list as well as to the object. Both effect rigs exist before the first hit, which lets a
    // test check that the wrong one stayed silent.
    Hits() {
        GameObject& hubObject = object("Hub");
        hub = &hubObject.addComponent<Game::GameEventManager>();
        kills = &hubObject.addComponent<KillWatcher>();
        hub->activeAchievements.emplace_back(kills);
        blood = rig<Game::BloodHitEffect>("Blood");
        sparks = rig<Game::SparksHitEffect>("Sparks");
    }

    // Each call makes a fresh object at full health, so rows of a table do not affect each other.
    // The entity is not yet registered with the EntityManager; Initialization or Resurrect does
    // that.
    HitEntity& entity(std::string name = "Target", float health = 100.0f) {
        HitEntity& e = object(std::move(name)).addComponent<HitEntity>();
        e.Health.Setup(health, health);
        return e;
    }

    // Returns the particle system rather than the effect, because the tests judge an effect by the
    // particles it emitted and by where they appeared.
    template <class Rig>
    ParticleSystem* rig(const char* name) {
        GameObject& o = object(name);
        Rig& effect = o.addComponent<Rig>();
        ParticleSystem& particles = o.createChild("Particles").addComponent<ParticleSystem>();
        // With emission off and no play on waking, the system makes no particles by itself, so
        // particleCount shows just what the hits emitted.
        particles.emission.enabled = false;
        particles.main.playOnAwake = false;
        effect.m_Particles.emplace_back(&particles);
        return &particles;
    }

    // Passes its arguments to OnHit in that method's order, which differs from its own, and fixes
    // the hit direction at +z. The defaults describe an anonymous bullet with no defence
    // reduction.
    void hit(HitEntity& e, float damage, DamageType type = DamageType::Bullet, HitEntity* owner = nullptr,
             float reduction = 0.0f, Vec3 at = {1.0f, 2.0f, 3.0f}) {
        e.OnHit(type, owner, damage, at, {0.0f, 0.0f, 1.0f}, reduction);
    }

    Game::GameEventManager* hub = nullptr;
    KillWatcher* kills = nullptr;
    ParticleSystem* blood = nullptr;
    ParticleSystem* sparks = nullptr;
};

// The share taken away is the defence minus the reduction, held between 0 and 1. For example,
// defence 0.5 with reduction 0.2 leaves 0.3, so 40 damage becomes 40 * 0.7 = 28; with reduction
// -0.2 the share is 0.7 and 12 gets through. A defence of 0.8 with reduction -0.5 gives 1.3, which
// counts as 1 and leaves 0.
TEST_F(Hits, DefenceTakesAwayItsShareBeyondTheReductionAndNeverHeals) {
    struct Row {
        float multiplier;
        float maxLimit;
        float reduction;
        float damage;
        float taken;
    };
    const Row rows[] = {
        {0.0f, 1.0f, 0.0f, 30.0f, 30.0f},   // no defence
        {0.5f, 1.0f, 0.0f, 40.0f, 20.0f},   // half taken away
        {0.5f, 1.0f, 0.2f, 40.0f, 28.0f},   // the reduction weakens it
        {0.5f, 1.0f, 0.5f, 40.0f, 40.0f},   // a reduction equal to it voids it
        {0.5f, 1.0f, 0.8f, 40.0f, 40.0f},   // a larger one never adds damage
        {0.5f, 1.0f, -0.2f, 40.0f, 12.0f},  // a negative one strengthens it
        {1.0f, 1.0f, 0.0f, 40.0f, 0.0f},    // full defence
        {1.8f, 2.0f, 0.0f, 40.0f, 0.0f},    // a summed defence above 1 is capped: the hit does not heal
        {0.8f, 1.0f, -0.5f, 40.0f, 0.0f},   // as is one lifted above 1 by the reduction
    };
    for (const Row& r : rows) {
        HitEntity& e = entity();
        // The limit is set before the value, so that 1.8 is stored under a limit of 2 and not
        // under a lower one.
        e.Defence.MaxLimit = r.maxLimit;
        e.Defence.SetValue(DamageType::Bullet, r.multiplier);
        e.Defence.SetValue(DamageType::Explosion, 0.9f);  // other types do not count
        hit(e, r.damage, DamageType::Bullet, nullptr, r.reduction);
        const std::string row =
            "multiplier " + std::to_string(r.multiplier) + ", reduction " + std::to_string(r.reduction);
        EXPECT_FLOAT_EQ(e.Health.Current, 100.0f - r.taken) << row;
        // LastDamage holds the damage after defence, not the amount passed to OnHit.
        EXPECT_FLOAT_EQ(e.LastDamage, r.taken) << row;
    }
}

// Defence lowers the amount only; it does not cancel the hit. Listeners must therefore expect a
// damage event of 0.
TEST_F(Hits, AFullyDefendedHitIsStillRecordedAnnouncedAndShown) {
    HitEntity& attacker = entity("Attacker");
    HitEntity& e = entity();
    e.Defence.SetValue(DamageType::MeleeHit, 1.0f);
    Events seen;
    seen.watch(e);
    e.OnHit(DamageType::MeleeHit, &attacker, 25.0f, {4.0f, 5.0f, 6.0f}, {0.0f, 1.0f, 0.0f}, 0.0f);
    EXPECT_FLOAT_EQ(e.Health.Current, 100.0f);
    EXPECT_EQ(e.LastHitOwner.get(), &attacker);
    EXPECT_EQ(e.LastHitVector, Vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(e.LastDamageType, DamageType::MeleeHit);
    EXPECT_FLOAT_EQ(e.LastDamage, 0.0f);
    EXPECT_EQ(seen.hitOwners, std::vector<HitEntity*>{&attacker});
    EXPECT_EQ(seen.damages, std::vector<float>{0.0f});
    EXPECT_EQ(seen.damageOwners, std::vector<HitEntity*>{&attacker});
    EXPECT_EQ(blood->particleCount(), 1);
    EXPECT_EQ(blood->transform().position(), Vec3(4.0f, 5.0f, 6.0f)) << "the rig moves to the hit";
}

TEST_F(Hits, TheEntitysEffectKindPicksTheRig) {
    struct Row {
        Game::HitEffectType effect;
        int blood;
        int sparks;
    };
    const Row rows[] = {{Game::HitEffectType::Blood, 3, 0},
                        {Game::HitEffectType::Sparks, 0, 3},
                        {static_cast<Game::HitEffectType>(7), 0, 0}};
    for (const Row& r : rows) {
        // The rigs are shared by the rows and their particles add up, so both are emptied before
        // the next hit.
        for (ParticleSystem* p : {blood, sparks}) p->clear();
        // Three particles per hit instead of the single one seen in other tests shows that the
        // burst size is read from the rig.
        Game::BloodHitEffect::Instance()->countEmit = 3;
        Game::SparksHitEffect::Instance()->countEmit = 3;
        HitEntity& e = entity();
        e.HitEffect = r.effect;
        hit(e, 10.0f);
        EXPECT_EQ(blood->particleCount(), r.blood) << static_cast<int>(r.effect);
        EXPECT_EQ(sparks->particleCount(), r.sparks) << static_cast<int>(r.effect);
    }
}

TEST_F(Hits, AnImmortalEntityKeepsItsHealthButItsLastHitChanges) {
    HitEntity& attacker = entity("Attacker");
    HitEntity& e = entity();
    e.Immortal = true;
    Events seen;
    seen.watch(e);
    hit(e, 500.0f, DamageType::Explosion, &attacker);
    // This second hit has no owner, so it also replaces the attacker recorded by the explosion
    // just before. Its 200 is twice the health of 100, which the immortal entity still has in
    // full.
    e.Die();
    EXPECT_FLOAT_EQ(e.Health.Current, 100.0f);
    EXPECT_FALSE(e.IsDead());
    EXPECT_EQ(seen.hits + seen.deaths + static_cast<int>(seen.damages.size()), 0) << "no event at all";
    EXPECT_EQ(e.LastHitOwner.get(), nullptr) << "Die is anonymous, and recorded too";
    EXPECT_EQ(e.LastDamageType, DamageType::Instant);
    EXPECT_FLOAT_EQ(e.LastDamage, 200.0f) << "twice the health";
    EXPECT_EQ(blood->particleCount(), 2) << "the effect plays for both";
    EXPECT_TRUE(kills->kills.empty());
}

// Die goes through the same path as a hit, with type Instant and twice the health as damage. Full
// defence against Instant therefore stops it, while an unprotected entity of 40 health records 80.
TEST_F(Hits, DieIsAnInstantHitThatDefenceCanStop) {
    HitEntity& attacker = entity("Attacker");
    HitEntity& shielded = entity("Shielded");
    shielded.Defence.SetValue(DamageType::Instant, 1.0f);
    shielded.Die(&attacker);
    EXPECT_FALSE(shielded.IsDead());
    EXPECT_FLOAT_EQ(shielded.Health.Current, 100.0f);

    HitEntity& e = entity("Plain", 40.0f);
    // Damage equal to the remaining health already kills: 40 against 40 is a death, 39.9 is not.
    EXPECT_TRUE(e.DeadByDamage(40.0f));
    EXPECT_FALSE(e.DeadByDamage(39.9f));
    e.Die(&attacker);
    EXPECT_TRUE(e.IsDead());
    EXPECT_FLOAT_EQ(e.LastDamage, 80.0f);
    EXPECT_EQ(e.LastHitOwner.get(), &attacker);
}

TEST_F(Hits, ADeathIsAnnouncedOnceAndLaterHitsAreIgnored) {
    HitEntity& attacker = entity("Attacker");
    HitEntity& e = entity();
    e.Faction = Game::Faction::Gang;
    e.transform().setPosition({3.0f, 0.0f, 4.0f});
    // Must come before watch, or the death listener would be removed and deaths would stay at 0.
    // It also registers the entity, which gives the later check that death unregisters it
    // something to prove.
    e.Initialization(true, true);
    Events seen;
    seen.watch(e);
    hit(e, 150.0f, DamageType::Bullet, &attacker);
    ASSERT_TRUE(e.IsDead());
    EXPECT_EQ(seen.deaths, 1);
    ASSERT_EQ(kills->kills.size(), 1u);
    EXPECT_EQ(kills->kills[0].position, Vec3(3.0f, 0.0f, 4.0f));
    EXPECT_EQ(kills->kills[0].faction, Game::Faction::Gang);
    EXPECT_EQ(kills->kills[0].victim, &e);
    EXPECT_EQ(kills->kills[0].killer, &attacker);
    EXPECT_TRUE(Game::EntityManager::Instance().EntityWasKilled(e));
    EXPECT_FALSE(Game::EntityManager::Instance().IsRegistered(e));
    // The amount is not cut down to the health that was left: 150 is reported although only 100
    // could be lost.
    EXPECT_EQ(seen.damages, std::vector<float>{150.0f}) << "the damage event follows the death";

    // Three different ways to strike a dead entity follow: a hit, a direct OnDie and Die. None may
    // overwrite the killer, raise a second death or forward another kill.
    hit(e, 30.0f, DamageType::Explosion, nullptr);
    e.OnDie();
    e.Die();
    EXPECT_EQ(e.LastHitOwner.get(), &attacker) << "a dead entity records nothing";
    EXPECT_EQ(e.LastDamageType, DamageType::Bullet);
    EXPECT_EQ(seen.hits, 1);
    EXPECT_EQ(seen.deaths, 1);
    EXPECT_EQ(kills->kills.size(), 1u);
    EXPECT_EQ(blood->particleCount(), 1) << "and plays no effect";
}

TEST_F(Hits, ResurrectionWorksOnlyOnTheDeadAndKeepsTheDeathListeners) {
    HitEntity& e = entity();
    Events seen;
    seen.watch(e);
    // The call on a living entity must return before it registers anything, which the registration
    // check below makes visible.
    e.Resurrect(true);
    EXPECT_EQ(seen.resurrections, 0) << "a living entity is not resurrected";
    EXPECT_FALSE(Game::EntityManager::Instance().IsRegistered(e));

    hit(e, 100.0f);
    ASSERT_TRUE(e.IsDead());
    e.Resurrect(true);
    EXPECT_FALSE(e.IsDead());
    EXPECT_FLOAT_EQ(e.Health.Current, 100.0f);
    EXPECT_EQ(seen.resurrections, 1);
    EXPECT_TRUE(Game::EntityManager::Instance().IsRegistered(e));
    // Coming back also clears the killed mark, so the EntityManager does not list the entity as
    // both registered and killed.
    EXPECT_FALSE(Game::EntityManager::Instance().EntityWasKilled(e));

    hit(e, 100.0f);
    EXPECT_EQ(seen.deaths, 2) << "resurrection keeps the death listeners";
}

TEST_F(Hits, SetUpDropsTheDeathListenersOnly) {
    HitEntity& e = entity();
    // Leaves health at 40 and the last type at Energy, so that the values checked after
    // Initialization can only come from a reset.
    hit(e, 60.0f, DamageType::Energy);
    Events seen;
    // Watches before Initialization on purpose: the same hit then shows that the death listener is
    // gone while the hit and damage listeners remain.
    seen.watch(e);
    e.Initialization(true, true);
    EXPECT_FLOAT_EQ(e.Health.Current, 100.0f);
    EXPECT_EQ(e.LastDamageType, DamageType::Instant);
    EXPECT_TRUE(Game::EntityManager::Instance().IsRegistered(e));
    hit(e, 100.0f);
    EXPECT_TRUE(e.IsDead());
    EXPECT_EQ(seen.deaths, 0);
    EXPECT_EQ(seen.hits, 1);
    EXPECT_EQ(seen.damages.size(), 1u);
    // Clears the dead state but leaves health at 0, so an entity set up this way is alive with
    // nothing left.
    e.Initialization(false, false);
    EXPECT_FALSE(e.IsDead());
    EXPECT_FLOAT_EQ(e.Health.Current, 0.0f) << "health is refilled only when asked";
}

// LastHitOwner does not keep the attacker alive and must read as null once it is destroyed. Code
// that uses it has to check for null, even after a hit that had an owner.
TEST_F(Hits, AnAttackerThatIsGoneReadsEmpty) {
    HitEntity& attacker = entity("Attacker");
    HitEntity& e = entity();
    hit(e, 30.0f, DamageType::Bullet, &attacker);
    world().destroy(attacker.gameObject());
    frame();
    EXPECT_FALSE(e.LastHitOwner.alive());
    EXPECT_EQ(e.LastHitOwner.get(), nullptr);
    // The entity still has 70 health, so the death is called for directly; OnDie takes the killer
    // from LastHitOwner, which is empty by now.
    e.OnDie();
    ASSERT_EQ(kills->kills.size(), 1u);
    EXPECT_EQ(kills->kills[0].killer, nullptr) << "the kill event gets no killer";
}

// Input that is not finite is dropped before anything is recorded, since a NaN in Health would
// make later comparisons with it false. Negative damage is different: it still counts as a hit,
// but with 0 damage, so it cannot heal. Both cases log one warning.
TEST_F(Hits, DamageThatIsNotANumberIsRefusedAndNegativeDamageCountsAsNone) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Row {
        float damage;
        float reduction;
        bool recorded;
    };
    const Row rows[] = {
        {nan, 0.0f, false}, {inf, 0.0f, false}, {-inf, 0.0f, false}, {10.0f, nan, false}, {-20.0f, 0.0f, true}};
    for (const Row& r : rows) {
        // The warnings are counted per row, so those of earlier rows must go first.
        log.clear();
        HitEntity& e = entity();
        Events seen;
        seen.watch(e);
        hit(e, r.damage, DamageType::Bullet, nullptr, r.reduction);
        const std::string row = std::to_string(r.damage) + " / " + std::to_string(r.reduction);
        EXPECT_FLOAT_EQ(e.Health.Current, 100.0f) << row;
        EXPECT_FALSE(e.IsDead()) << row;
        EXPECT_EQ(log.count(LogLevel::Warning), 1u) << row;
        EXPECT_EQ(seen.hits, r.recorded ? 1 : 0) << row;
        if (r.recorded) {
            EXPECT_EQ(seen.damages, std::vector<float>{0.0f}) << row;
            EXPECT_FLOAT_EQ(e.LastDamage, 0.0f) << row;
        }
    }
}

// Healing stops at the maximum: 90 + 25 gives 100, not 115. The dead row stays at 0, so a pickup
// cannot bring an entity back.
TEST_F(Hits, HealthPickupsHealOnlyTheLivingBelowTheirMaximum) {
    struct Row {
        float health;
        bool dead;
        float after;
    };
    const Row rows[] = {{40.0f, false, 65.0f}, {90.0f, false, 100.0f}, {100.0f, false, 100.0f}, {0.0f, true, 0.0f}};
    for (const Row& r : rows) {
        HitEntity& e = entity();
        // Health and the dead flag are written directly, which sets up the state without a hit or
        // death event.
        e.Health.Current = r.health;
        e.Dead = r.dead;
        // The result is false in each row, whether or not health was added, so it does not tell a
        // caller if the pickup had an effect.
        EXPECT_FALSE(e.OnHealthPickUp(25.0f));
        EXPECT_FLOAT_EQ(e.Health.Current, r.after) << r.health;
    }
}

TEST_F(Hits, TheShootOffsetIsReadInWorldAxesAndStoredLocal) {
    HitEntity& e = entity();
    e.transform().setRotation(Quat::fromEuler(0.0f, 90.0f, 0.0f));
    // Set after the turn, yet stored unchanged; the rotation is applied on reading. One unit right
    // gives (0, 0, -1), two up (0, 2, 0) and three forward (3, 0, 0), which add up to (3, 2, -1).
    e.SetNPCShootVectorOffset({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(e.NpcShootVectorOffset, Vec3(1.0f, 2.0f, 3.0f));
    // Turned a quarter to the right: its right is world back, its forward world right.
    EXPECT_EQ(e.NPCShootVectorOffset(), Vec3(3.0f, 2.0f, -1.0f));
}

// --- the player ---------------------------------------------------------------

TEST_F(Hits, ThePlayersArmourTakesTheWholeHitHoweverLittleIsLeft) {
    buildPlayerScene();
    addArmour(1.0f, true);
    frame();  // the armour manager starts
    // A single point of armour meets 500 damage; nothing of the other 499 is passed on to health.
    hit(*player, 500.0f, DamageType::Bullet);
    EXPECT_FLOAT_EQ(player->Health.Current, 100.0f);
    EXPECT_FLOAT_EQ(armour->BodyArmor.Current, 0.0f);
    EXPECT_FALSE(sliderShown()) << "no plate left: the slider hides";
    hit(*player, 30.0f, DamageType::Bullet);
    EXPECT_FLOAT_EQ(player->Health.Current, 70.0f) << "the next hit goes to health";
}

// The armour ends at its full 50: water goes straight to the player's health, and a hit on another
// entity must not touch armour that belongs to the player.
TEST_F(Hits, WaterAndOtherEntitiesNeverReachTheArmour) {
    buildPlayerScene();
    addArmour(50.0f, true);
    frame();
    hit(*player, 10.0f, DamageType::Water);
    EXPECT_FLOAT_EQ(player->Health.Current, 90.0f);
    HitEntity& npc = entity("Npc");
    hit(npc, 10.0f, DamageType::Bullet);
    EXPECT_FLOAT_EQ(npc.Health.Current, 90.0f);
    EXPECT_FLOAT_EQ(armour->BodyArmor.Current, 50.0f);
}

TEST_F(Hits, AStoredHealthKitSavesThePlayerOnlyFromBulletsAndBlows) {
    buildPlayerScene();
    playertest::Announcements announced;
    struct Row {
        DamageType type;
        bool saved;
    };
    const Row rows[] = {{DamageType::MeleeHit, true},   {DamageType::Bullet, true}, {DamageType::Instant, false},
                        {DamageType::Explosion, false}, {DamageType::Water, false}, {DamageType::Collision, false},
                        {DamageType::Energy, false}};
    for (const Row& r : rows) {
        // Earlier rows may have killed the player, so it is brought back and its kits are reset
        // before the next hit.
        player->Initialization(true, false);
        setKits(2);
        announced.entries.clear();
        // 250 is more than the full 100 health, so without a rescue the hit is fatal for each
        // type.
        hit(*player, 250.0f, r.type);
        const int type = static_cast<int>(r.type);
        EXPECT_EQ(player->IsDead(), !r.saved) << type;
        // A rescue uses up exactly one kit and restores full health; a death of a type that kits
        // do not cover leaves both in place.
        EXPECT_EQ(kits(), r.saved ? 1 : 2) << type;
        EXPECT_FLOAT_EQ(player->Health.Current, r.saved ? 100.0f : 0.0f) << type;
        EXPECT_EQ(announced.entries.size(), r.saved ? 1u : 0u) << type;
        if (r.saved) {
            EXPECT_EQ(announced.entries[0].amount, 1) << type;
        }
    }
    player->Initialization(true, false);
    setKits(0);
    hit(*player, 250.0f, DamageType::Bullet);
    EXPECT_TRUE(player->IsDead()) << "no kit, no rescue";
    // The list is not cleared during this test, so it covers the five unsaved rows as well as this
    // last death.
    EXPECT_TRUE(kills->kills.empty()) << "the hero's death is not a kill event";
    EXPECT_FALSE(Game::EntityManager::Instance().EntityWasKilled(*player));
}

TEST_F(Hits, AKitIsNoRescueForAnEntityThatIsNotThePlayer) {
    buildPlayerScene();
    // The kits belong to the player, so they must be neither used nor lost when somebody else
    // dies.
    setKits(2);
    HitEntity& npc = entity("Npc");
    hit(npc, 250.0f, DamageType::Bullet);
    EXPECT_TRUE(npc.IsDead());
    EXPECT_EQ(kits(), 2);
}

}  // namespace
