/*
 * Checks the rigs that show hits: a hit moves the rig to its point and makes the listed particle
 * systems emit, and the current instance is kept per effect kind and dropped when its rig is
 * destroyed.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "weapons/BloodHitEffect.hpp"
#include "weapons/SparksHitEffect.hpp"

using namespace engine;

namespace {

class HitEffects : public testkit::EngineTest {};

TEST_F(HitEffects, EachHitMovesTheRigAndEveryRigSystemEmitsItsCount) {
    GameObject& o = object("Sparks");
    Game::SparksHitEffect& rig = o.addComponent<Game::SparksHitEffect>();
    rig.countEmit = 3;
    for (const char* name : {"Hot", "Cold"}) {
        ParticleSystem& p = o.createChild(name).addComponent<ParticleSystem>();
        // Keeps the systems from starting by themselves, which would add particles to the count
        // checked below.
        p.main.playOnAwake = false;
        rig.m_Particles.emplace_back(&p);
    }
    rig.Emit({1.0f, 0.0f, 2.0f});
    rig.Emit({4.0f, 0.0f, 5.0f});
    EXPECT_EQ(o.transform().position(), Vec3(4.0f, 0.0f, 5.0f));
    // Two hits of 3 make 6; no frame runs in between, so no particle has aged away.
    for (const Ref<ParticleSystem>& p : rig.m_Particles) EXPECT_EQ(p.get()->particleCount(), 6);
}

TEST_F(HitEffects, TheInstanceIsTheRigThatWokeLastAndNoneWithoutOne) {
    EXPECT_EQ(Game::BloodHitEffect::Instance(), nullptr);
    Game::BloodHitEffect& first = object("Blood").addComponent<Game::BloodHitEffect>();
    EXPECT_EQ(Game::BloodHitEffect::Instance(), &first);
    EXPECT_EQ(Game::SparksHitEffect::Instance(), nullptr) << "each kind has its own";
    world().destroyNow(first.gameObject());
    EXPECT_EQ(Game::BloodHitEffect::Instance(), nullptr);
}

}  // namespace
