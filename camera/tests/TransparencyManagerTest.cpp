// Fading see-through occluders and restoring them.
#include <gtest/gtest.h>

#include "camera/collision/TransparencyManager.hpp"
#include "camera/tests/CameraSceneFixture.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"

using namespace Game;

namespace {

class TransparencyTest : public cameratest::CameraScene {
protected:
    // Each call makes its own material, so fading one object cannot show on another. The out
    // pointer receives the very material the renderer shares, not a copy, so a test reads the
    // faded alpha straight from it.
    engine::GameObject& glass(const char* name, float alpha, std::shared_ptr<engine::Material>* out = nullptr) {
        engine::GameObject& o = object(name);
        auto material = engine::Material::create("Standard");
        material->setColor({1.0f, 1.0f, 1.0f, alpha});
        o.addComponent<engine::MeshRenderer>().setSharedMaterial(material);
        if (out) *out = material;
        return o;
    }
};

}  // namespace

TEST_F(TransparencyTest, AnObjectHitEveryFrameStaysFadedAndIsRestoredAndForgottenAfterwards) {
    std::shared_ptr<engine::Material> material;
    engine::GameObject& window = glass("Window", 1.0f, &material);
    TransparencyManager& fader = TransparencyManager::Instance();
    EXPECT_EQ(fader.gameObject().name(), "TransparencyManager") << "made under the camera root on first use";
    // A report holds only for a short time, so it is repeated before each frame. Fifty frames of
    // 0.02 s give the fade one second to settle at 0.5.
    for (int i = 0; i < 50; ++i) {
        fader.UpdateObject(window);
        frame();
    }
    EXPECT_NEAR(material->color().a, 0.5f, 1e-3f);
    frames(4);  // 0.08 s since the last report: still counted as hit
    EXPECT_NEAR(material->color().a, 0.5f, 1e-3f);
    ASSERT_NE(fader.Find(window), nullptr);
    EXPECT_TRUE(fader.Find(window)->fadeIn);
    // Seven frames, 0.14 s, have now run without a report: fadeIn, true while the object turns
    // see-through, is false and alpha climbs again.
    frames(3);
    EXPECT_FALSE(fader.Find(window)->fadeIn);
    EXPECT_GT(material->color().a, 0.5f);
    frames(100);
    EXPECT_FLOAT_EQ(material->color().a, 1.0f);
    EXPECT_EQ(fader.Find(window), nullptr);
}

TEST_F(TransparencyTest, ObjectsFinishingTogetherAreRestoredInConsecutiveFrames) {
    // Without a renderer an object reads alpha 1 and never changes.
    engine::GameObject& a = object("A");
    engine::GameObject& b = object("B");
    TransparencyManager& fader = TransparencyManager::Instance();
    fader.UpdateObject(a);
    fader.UpdateObject(b);
    ASSERT_EQ(fader.Count(), 2u);
    EXPECT_FLOAT_EQ(fader.Find(a)->originalAlpha, 1.0f);
    EXPECT_FLOAT_EQ(TransparencyManager::GetAlpha(a), 1.0f);
    int frame0 = 0;
    // Stops at the first frame in which an entry leaves, or after 100 frames at the latest. If
    // both left in that frame, Count would drop from 2 to 0 and the check for 1 would fail.
    while (fader.Count() == 2u && frame0 < 100) {
        frame();
        ++frame0;
    }
    EXPECT_EQ(fader.Count(), 1u);
    EXPECT_EQ(fader.Find(a), nullptr) << "the first entry goes first";
    frame();
    EXPECT_EQ(fader.Count(), 0u);
}

TEST_F(TransparencyTest, QuittingRestoresEveryFadedMaterial) {
    std::shared_ptr<engine::Material> first, second;
    engine::GameObject& a = glass("A", 0.8f, &first);
    engine::GameObject& b = glass("B", 0.6f, &second);
    TransparencyManager& fader = TransparencyManager::Instance();
    for (int i = 0; i < 20; ++i) {
        fader.UpdateObject(a);
        fader.UpdateObject(b);
        frame();
    }
    // Makes sure A has really faded from 0.8; otherwise the checks after quitting would also pass
    // on materials that were never changed.
    ASSERT_LT(first->color().a, 0.7f);
    engine.quit();
    EXPECT_FLOAT_EQ(first->color().a, 0.8f);
    EXPECT_FLOAT_EQ(second->color().a, 0.6f);
}

TEST_F(TransparencyTest, ADestroyedObjectIsDroppedWithoutHarm) {
    engine::GameObject& window = glass("Window", 1.0f);
    TransparencyManager& fader = TransparencyManager::Instance();
    fader.UpdateObject(window);
    frame();
    // The manager still holds an entry for the window here and has to drop it by itself within
    // three frames.
    engine.world().destroy(window);
    frames(3);
    EXPECT_EQ(fader.Count(), 0u);
    EXPECT_EQ(log.count(engine::LogLevel::Exception), 0u);
}
