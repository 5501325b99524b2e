/*
 * Checks that the sky material's rotation grows with game time and that a scene without such a
 * material runs without errors.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "world/behaviours/SkyboxRotate.hpp"

using namespace engine;

namespace {

class Sky : public testkit::EngineTest {};

TEST_F(Sky, TheSkyTurnsAThirdOfADegreePerSecondOfGameTime) {
    std::shared_ptr<Material> sky = Material::create("Skybox/Procedural");
    ASSERT_NE(sky, nullptr);
    render().renderSettings().skybox = sky;
    object("Sky").addComponent<Game::SkyboxRotate>();
    frames(50);  // one second of physics steps
    // Fifty steps of 0.02 s at 0.35 degrees a second add up to 0.35.
    EXPECT_NEAR(sky->getFloat("_Rotation"), 0.35f, 1e-4f);
    time().setScale(0.0f);
    frames(10);
    EXPECT_NEAR(sky->getFloat("_Rotation"), 0.35f, 1e-4f) << "a paused game holds the sky";
}

TEST_F(Sky, WithoutASkyMaterialNothingHappens) {
    object("Sky").addComponent<Game::SkyboxRotate>();
    frames(3);
    // With no material to read a rotation from, the log is the only place where a failure would
    // show.
    EXPECT_EQ(log.count(LogLevel::Exception) + log.count(LogLevel::Error), 0u);
}

}  // namespace
