// The effects that follow the hero rather than the camera mode: speed lines
// and the underwater look.
#include <gtest/gtest.h>

#include "camera/effects/SpeedEffect.hpp"
#include "camera/framework/UnderwaterEffect.hpp"
#include "camera/tests/CameraSceneFixture.hpp"
#include "engine/render/RenderSystem.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"

using namespace Game;

namespace {

// The lines react to the speed of the hero's body, which the tests set directly; no walking code
// takes part.
class SpeedEffectTest : public cameratest::CameraScene {
protected:
    // Gravity is off so that the velocity set by a test is the whole speed. The effect's object is
    // inactive until its camera, root and lines are assigned.
    void SetUp() override {
        engine::GameObject& hero = object("Hero");
        body = &hero.addComponent<engine::Rigidbody>();
        body->setUseGravity(false);
        hero.addComponent<engine::SphereCollider>();
        hero.addComponent<Game::Player>();
        object("Managers").addComponent<PlayerManager>();

        engine::GameObject& rigObject = object("SpeedLines");
        rigObject.setActive(false);
        effect = &rigObject.addComponent<SpeedEffect>();
        linesCamera = &rigObject.createChild("LinesCamera").addComponent<engine::Camera>();
        root = &rigObject.createChild("Lines");
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& line = root->createChild("Line" + std::to_string(i));
            // The height of 1 is there to be checked later: the effect may change a line's depth
            // but must leave this value alone. The depth starts at 0, so finding it near 10 proves
            // that the effect moved the line.
            line.transform().setLocalPosition({static_cast<float>(i), 1.0f, 0.0f});
            effect->lines.emplace_back(&line.transform());
        }
        effect->m_SpeedEffectCamera = engine::Ref<engine::Camera>(linesCamera);
        effect->m_RootLines = engine::Ref<engine::GameObject>(root);
        rigObject.setActive(true);
    }
    // Runs two frames at the given speed, so the effect is judged on a speed that has already
    // lasted a whole frame.
    void moveAt(float speed) {
        body->setVelocity({0.0f, 0.0f, speed});
        frame();
        body->setVelocity({0.0f, 0.0f, speed});  // the step's drag-free body keeps it, set again to be sure
        frame();
    }

    engine::Rigidbody* body = nullptr;
    SpeedEffect* effect = nullptr;
    engine::Camera* linesCamera = nullptr;
    engine::GameObject* root = nullptr;
};

}  // namespace

TEST_F(SpeedEffectTest, LinesShowAboveTheEnablingSpeedAndMoveOnTheSquaredSpeed) {
    // 5 m/s is the limit itself and still shows nothing; the lines need a speed above it.
    moveAt(5.0f);
    EXPECT_FALSE(root->activeSelf()) << "at 5 m/s no lines";
    EXPECT_FALSE(linesCamera->enabled());
    struct Case {
        float speed;
        float depth;
    };
    // The share is taken on squared speeds: sqrt((25 + 400) / 2) is half way.
    for (const Case c : {Case{25.0f, -4.0f}, Case{20.0f, -4.0f}, Case{std::sqrt((25.0f + 400.0f) / 2.0f), -6.0f}}) {
        moveAt(c.speed);
        EXPECT_TRUE(root->activeSelf()) << c.speed;
        EXPECT_TRUE(linesCamera->enabled()) << c.speed;
        EXPECT_NEAR(root->transform().localPosition().z, c.depth, 1e-3f) << c.speed;
        // Each line at its depth, spread by at most 0.5; the group rolled by at most 0.5 degrees.
        for (const engine::Ref<engine::Transform>& line : effect->lines) {
            EXPECT_NEAR(line->localPosition().z, 10.0f, 0.5f + 1e-5f);
            EXPECT_FLOAT_EQ(line->localPosition().y, 1.0f);
        }
        // A small roll to the other side may be read back as an angle near 360. The difference
        // from 0 turns 359.7 into -0.3, so the limit can be checked on both sides.
        const float roll = engine::mathf::deltaAngle(0.0f, root->transform().localEulerAngles().z);
        EXPECT_LE(std::fabs(roll), 0.5f + 1e-3f);
    }
    // The lines are still showing from the loop, so this covers the way back down as well.
    moveAt(2.0f);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(linesCamera->enabled());
}

