// The stacked game camera: depth ranges per configuration, the backdrop, the
// render textures, and the object cycler beside it.
#include <gtest/gtest.h>

#include <cmath>

#include "camera/manager/CameraSwitch.hpp"
#include "camera/manager/MultiCamera.hpp"
#include "camera/manager/MultiCamerasConfig.hpp"
#include "camera/tests/CameraSceneFixture.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "engine/ui/Text.hpp"

using namespace Game;
using engine::LogLevel;
using engine::testkit::nearVec;

namespace {

// One object carries the main camera and the stack, with two farther cameras and the backdrop as
// its children. The configurations are members, so they outlive each call that hands the stack a
// pointer to them.
class MultiCameraTest : public cameratest::CameraScene {
protected:
    // The object is inactive while the camera list and the backdrop are filled in, since waking
    // already sets up the cameras and their textures.
    void SetUp() override {
        engine::GameObject& rigObject = object("GameCamera");
        rigObject.setActive(false);
        main = &rigObject.addComponent<engine::Camera>();
        far = &rigObject.createChild("Far").addComponent<engine::Camera>();
        farther = &rigObject.createChild("Farther").addComponent<engine::Camera>();
        backdrop = &rigObject.createChild("Screen");
        stack = &rigObject.addComponent<MultiCamera>();
        stack->stackCameras = {engine::Ref<engine::Camera>(main), engine::Ref<engine::Camera>(far),
                               engine::Ref<engine::Camera>(farther)};
        stack->screen = engine::Ref<engine::GameObject>(backdrop);
        // The shares add up along the stack: the first camera ends at 0.3 of the far distance and
        // the second at 0.3 + 0.7 = 1.0. The configuration for one camera leaves CamerasNumber at
        // its default.
        two.CamerasNumber = 2;
        two.camerasFarClipPlans = {0.3f, 0.7f};
        one.camerasFarClipPlans = {1.0f};
        rigObject.setActive(true);
    }

    // Plain pointers to components that belong to their scene objects; the fixture does not delete
    // them.
    engine::Camera* main = nullptr;
    engine::Camera* far = nullptr;
    engine::Camera* farther = nullptr;
    engine::GameObject* backdrop = nullptr;
    MultiCamera* stack = nullptr;
    MultiCamerasConfig one, two;
};

}  // namespace

TEST_F(MultiCameraTest, AtWakeOnlyTheMainCameraDrawsAndTheFartherOnesGetSmallerTextures) {
    EXPECT_TRUE(main->enabled());
    EXPECT_FALSE(far->enabled());
    EXPECT_FALSE(farther->enabled());
    EXPECT_EQ(main->clearFlags, engine::CameraClearFlags::Skybox);
    EXPECT_FALSE(backdrop->activeSelf());
    EXPECT_EQ(stack->ActiveCamerasNumber(), 1);
    EXPECT_TRUE(stack->CheckCameras());
    // 1920 x 1080: a quarter, then a sixteenth.
    ASSERT_TRUE(far->targetTexture);
    // Each farther camera gets a quarter of the previous size per side. For the last one 1080 / 16
    // = 67.5, and the fraction is dropped.
    EXPECT_EQ(far->targetTexture->width(), 480);
    EXPECT_EQ(far->targetTexture->height(), 270);
    ASSERT_TRUE(farther->targetTexture);
    EXPECT_EQ(farther->targetTexture->width(), 120);
    EXPECT_EQ(farther->targetTexture->height(), 67);
    EXPECT_FLOAT_EQ(stack->AspectRatio(), 1920.0f / 1080.0f);
}

TEST_F(MultiCameraTest, TwoCamerasSplitTheFarDistanceByTheirSharesWithAThreeUnitOverlap) {
    // Configuration first, distance second, and both take effect without a frame. The checks
    // follow directly on the calls.
    stack->SetMultiCamerasConfig(&two);
    stack->SetCameraFarClipPlan(1000.0f);
    EXPECT_TRUE(far->enabled());
    EXPECT_FALSE(farther->enabled());
    EXPECT_EQ(main->clearFlags, engine::CameraClearFlags::Depth);
    EXPECT_FLOAT_EQ(main->nearClipPlane, 0.3f);
    EXPECT_FLOAT_EQ(main->farClipPlane, 300.0f);
    // The second camera starts 3 units before the first one ends, at 300 - 3 = 297, so there is no
    // gap between the two ranges.
    EXPECT_FLOAT_EQ(far->nearClipPlane, 297.0f);
    EXPECT_FLOAT_EQ(far->farClipPlane, 1000.0f);
    EXPECT_FLOAT_EQ(stack->farClipPlane(), 1000.0f) << "read from the last active camera";
    // The backdrop at the far end of the main camera's range, sized to fill the view.
    ASSERT_TRUE(backdrop->activeSelf());
    // The backdrop stands half a unit inside the main camera's far plane at 300, otherwise it
    // would be clipped. It is also lowered by 0.0032 of that range, here 0.96.
    EXPECT_TRUE(nearVec(backdrop->transform().localPosition(), {0.0f, -0.0032f * 300.0f, 299.5f}, 1e-3f));
    // The view's height at a distance d is 2 * d * tan(fov / 2); dividing by 360 both halves the
    // angle and converts it to radians. At 60 degrees this is about 345.8, and the width is that
    // times the aspect ratio.
    const float h = 2.0f * 299.5f * std::tan(60.0f * engine::kPi / 360.0f);
    EXPECT_TRUE(nearVec(backdrop->transform().localScale(), {h * 1920.0f / 1080.0f, h, 1.0f}, 1e-2f));

    // A narrower view needs a smaller backdrop at the same distance, about 218 high at 40 degrees.
    // It has to be resized by this call, as no frame follows.
    stack->SetFieldOfView(40.0f);
    EXPECT_FLOAT_EQ(main->fieldOfView, 40.0f);
    EXPECT_FLOAT_EQ(far->fieldOfView, 40.0f);
    EXPECT_FLOAT_EQ(farther->fieldOfView, 60.0f) << "inactive cameras keep theirs";
    const float h40 = 2.0f * 299.5f * std::tan(40.0f * engine::kPi / 360.0f);
    EXPECT_NEAR(backdrop->transform().localScale().y, h40, 1e-2f);
}

