/*
 * Covers the renderer components: lines, trails, skinned meshes, sprites, cloth and text. The
 * tests place objects with their transforms and then compare positions, bounds and counters with
 * values worked out by hand. Only the trail test runs frames, because trails record and drop
 * points as time passes; the others read their results straight after setting them. Two tests also
 * instantiate copies, to check what a copy keeps, shares or starts afresh.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Cloth.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/testing/EngineFixture.hpp"

using namespace engine;

namespace {

class RenderRenderers : public testkit::EngineTest {
protected:
    RenderRenderers() { engine.addModule(std::make_unique<RenderSystem>(engine)); }
};

}  // namespace

TEST_F(RenderRenderers, LinePositionsAreSetOneByOneOrTogetherWithinTheCount) {
    LineRenderer& line = object("Laser").addComponent<LineRenderer>();
    EXPECT_EQ(line.positionCount(), 0);
    line.setPositionCount(3);
    line.setPosition(0, {0, 0, 0});
    line.setPosition(2, {0, 0, 10});
    EXPECT_EQ(line.getPosition(1), Vec3::zero()) << "new positions start at zero";
    const std::vector<Vec3> route = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    // Four points go into a line of three positions, and the fourth is dropped. The count has to
    // be raised first to make room for it, as the lines below do.
    line.setPositions(route);
    EXPECT_EQ(line.getPositions(), (std::vector<Vec3>{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}})) << "the count stays";
    line.setPositionCount(static_cast<int>(route.size()));
    line.setPositions(route);
    EXPECT_EQ(line.getPositions(), route);

    line.setPosition(7, {9, 9, 9});
    // A read out of range gives zero and logs an error, as the write to index 7 did. That makes
    // the two errors counted next.
    EXPECT_EQ(line.getPosition(-1), Vec3::zero());
    EXPECT_EQ(log.count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "position index 7 is out of range [0, 4)"));
    // A negative count is taken as zero.
    line.setPositionCount(-2);
    EXPECT_EQ(line.positionCount(), 0);
}

TEST_F(RenderRenderers, LocalSpaceLinesFollowTheirObject) {
    GameObject& hand = object("Hand");
    hand.transform().setPosition({0.0f, 1.0f, 0.0f});
    // A yaw of 90 degrees turns local +z to world +x. The local point (0, 0, 5) becomes (5, 0, 0),
    // and adding the hand's position gives (5, 1, 0).
    hand.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    LineRenderer& rope = hand.addComponent<LineRenderer>();
    rope.useWorldSpace = false;
    rope.setWidth(0.2f, 0.1f);
    rope.setPositionCount(2);
    rope.setPosition(1, {0.0f, 0.0f, 5.0f});
    EXPECT_EQ(rope.worldPosition(0), Vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(rope.worldPosition(1), Vec3(5.0f, 1.0f, 0.0f)) << "local forward turned to world +x";
    const Bounds box = rope.bounds();
    // The box is padded on each side by half the larger width, 0.2 / 2 = 0.1. The points span x
    // from 0 to 5, so the box spans -0.1 to 5.1, although the line is only 0.1 wide at its far
    // end.
    EXPECT_NEAR(box.min().x, -0.1f, 1e-5f);
    EXPECT_NEAR(box.max().x, 5.1f, 1e-5f);
    // The stored points are unchanged; they are now read as world positions, so the hand's
    // transform no longer applies.
    rope.useWorldSpace = true;
    EXPECT_EQ(rope.worldPosition(1), Vec3(0.0f, 0.0f, 5.0f));
}

TEST_F(RenderRenderers, TrailsRecordPointsWhileEmittingAndDropOldOnes) {
    GameObject& rocket = object("Rocket");
    TrailRenderer& trail = rocket.addComponent<TrailRenderer>();
    trail.time = 0.5f;
    trail.minVertexDistance = 0.5f;
    // Each step moves the rocket by 1, more than the minimum distance of 0.5, so each frame adds a
    // point. They are recorded at t = 0.125, 0.25 and 0.375.
    for (int i = 0; i < 3; ++i) {
        rocket.transform().setPosition({0.0f, 0.0f, static_cast<float>(i)});
        frames(1, 0.125f);
    }
    EXPECT_EQ(trail.positionCount(), 3);
    EXPECT_EQ(trail.getPosition(0), Vec3(0.0f, 0.0f, 0.0f));
    // Standing still adds nothing; old points go after half a second.
    frames(2, 0.125f);
    // The time is now 0.625. The first point has reached the age of 0.5 and is gone; the second,
    // from 0.25, is 0.375 old and stays.
    EXPECT_EQ(trail.positionCount(), 2) << "the first point, from t = 0.125, expired at 0.625";
    // With emission off the jump to z = 10 adds no point, but ageing goes on. At t = 0.75 the
    // point from 0.25 expires as well, which leaves one.
    trail.emitting = false;
    rocket.transform().setPosition({0.0f, 0.0f, 10.0f});
    frames(1, 0.125f);
    EXPECT_EQ(trail.positionCount(), 1);
    trail.emitting = true;
    trail.clear();
    EXPECT_EQ(trail.positionCount(), 0);
    // A cleared trail records the current position on the next frame, though the rocket has not
    // moved since the last one.
    frames(1, 0.125f);
    EXPECT_EQ(trail.getPosition(0), Vec3(0.0f, 0.0f, 10.0f));
    // A copy of the rocket starts without its trail.
    GameObject& copy = world().instantiate(rocket);
    EXPECT_EQ(copy.get<TrailRenderer>()->positionCount(), 0);
}

TEST_F(RenderRenderers, ASkinnedMeshFollowsItsRootBoneAndCopiesBindToTheCopiedSkeleton) {
    GameObject& body = object("Body");
    GameObject& hips = body.createChild("hips");
    GameObject& spine = hips.createChild("spine");
    GameObject& skin = body.createChild("skin");
    // Only the hips are raised, while the skin object stays at the origin. A bounds centre at y =
    // 1 therefore has to come from the root bone and not from the renderer's own transform.
    hips.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
    auto& renderer = skin.addComponent<SkinnedMeshRenderer>();
    renderer.sharedMesh = Mesh::createCube();
    renderer.bones = {Ref<Transform>(hips.transform()), Ref<Transform>(spine.transform())};
    renderer.rootBone = Ref<Transform>(hips.transform());
    renderer.shadowCastingMode = ShadowCastingMode::Off;
    renderer.receiveShadows = false;
    renderer.motionVectorGenerationMode = MotionVectorGenerationMode::ForceNoMotion;
    renderer.lightProbeUsage = LightProbeUsage::Off;
    EXPECT_EQ(renderer.bounds().center, Vec3(0.0f, 1.0f, 0.0f));
    // Bounds set by hand replace those taken from the mesh. The uneven size makes the difference
    // visible.
    renderer.setLocalBounds(Bounds(Vec3::zero(), {1.0f, 2.0f, 1.0f}));
    EXPECT_EQ(renderer.bounds().size(), Vec3(1.0f, 2.0f, 1.0f));

    GameObject& copy = world().instantiate(body);
    auto* copied = copy.findPath("skin")->get<SkinnedMeshRenderer>();
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->bones.size(), 2u);
    // References that point inside the copied hierarchy are moved to the matching objects of the
    // copy. If they still pointed at the original bones, the copied skin would follow the wrong
    // body.
    EXPECT_EQ(copied->bones[0].get(), &copy.findPath("hips")->transform());
    EXPECT_EQ(copied->bones[1].get(), &copy.findPath("hips/spine")->transform());
    EXPECT_EQ(copied->rootBone.get(), &copy.findPath("hips")->transform());
    // The mesh lies outside the hierarchy, so the copy shares it instead of getting its own.
    EXPECT_EQ(copied->sharedMesh, renderer.sharedMesh);
    EXPECT_EQ(copied->shadowCastingMode, ShadowCastingMode::Off);
    EXPECT_FALSE(copied->receiveShadows);

    // A new mesh bound to the existing skeleton.
    auto& outfit = body.createChild("outfit").addComponent<SkinnedMeshRenderer>();
    outfit.sharedMesh = Mesh::createQuad();
    // Assigning the bones directly keeps the references as they are, so both renderers follow the
    // same skeleton. Only instantiate redirects them.
    outfit.bones = renderer.bones;
    outfit.rootBone = renderer.rootBone;
    EXPECT_EQ(outfit.bones[1].get(), &spine.transform());
}

TEST_F(RenderRenderers, SpriteRenderersCoverTheirSpriteAndSortByOrder) {
    auto texture = std::make_shared<Texture2D>(64, 32);
    GameObject& mark = object("Mark");
    mark.transform().setPosition({10.0f, 0.0f, 0.0f});
    auto& sprite = mark.addComponent<SpriteRenderer>();
    // Without a sprite the bounds have no size.
    EXPECT_EQ(sprite.bounds().size(), Vec3::zero());
    // At 32 pixels per unit, 64 x 32 pixels cover 2 x 1 units. The pivot is the lower-left corner,
    // so the box runs from the object's position (10, 0) to (12, 1).
    sprite.sprite = Sprite::create(texture, Rect(0, 0, 64, 32), Vec2(0.0f, 0.0f), 32.0f);
    sprite.color = Color(1.0f, 1.0f, 1.0f, 0.5f);
    sprite.sortingOrder = 5;
    EXPECT_EQ(sprite.bounds().min(), Vec3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(sprite.bounds().max(), Vec3(12.0f, 1.0f, 0.0f));
    // Flipping mirrors the box about the pivot, not about its centre: x from 10 to 12 becomes 8 to
    // 10.
    sprite.flipX = true;
    EXPECT_EQ(sprite.bounds().min(), Vec3(8.0f, 0.0f, 0.0f));
}

TEST_F(RenderRenderers, SwitchingAClothOffAndOnRestartsIt) {
    GameObject& cape = object("Cape");
    Cloth& cloth = cape.addComponent<Cloth>();
    // Being added to an active object already counts as the first start.
    EXPECT_EQ(cloth.restarts(), 1);
    cloth.setEnabled(false);
    cloth.setEnabled(true);
    EXPECT_EQ(cloth.restarts(), 2);
    // Switching the whole object off and on restarts the cloth too, although the component's own
    // enabled flag is not touched.
    cape.setActive(false);
    cape.setActive(true);
    EXPECT_EQ(cloth.restarts(), 3);
}

TEST_F(RenderRenderers, TextMeshesCountTheirLines) {
    TextMesh& text = object("Bar").addComponent<TextMesh>();
    EXPECT_EQ(text.lineCount(), 0);
    text.text = "75/100";
    EXPECT_EQ(text.lineCount(), 1);
    // Each newline starts another line, even an empty one at the end: "a", "b" and the blank after
    // the last newline make 3. Only an empty text has no lines.
    text.text = "a\nb\n";
    EXPECT_EQ(text.lineCount(), 3);
}