namespace {

// The camera is held at a fixed height and the tests report a water surface to the effect, so the
// difference of the two heights decides the outcome.
class UnderwaterTest : public cameratest::CameraScene {
protected:
    void SetUp() override {
        makeHero();
        rig = buildRig(&heroObject->transform());
        // Without an active camera mode nothing moves the camera, and the height set by hand at
        // the end of SetUp stays.
        rig.manager->SetMode(CameraManager::Type::None, false);
        engine::GameObject& o = object("Underwater");
        o.setActive(false);
        water = &o.addComponent<UnderwaterEffect>();
        water->FogColor = {0.0f, 0.3f, 0.4f, 1.0f};
        water->FogStartDistance = 40.0f;
        // The scene's own fog colour differs from the effect's in every colour channel and is set
        // before the effect wakes, so a test can tell whether it has been put back.
        engine::renderOrNull()->renderSettings().fogColor = {0.9f, 0.9f, 0.9f, 1.0f};
        o.setActive(true);
        frame();
        rig.camera->transform().setPosition({0.0f, 2.0f, 0.0f});
    }
    // Refers to the live settings, so a call after a frame sees what the effect has just written.
    // It needs an existing render system.
    const engine::RenderSettings& fog() { return engine::renderOrNull()->renderSettings(); }

    cameratest::Rig rig;
    UnderwaterEffect* water = nullptr;
};

}  // namespace

TEST_F(UnderwaterTest, TheLookTurnsOnAtOneTenthBelowTheSurfaceAndOffAgain) {
    // The field holds the height of the surface in the world, not a distance. With the camera at
    // 2.0, a value of 2.09 puts it 0.09 below the surface.
    water->depth = 2.0f + 0.09f;
    frame();
    EXPECT_FALSE(water->effectEnabled) << "0.09 below is not under";
    EXPECT_FLOAT_EQ(water->depth, UnderwaterEffect::kNoDepth) << "and the report is forgotten";

    water->depth = 2.0f + 0.1f;
    frame();
    ASSERT_TRUE(water->effectEnabled);
    EXPECT_TRUE(fog().fog);
    EXPECT_FLOAT_EQ(fog().fogStartDistance, 10.0f);
    // The 40 given as FogStartDistance in SetUp arrives here as the end of the fog, with the start
    // at 10.
    EXPECT_FLOAT_EQ(fog().fogEndDistance, 40.0f);
    EXPECT_FLOAT_EQ(fog().fogColor.b, 0.4f);
    // The background becomes one colour that matches the fog, so the empty distance does not stand
    // out from fogged objects.
    EXPECT_EQ(rig.camera->clearFlags(), engine::CameraClearFlags::SolidColor);
    EXPECT_FLOAT_EQ(rig.camera->backgroundColor().g, 0.3f);

    frame();
    EXPECT_TRUE(water->effectEnabled) << "the surface is still above the camera";
    // The camera rises out of the water for one frame: off, and the surface is forgotten.
    rig.camera->transform().setPosition({0.0f, 3.0f, 0.0f});
    frame();
    rig.camera->transform().setPosition({0.0f, 2.0f, 0.0f});
    // At 2.0 the camera would again be under the surface at 2.1. The look stays off only because
    // the frame above the water cleared the stored height.
    frame();  // back down, but with no new report from the sensor
    EXPECT_FLOAT_EQ(water->depth, UnderwaterEffect::kNoDepth);
    EXPECT_FALSE(water->effectEnabled);
    EXPECT_FALSE(fog().fog);
    EXPECT_FLOAT_EQ(fog().fogColor.r, 0.9f) << "the scene's own fog colour is back";
    EXPECT_EQ(rig.camera->clearFlags(), engine::CameraClearFlags::Skybox);
}

TEST_F(UnderwaterTest, DisablingTheComponentEndsTheLook) {
    // The surface is 8 above the camera, far past the limit of 0.1.
    water->SetDepth(10.0f);
    frame();
    ASSERT_TRUE(water->effectEnabled);
    // No frame follows, so disabling itself must restore the fog; a disabled component gets no
    // later update in which to do it.
    water->setEnabled(false);
    EXPECT_FALSE(water->effectEnabled);
    EXPECT_FALSE(fog().fog);
}