TEST_F(MultiCameraTest, BackToOneCameraKeepsTheFarDistanceAndTheLookOfTheLastCamera) {
    stack->SetMultiCamerasConfig(&two);
    stack->SetCameraFarClipPlan(800.0f);
    // With two cameras active, flags and colour go to the last one, which draws what lies behind
    // everything else.
    stack->SetclearFlags(engine::CameraClearFlags::SolidColor);
    stack->SetbackgroundColor({0.1f, 0.2f, 0.3f, 1.0f});
    EXPECT_EQ(far->clearFlags, engine::CameraClearFlags::SolidColor) << "the last active camera's";
    // Once the far camera is off, the main camera is the last one. It must take over the far
    // distance, the clear flags and the colour, or the background would change with the number of
    // cameras.
    stack->SetMultiCamerasConfig(&one);
    EXPECT_FALSE(far->enabled());
    EXPECT_FALSE(backdrop->activeSelf());
    EXPECT_FLOAT_EQ(main->farClipPlane, 800.0f);
    EXPECT_FLOAT_EQ(main->nearClipPlane, 0.3f);
    EXPECT_EQ(main->clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_FLOAT_EQ(main->backgroundColor.b, 0.3f);
}

TEST_F(MultiCameraTest, ANullConfigurationIsRefusedAndAMissingShareCountsZero) {
    stack->SetMultiCamerasConfig(nullptr);
    EXPECT_TRUE(log.has(LogLevel::Error, "Trying set null as config"));
    // The refused call leaves the earlier configuration in force.
    EXPECT_EQ(stack->ActiveCamerasNumber(), 1);
    MultiCamerasConfig three;
    three.CamerasNumber = 3;
    // Three cameras but only two shares. The sums are 0.5, 1.0 and again 1.0, so the third camera
    // is left with just the overlap, from 1000 - 3 to 1000.
    three.camerasFarClipPlans = {0.5f, 0.5f};
    stack->SetMultiCamerasConfig(&three);
    stack->SetCameraFarClipPlan(1000.0f);
    EXPECT_TRUE(log.has(LogLevel::Error, "Something wrong in MultiCamerasConfig"));
    EXPECT_FLOAT_EQ(farther->nearClipPlane, 997.0f);
    EXPECT_FLOAT_EQ(farther->farClipPlane, 1000.0f) << "the missing third share adds nothing";
    // The result is 0 although the first entry of the list is 0.5, so the argument is not a
    // zero-based index into that list.
    EXPECT_FLOAT_EQ(three.GetFarClipPlan(0), 0.0f);
}

TEST_F(MultiCameraTest, TheCycleOfObjectsWrapsAndShowsTheActiveName) {
    engine::GameObject& holder = object("Switch");
    // The holder wakes only after the list and the label are filled in. Waking alone must show the
    // first name, before any call to NextCamera.
    holder.setActive(false);
    CameraSwitch& cycler = holder.addComponent<CameraSwitch>();
    engine::GameObject* views[3] = {&object("Front"), &object("Side"), &object("Top")};
    for (engine::GameObject* view : views) cycler.objects.emplace_back(view);
    engine::GameObject& label = object("Label", true);
    cycler.text = engine::Ref<engine::Text>(&label.addComponent<engine::Text>());
    holder.setActive(true);
    EXPECT_EQ(cycler.text->text, "Front");
    cycler.NextCamera();
    cycler.NextCamera();
    EXPECT_EQ(cycler.text->text, "Top");
    EXPECT_FALSE(views[0]->activeSelf());
    EXPECT_TRUE(views[2]->activeSelf());
    // From index 2 the next step goes back to 0. The middle object was passed on the way and must
    // be off again, so that one object is active at a time.
    cycler.NextCamera();
    EXPECT_EQ(cycler.currentActiveObject, 0);
    EXPECT_EQ(cycler.text->text, "Front");
    EXPECT_TRUE(views[0]->activeSelf());
    EXPECT_FALSE(views[1]->activeSelf());
}
