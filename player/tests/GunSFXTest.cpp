/*
 * Fires a gun's muzzle effect once and checks that it moves to the muzzle, plays its particle
 * systems, and refers to its own systems again when copied.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "player/body/GunSFX.hpp"

using namespace engine;

namespace {

class MuzzleFlash : public testkit::EngineTest {};

TEST_F(MuzzleFlash, AShotMovesTheEffectToTheMuzzleAndPlaysEverySystem) {
    GameObject& gun = object("Flash");
    // Kept inactive until both children exist, because the effect collects its particle systems
    // when it wakes and would otherwise find none.
    gun.setActive(false);
    ParticleSystem* systems[2];
    for (int i = 0; i < 2; ++i) {
        systems[i] = &gun.createChild(i == 0 ? "Smoke" : "Fire").addComponent<ParticleSystem>();
        systems[i]->main.playOnAwake = false;
    }
    Game::GunSFX& flash = gun.addComponent<Game::GunSFX>();
    gun.setActive(true);
    ASSERT_EQ(flash.emmiters.size(), 2u) << "collected when it wakes";
    EXPECT_FALSE(systems[0]->isPlaying());

    flash.Emit({1.0f, 2.0f, 3.0f}, Vec3::right());
    EXPECT_EQ(gun.transform().position(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(gun.transform().forward(), Vec3::right());
    EXPECT_TRUE(systems[0]->isPlaying());
    EXPECT_TRUE(systems[1]->isPlaying());

    // If the copied list still pointed at the first gun's children, shots from the copy would play
    // the effect there.
    GameObject& copy = world().instantiate(gun);
    Game::GunSFX* copied = copy.get<Game::GunSFX>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->emmiters[0].get()->gameObject().isChildOf(copy)) << "a copy plays its own systems";
}

}  // namespace
