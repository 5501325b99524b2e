/*
 * Runs camera post-process effects through whole frames and checks the blits the render system
 * records for them. The effects blit from a source to a destination inside onPostProcess, and the
 * tests read the outcome from render().blits(), which holds the latest frame only. The fixture
 * adds the render system, sets a 640 x 360 screen, registers the shader and creates one camera, so
 * a test just attaches effects and calls frame().
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/PostProcessEffect.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/Shader.hpp"
#include "engine/testing/EngineFixture.hpp"

using namespace engine;

namespace {

// A crosshatch-like effect: a time parameter and the source size go into its
// material, then the image is drawn through it.
class HatchEffect : public PostProcessEffect {
public:
    // Raised before each upload, so the material sees 2 on the first frame and 3 on the second,
    // not the starting 1.
    float timeX = 1.0f;
    std::shared_ptr<Material> material;
    void onPostProcess(RenderTexture& source, RenderTexture& destination) override {
        // Without a material the effect still copies the source on, so its destination is filled.
        // The record of that blit has a null material.
        if (!material) {
            render().blit(source, &destination);
            return;
        }
        timeX += 1.0f;
        material->setFloat("_TimeX", timeX);
        material->setVector("_ScreenResolution",
                            {static_cast<float>(source.width()), static_cast<float>(source.height()), 0, 0});
        render().blit(source, &destination, material.get());
    }
};

// Throws before it blits, so it leaves no record of its own.
class ThrowingEffect : public PostProcessEffect {
public:
    void onPostProcess(RenderTexture&, RenderTexture&) override { throw std::runtime_error("effect failed"); }
};

class RenderPostProcess : public testkit::EngineTest {
protected:
    // The module goes in first because the lines below reach the screen and the shader library
    // through render(). The shader name is the one the tests pass to Material::create.
    RenderPostProcess() {
        engine.addModule(std::make_unique<RenderSystem>(engine));
        render().screen().setResolution(640, 360, true);
        render().shaders().add("PostEffect/Drawing_Crosshatch");
        cam = &object("GameCamera").addComponent<Camera>();
    }
    Camera* cam = nullptr;
};

}  // namespace

TEST_F(RenderPostProcess, EachFrameTheEffectsOfEveryCameraRunAndTheirBlitsAreRecorded) {
    HatchEffect& hatch = cam->gameObject().addComponent<HatchEffect>();
    hatch.material = Material::create("PostEffect/Drawing_Crosshatch");
    frame();
    ASSERT_EQ(render().blits().size(), 1u);
    // Taken by value because the next frame() replaces the list, and this record is read again
    // afterwards.
    BlitRecord first = render().blits()[0];
    EXPECT_EQ(first.camera, "GameCamera");
    EXPECT_EQ(first.destination, "Screen");
    EXPECT_EQ(first.sourceWidth, 640);
    EXPECT_EQ(first.sourceHeight, 360);
    ASSERT_NE(first.material, nullptr);
    // timeX starts at 1 and is raised once before the upload, giving 2.
    EXPECT_EQ(first.material->getFloat("_TimeX"), 2.0f);
    EXPECT_EQ(first.material->getVector("_ScreenResolution"), Vec4(640, 360, 0, 0));

    frame();
    ASSERT_EQ(render().blits().size(), 1u) << "the list holds the latest frame";
    EXPECT_EQ(render().blits()[0].material->getFloat("_TimeX"), 3.0f);
    // The live material now holds 3. Reading 2 here shows that the record carries the values from
    // its own blit and does not share the effect's material.
    EXPECT_EQ(first.material->getFloat("_TimeX"), 2.0f) << "records keep the values of their blit";

    // With its only effect disabled the camera blits nothing, and the list is emptied instead of
    // keeping the last frame's record.
    hatch.setEnabled(false);
    frame();
    EXPECT_TRUE(render().blits().empty());
}

TEST_F(RenderPostProcess, EffectsChainInComponentOrderIntoTheCamerasTarget) {
    // The target's size differs from the 640 x 360 screen, so a destination width of 320 can only
    // come from this texture.
    cam->targetTexture = std::make_shared<RenderTexture>(320, 180);
    cam->targetTexture->setName("Far range");
    // This effect gets no material and the next one does, which lets the records show the order in
    // which they ran.
    cam->gameObject().addComponent<HatchEffect>();
    HatchEffect& second = cam->gameObject().addComponent<HatchEffect>();
    second.material = Material::create("PostEffect/Drawing_Crosshatch");
    frame();
    ASSERT_EQ(render().blits().size(), 2u);
    EXPECT_EQ(render().blits()[0].material, nullptr) << "the first is a plain copy";
    // The two effects are linked by an intermediate image: what the first writes is what the
    // second reads. Only the last one writes to the camera's target.
    EXPECT_EQ(render().blits()[0].destination, render().blits()[1].source);
    EXPECT_EQ(render().blits()[1].destination, "Far range");
    EXPECT_EQ(render().blits()[1].destinationWidth, 320);
}

TEST_F(RenderPostProcess, AThrowingEffectIsLoggedAndTheOthersStillRun) {
    // Added first, so it fails before the other effect has had its turn.
    cam->gameObject().addComponent<ThrowingEffect>();
    cam->gameObject().addComponent<HatchEffect>();
    frame();
    EXPECT_TRUE(log.has(LogLevel::Exception, "effect failed"));
    EXPECT_EQ(render().blits().size(), 1u);
}

TEST_F(RenderPostProcess, CamerasWithoutEffectsOrDisabledCamerasBlitNothing) {
    // One frame covers both cases: this effect sits on a camera that is disabled below, and the
    // enabled camera has no effect.
    HatchEffect& hatch = cam->gameObject().addComponent<HatchEffect>();
    (void)hatch;
    cam->setEnabled(false);
    object("Other").addComponent<Camera>();
    frame();
    EXPECT_TRUE(render().blits().empty());
}
