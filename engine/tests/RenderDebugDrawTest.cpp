#include <gtest/gtest.h>

#include <memory>

#include "engine/render/DebugDraw.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"

using namespace engine;

namespace {

class RenderDebugDraw : public testkit::EngineTest {
protected:
    RenderDebugDraw() { engine.addModule(std::make_unique<RenderSystem>(engine)); }
};

// Draws a one-frame line every update while `drawing` is set.
class SensorProbe : public Behaviour {
public:
    bool drawing = true;
    void onUpdate() override {
        if (drawing) debug::drawRay(transform().position(), Vec3::down() * 2.0f, Color::red());
    }
};

}  // namespace

TEST_F(RenderDebugDraw, PrimitivesLiveForTheirDurationInRealTime) {
    render().debug().line({0, 0, 0}, {1, 0, 0}, Color::green(), 1.0f);
    render().debug().sphere({0, 5, 0}, 2.0f, Color::yellow(), 0.5f);
    render().debug().box({0, 0, 0}, {1, 2, 3}, Color::blue(), 2.0f);
    ASSERT_EQ(render().debug().live().size(), 3u);
    const DebugPrimitive sphere = render().debug().live()[1];
    EXPECT_EQ(sphere.shape, DebugShape::Sphere);
    EXPECT_EQ(sphere.radius, 2.0f);
    EXPECT_EQ(sphere.color, Color::yellow());

    engine.time().setScale(0.0f);  // a paused game does not hold them
    frames(1, 0.25f);
    EXPECT_EQ(render().debug().live().size(), 3u);
    frames(1, 0.25f);
    EXPECT_EQ(render().debug().live().size(), 2u) << "the half-second sphere is gone";
    frames(2, 0.25f);
    ASSERT_EQ(render().debug().live().size(), 1u) << "the one-second line is gone at t = 1";
    EXPECT_EQ(render().debug().live()[0].shape, DebugShape::Box);
    frames(4, 0.25f);
    EXPECT_TRUE(render().debug().live().empty());
}

TEST_F(RenderDebugDraw, AZeroDurationPrimitiveLivesForTheFrameItWasDrawnIn) {
    SensorProbe& probe = object("Sensor").addComponent<SensorProbe>();
    probe.transform().setPosition({3.0f, 4.0f, 0.0f});
    frame();
    auto live = render().debug().live();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0].shape, DebugShape::Line);
    EXPECT_EQ(live[0].a, Vec3(3.0f, 4.0f, 0.0f));
    EXPECT_EQ(live[0].b, Vec3(3.0f, 2.0f, 0.0f));
    frames(3);
    EXPECT_EQ(render().debug().live().size(), 1u) << "one line per frame, never piling up";
    probe.drawing = false;
    frame();
    EXPECT_TRUE(render().debug().live().empty());
}

TEST(RenderDebugDrawWithoutEngine, DrawingWithoutARenderSystemDoesNothing) {
    ASSERT_EQ(renderOrNull(), nullptr);
    EXPECT_NO_THROW(debug::drawLine({0, 0, 0}, {1, 1, 1}));
    EXPECT_NO_THROW(debug::drawSphere({0, 0, 0}, 1.0f));
}
