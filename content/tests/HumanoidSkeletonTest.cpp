/*
 * Builds humanoid skeletons under fresh model objects and holds three things against each other:
 * the bone name constants, the paths from `humanoidBonePath`, and the objects found in the built
 * tree. The avatar test adds a fourth view, an animator placed above the model, and walks the
 * whole human bone list for both namings. The pose test reads world positions through the same
 * paths, and the last test covers the calls that must refuse to build.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "content/animation/AnimatorNames.hpp"
#include "content/skeletons/HumanoidSkeleton.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"

using content::skeletons::buildHumanoidSkeleton;
using content::skeletons::humanoidBonePath;
using content::skeletons::SkeletonNaming;
using engine::HumanBone;
namespace bones = content::animator::bones;

namespace {

class HumanoidSkeletonTest : public engine::testkit::EngineTest {
protected:
    // A body with its model below it, as the game's characters are built.
    engine::GameObject& body() { return object("Body"); }

    // Depth-first search that tests `under` itself before its children and returns the first
    // match, or null when the subtree has none. It serves names that come without a path, such as
    // the damage bones.
    static engine::GameObject* findNamed(engine::GameObject& under, std::string_view name) {
        if (under.name() == name) return &under;
        for (std::size_t i = 0; i < under.transform().childCount(); ++i)
            if (engine::GameObject* found = findNamed(under.transform().child(i).gameObject(), name)) return found;
        return nullptr;
    }
};

constexpr SkeletonNaming kNamings[] = {SkeletonNaming::Metarig, SkeletonNaming::Mixamo};

}  // namespace

TEST_F(HumanoidSkeletonTest, EveryBoneTheGameNamesIsWhereItLooks) {
    engine::GameObject& model = body().createChild("Model");
    const content::skeletons::HumanoidSkeleton made = buildHumanoidSkeleton(model);
    ASSERT_NE(made.root, nullptr);
    EXPECT_EQ(made.root->name(), bones::kMetarig);
    // The paths are resolved from the model, not from `made.root`, so they have to include the
    // root's own name.
    for (std::string_view path : {bones::kHipsPath, bones::kRightHandPath, bones::kLeftHandPath}) {
        SCOPED_TRACE(path);
        EXPECT_NE(model.transform().find(path), nullptr);
    }
    // The full path from the model and a lookup by name from the root must end at the same object,
    // not at two objects with equal names.
    EXPECT_EQ(&model.transform().find(bones::kHipsPath)->gameObject(), made.root->findChild(bones::kHips));
    for (std::string_view name : bones::kDamageBones) EXPECT_NE(findNamed(*made.root, name), nullptr) << name;
    for (std::string_view name : {bones::kSpine, bones::kChest, bones::kHead})
        EXPECT_NE(findNamed(*made.root, name), nullptr) << name;
    EXPECT_EQ(humanoidBonePath(HumanBone::Hips), bones::kHipsPath);
    EXPECT_EQ(humanoidBonePath(HumanBone::RightHand), bones::kRightHandPath);
    EXPECT_EQ(humanoidBonePath(HumanBone::LeftHand), bones::kLeftHandPath);

    // The second naming gets a model of its own, because a model that already holds a skeleton is
    // refused.
    engine::GameObject& other = body().createChild("Robot");
    buildHumanoidSkeleton(other, SkeletonNaming::Mixamo);
    EXPECT_NE(other.transform().find(bones::kMixamoHipsPath), nullptr);
    EXPECT_EQ(humanoidBonePath(HumanBone::Hips, SkeletonNaming::Mixamo), bones::kMixamoHipsPath);
}

// The avatar's paths run from the object whose animator plays the model, so an
// animator there finds every humanoid bone of either naming.
TEST_F(HumanoidSkeletonTest, AnAnimatorAboveTheModelFindsEveryHumanBoneThroughTheAvatar) {
    for (SkeletonNaming naming : kNamings) {
        SCOPED_TRACE(naming == SkeletonNaming::Metarig ? "metarig" : "mixamo");
        engine::GameObject& b = body();
        engine::GameObject& model = b.createChild("Model");
        // Passing `b` makes the avatar's paths start below the body, which is why they gain the
        // "Model/" prefix checked further down.
        const content::skeletons::HumanoidSkeleton made = buildHumanoidSkeleton(model, naming, &b);
        ASSERT_NE(made.avatar, nullptr);
        EXPECT_TRUE(made.avatar->isHuman());
        EXPECT_EQ(made.avatar->name(), "ModelAvatar");
        engine::Animator& animator = b.addComponent<engine::Animator>();
        animator.setAvatar(made.avatar);
        int mapped = 0;
        for (int i = 0; i < engine::kHumanBoneCount; ++i) {
            const HumanBone bone = static_cast<HumanBone>(i);
            const std::string path = humanoidBonePath(bone, naming);
            SCOPED_TRACE(std::string(engine::humanBoneName(bone)));
            // An empty path means this naming has no such bone. The avatar must then give an empty
            // path too, and the animator a null transform instead of some other bone.
            if (path.empty()) {
                EXPECT_EQ(made.avatar->bonePath(bone), "");
                EXPECT_EQ(animator.boneTransform(bone), nullptr);
                continue;
            }
            ++mapped;
            EXPECT_EQ(made.avatar->bonePath(bone), "Model/" + path);
            EXPECT_EQ(animator.boneTransform(bone), model.transform().find(path));
        }
        // Without this count the loop would also pass if `humanoidBonePath` returned nothing for
        // every bone.
        EXPECT_EQ(mapped, naming == SkeletonNaming::Metarig ? engine::kHumanBoneCount - 1 : engine::kHumanBoneCount)
            << "only the metarig lacks an upper chest";
        // Each pass adds its own body, model and animator, so the first set is removed before the
        // other naming is built. `b` and `model` must not be used after this.
        world().destroyNow(b);
    }
}

TEST_F(HumanoidSkeletonTest, TheSkeletonStandsInAMirroredTPoseWithItsToesOnTheGround) {
    for (SkeletonNaming naming : kNamings) {
        engine::GameObject& model = body().createChild("Model");
        // The model stands away from the origin to show that the pose follows it. Its y stays 0,
        // so ground level is still y = 0 in the checks below.
        model.transform().setPosition({3.0f, 0.0f, -2.0f});
        buildHumanoidSkeleton(model, naming);
        // World position of a bone. The result of `find` is used unchecked, so ask only for bones
        // that both namings have; the upper chest would give null for the metarig.
        const auto at = [&](HumanBone bone) {
            return model.transform().find(humanoidBonePath(bone, naming))->position();
        };
        EXPECT_NEAR(at(HumanBone::LeftToes).y, 0.0f, 1e-6f);
        EXPECT_NEAR(at(HumanBone::RightToes).y, 0.0f, 1e-6f);
        EXPECT_GT(at(HumanBone::LeftToes).z, at(HumanBone::LeftFoot).z) << "the feet point forward (+z)";
        EXPECT_GT(at(HumanBone::Head).y, at(HumanBone::Neck).y);
        EXPECT_LT(at(HumanBone::LeftHand).x, at(HumanBone::RightHand).x) << "the character's left is -x";
        const std::pair<HumanBone, HumanBone> pairs[] = {{HumanBone::LeftHand, HumanBone::RightHand},
                                                         {HumanBone::LeftLowerArm, HumanBone::RightLowerArm},
                                                         {HumanBone::LeftFoot, HumanBone::RightFoot}};
        for (const auto& [left, right] : pairs) {
            // Mirroring is measured from the model's x of 3: a left hand at 2.25 needs a right
            // hand at 3.75, since -0.75 = -(0.75).
            EXPECT_NEAR(at(left).x - 3.0f, -(at(right).x - 3.0f), 1e-5f);
            EXPECT_NEAR(at(left).y, at(right).y, 1e-6f);
        }
        EXPECT_NEAR(at(HumanBone::LeftHand).y, at(HumanBone::LeftUpperArm).y, 1e-6f) << "arms straight out";
    }
}

TEST_F(HumanoidSkeletonTest, AMisplacedAnimatorOrASecondSkeletonBuildsNothing) {
    engine::GameObject& model = body().createChild("Model");
    engine::GameObject& stranger = object("Stranger");
    const content::skeletons::HumanoidSkeleton none = buildHumanoidSkeleton(model, SkeletonNaming::Metarig, &stranger);
    EXPECT_EQ(none.root, nullptr);
    EXPECT_EQ(none.avatar, nullptr);
    // A refused call must leave the model as it was, with no half-built skeleton below it.
    EXPECT_EQ(model.transform().childCount(), 0u);
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Error, "'Stranger' is not 'Model' or above it"));

    // The same model builds normally once the animator argument is dropped, so the refusal above
    // left nothing behind that blocks it.
    ASSERT_NE(buildHumanoidSkeleton(model).root, nullptr);
    const content::skeletons::HumanoidSkeleton again = buildHumanoidSkeleton(model);
    EXPECT_EQ(again.root, nullptr);
    // Still the one child from the first build: the second call neither adds to it nor replaces
    // it.
    EXPECT_EQ(model.transform().childCount(), 1u);
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Error, "'Model' already has a 'metarig'"));
}
