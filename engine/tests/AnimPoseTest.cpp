/*
 * Checks how an Animator poses the bones of a humanoid skeleton: clips blended over layers, the
 * return to the bind pose, rebinding, lookup through the avatar, limb IK and look-at. A test
 * builds a body, gives its animator an avatar and one of two JSON controllers, steps the world by
 * frames of known length and reads the bones' transforms. Two small behaviours on the same body
 * act at fixed points of a frame: IkProbe inside the IK pass, LateWriter after the pose is
 * written. Curves are linear in time, so the expected numbers depend on the frame lengths and must
 * change with them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/HumanoidRig.hpp"
#include "engine/animation/IkHandler.hpp"
#include "engine/animation/testing/AnimationFixture.hpp"
#include "engine/scene/Transform.hpp"

using namespace engine;

namespace {

// Bone paths of the rig.
const std::string kHips = humanoidrig::path(HumanBone::Hips);
const std::string kSpine = humanoidrig::path(HumanBone::Spine);
const std::string kHead = humanoidrig::path(HumanBone::Head);

// Runs a callback in the IK pass and records the layers it was called for.
class IkProbe : public Behaviour, public IkHandler {
public:
    // May be empty, in which case a frame still records its layers but sets no goals. Callbacks
    // that capture a loop's locals by reference have to be replaced, or the body destroyed, before
    // the next frame after that iteration.
    std::function<void(Animator&, int)> pass;
    // Grows over the probe's whole life in call order and is not cleared between frames, so a
    // check has to list the layers of all frames so far.
    std::vector<int> layers;
    void onIkPass(Animator& a, int layer) override {
        layers.push_back(layer);
        if (pass) pass(a, layer);
    }
};

// Writes the hips' height in the late update, once.
class LateWriter : public Behaviour {
public:
    // Not owned. Set it before arming, because the late update writes straight through it.
    Transform* hips = nullptr;
    bool armed = false;
    void onPostUpdate() override {
        if (!armed) return;
        // Disarmed along with the write, so the next frame shows whether the animation pass takes
        // the bone back.
        armed = false;
        hips->setLocalPosition({0.0f, 7.0f, 0.0f});
    }
};

// The base layer bobs the hips from 1 to 2 over a second; "Upper" leans the
// spine 30 degrees (and would lift the hips, but its mask holds only the
// spine); "Nod" adds a head nod of 20 degrees over a second to the base's 10.
const char* const kLayers = R"({"parameters": [{"name": "Still", "type": "bool"}],
  "clips": [
    {"name": "Bob", "length": 1, "bones": [{"path": "Hips", "position": {"y": [[0, 1], [1, 2]]}},
                                           {"path": "Hips/Spine/Chest/UpperChest/Neck/Head", "rotation": {"x": [[0, 10], [1, 10]]}}]},
    {"name": "Lean", "length": 1, "bones": [{"path": "Hips/Spine", "rotation": {"x": [[0, 30], [1, 30]]}},
                                            {"path": "Hips", "position": {"y": [[0, 5], [1, 5]]}}]},
    {"name": "Nod", "length": 1, "bones": [{"path": "Hips/Spine/Chest/UpperChest/Neck/Head", "rotation": {"x": [[0, 0], [1, 20]]}}]}],
  "layers": [
    {"name": "Base", "stateMachine": {"states": [
      {"name": "Bobbing", "clip": "Bob", "transitions": [{"to": "Rest", "duration": 0,
        "conditions": [{"parameter": "Still", "mode": "If"}]}]},
      {"name": "Rest"}]}},
    {"name": "Upper", "weight": 0.5, "mask": ["Hips/Spine"], "stateMachine": {"states": [{"name": "Lean", "clip": "Lean"}]}},
    {"name": "Nod", "weight": 0, "blending": "additive", "stateMachine": {"states": [{"name": "Nod", "clip": "Nod"}]}}]})";

class AnimPose : public testkit::AnimationTest {
protected:
    // A rigged body playing `json`.
    Animator& rigged(const char* json, std::string name = "Body") {
        GameObject& body = object(std::move(name));
        // The skeleton is built before the animator gets its controller: curves are matched to
        // bones by path, and a bone that appears later stays unbound until rebind().
        const AvatarRef avatar = humanoidrig::build(body);
        Animator& a = body.addComponent<Animator>();
        a.setAvatar(avatar);
        a.setController(&controller(json));
        return a;
    }
    // The path is relative to the animator's own transform and must exist there, since the result
    // of the search is dereferenced at once.
    Transform& bone(Animator& a, const std::string& path) { return *a.transform().find(path); }
    // Folds the x angle into a signed range around zero, so a small backward tilt read as 350
    // comes out as -10 and can be compared with a plain tolerance.
    static float pitch(const Transform& t) {
        const float x = t.localEulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    }
};

}  // namespace

// After 0.5 s the bob gives a hip height of 1.5. Upper at weight 0.5 takes the spine to 0.5 * 30 =
// 15 degrees; were its hips curve not masked, the hips would be drawn towards 5. The additive nod
// has gained 10 degrees since its first frame, so weight 0.5 puts the head at 10 + 0.5 * 10 = 15.
TEST_F(AnimPose, ClipsPoseTheBonesAndLayersBlendByWeightWithinTheirMask) {
    struct Case {
        float upper, nod;         // layer weights
        float spine, head, hips;  // after 0.5 s
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 10.0f, 1.5f},
        {0.5f, 0.0f, 15.0f, 10.0f, 1.5f},  // half way to the lean; the hips are outside the mask
        {1.0f, 0.0f, 30.0f, 10.0f, 1.5f},
        {0.0f, 1.0f, 0.0f, 20.0f, 1.5f},  // the nod adds its 10 degrees since its first frame
        {0.0f, 0.5f, 0.0f, 15.0f, 1.5f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.upper) + " " + std::to_string(k.nod));
        Animator& a = rigged(kLayers);
        a.setLayerWeight(1, k.upper);
        a.setLayerWeight(2, k.nod);
        frames(2, 0.25f);
        EXPECT_NEAR(pitch(bone(a, kSpine)), k.spine, 1e-3f);
        EXPECT_NEAR(pitch(bone(a, kHead)), k.head, 1e-3f);
        EXPECT_NEAR(bone(a, kHips).localPosition().y, k.hips, 1e-5f);
        // Each case starts from a fresh body, so neither layer weights nor state time carry over
        // from the case before.
        world().destroyNow(a.gameObject());
    }
}

TEST_F(AnimPose, BonesNoStateAnimatesReturnToTheirBindPoseAndOthersAreLeftAlone) {
    Animator& a = rigged(kLayers);
    a.setLayerWeight(1, 0.0f);
    Transform& hand = bone(a, humanoidrig::path(HumanBone::LeftHand));
    hand.setLocalPosition({-0.3f, 0.1f, 0.0f});  // no clip animates the hand
    frames(2, 0.25f);
    EXPECT_NEAR(bone(a, kHips).localPosition().y, 1.5f, 1e-5f);
    a.setBool("Still", true);
    // The transition to Rest has duration 0, so this one frame both changes the state and writes
    // the bind pose; there is no blend in which the hips would sit between 1.5 and 1.
    frame();
    EXPECT_TRUE(a.currentStateInfo(0).isName("Rest"));
    EXPECT_NEAR(bone(a, kHips).localPosition().y, 1.0f, 1e-6f) << "the state has no clip: bind pose";
    EXPECT_NEAR(pitch(bone(a, kHead)), 0.0f, 1e-4f);
    EXPECT_TRUE(hand.localPosition() == Vec3(-0.3f, 0.1f, 0.0f));
}

TEST_F(AnimPose, ABoneLeftAtItsBindPoseIsNotSetAgainUntilSomethingElseMovesIt) {
    Animator& a = rigged(kLayers);
    a.setLayerWeight(1, 0.0f);
    // Set before the first frame, so the base layer leaves Bobbing for the clipless Rest at once
    // and the hips have settled at their bind pose before the stamp is read.
    a.setBool("Still", true);
    frames(2, 0.25f);
    ASSERT_TRUE(a.currentStateInfo(0).isName("Rest"));
    Transform& hips = bone(a, kHips);
    // Compared exactly, unlike the animated heights: the bind value is written back as it is and
    // not calculated from a curve.
    EXPECT_EQ(hips.localPosition().y, 1.0f);
    const std::uint64_t atBind = hips.changeStamp();
    // The stamp rises when the transform is set, even to an equal value, so only an unchanged
    // stamp proves that no write happened. Comparing heights would not tell.
    frames(3, 0.25f);
    EXPECT_EQ(hips.changeStamp(), atBind) << "already at its bind pose: not set again";

    hips.setLocalPosition({0.0f, 7.0f, 0.0f});
    frame(0.25f);
    EXPECT_EQ(hips.localPosition().y, 1.0f) << "moved by someone else: set back to its bind pose";
    const std::uint64_t setBack = hips.changeStamp();
    EXPECT_GT(setBack, atBind);

    // Once a clip moves it again, every pass writes it.
    a.setBool("Still", false);
    // Rest has no transition of its own, so the state has to be played by name. Still is cleared
    // first, as otherwise Bobbing would go straight back to Rest.
    a.play("Bobbing", 0, 0.0f);
    frame(0.25f);
    const std::uint64_t animated = hips.changeStamp();
    EXPECT_GT(animated, setBack);
    EXPECT_NEAR(hips.localPosition().y, 1.25f, 1e-5f);
    frame(0.25f);
    EXPECT_GT(hips.changeStamp(), animated);
    EXPECT_NEAR(hips.localPosition().y, 1.5f, 1e-5f);
}

TEST_F(AnimPose, ALateUpdateWriteStandsUntilTheNextAnimationPass) {
    Animator& a = rigged(kLayers);
    LateWriter& writer = a.gameObject().addComponent<LateWriter>();
    writer.hips = &bone(a, kHips);
    frame(0.25f);
    writer.armed = true;
    frame(0.25f);
    EXPECT_EQ(writer.hips->localPosition().y, 7.0f);
    frame(0.25f);
    // The clip's height depends on its time alone and not on where the bone was left: three frames
    // of 0.25 s give 1 + 0.75, with no trace of the 7 written in between.
    EXPECT_NEAR(writer.hips->localPosition().y, 1.75f, 1e-5f);
}

TEST_F(AnimPose, RebindFindsBonesThatReplacedTheOldOnesAndMovedBonesStayAnimated) {
    Animator& a = rigged(kLayers);
    frame(0.25f);
    // A new skeleton takes the place of the old one.
    world().destroyNow(bone(a, kHips).gameObject());
    // Has the same name and place as the old bone, so its path matches the clip's, but it is a
    // different object. Only the hips are made again; the clip's head curve has no bone here.
    GameObject& hips = a.gameObject().createChild("Hips");
    hips.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
    frame(0.25f);
    EXPECT_EQ(hips.transform().localPosition().y, 1.0f) << "not bound yet";
    a.rebind();
    EXPECT_TRUE(a.currentStateInfo(0).isName("Bobbing"));
    EXPECT_EQ(a.currentStateInfo(0).normalizedTime, 0.0f) << "rebind starts the states again";
    frame(0.25f);
    EXPECT_NEAR(hips.transform().localPosition().y, 1.25f, 1e-5f);

    // A bone moved to another hierarchy is still the bone the animator poses.
    GameObject& seat = object("Seat");
    // The path from the animator no longer leads to the hips, so the height reaches 1.5 only
    // because the binding made by rebind() holds on to the bone itself.
    hips.transform().setParent(&seat.transform());
    frame(0.25f);
    EXPECT_NEAR(hips.transform().localPosition().y, 1.5f, 1e-5f);
}

TEST_F(AnimPose, HumanoidBonesAreFoundThroughTheAvatar) {
    Animator& a = rigged(kLayers);
    EXPECT_TRUE(a.isHuman());
    for (HumanBone b : {HumanBone::Hips, HumanBone::Head, HumanBone::LeftHand, HumanBone::RightToes}) {
        Transform* t = a.boneTransform(b);
        ASSERT_NE(t, nullptr) << humanBoneName(b);
        EXPECT_EQ(t->gameObject().name(), humanBoneName(b));
    }
    // The avatar can move to another body with the same skeleton.
    GameObject& other = object("Other");
    humanoidrig::build(other);
    Animator& b = other.addComponent<Animator>();
    EXPECT_EQ(b.boneTransform(HumanBone::Head), nullptr) << "no avatar, no humanoid bones";
    // One avatar serves both animators. The lookup has to give the head below Other and not the
    // one below the first body, so bones are resolved per animator.
    b.setAvatar(a.avatar());
    EXPECT_EQ(b.boneTransform(HumanBone::Head), other.transform().find(kHead));
    b.setAvatar(Avatar::generic("Props"));
    EXPECT_FALSE(b.isHuman());
    EXPECT_EQ(b.boneTransform(HumanBone::Head), nullptr);
}

// --- IK -----------------------------------------------------------------------------

namespace {

// None of the states has a clip, so the arm, spine and head keep the pose they were built in, and
// whatever moves them in these tests comes from the IK pass. Both layers ask for the pass, which
// makes the calls per layer visible.
const char* const kIk =
    R"({"layers": [{"name": "Base", "ikPass": true, "stateMachine": {"states": [{"name": "Stand"}]}},
                                        {"name": "Arms", "ikPass": true, "stateMachine": {"states": [{"name": "Hold"}]}}]})";

}  // namespace

TEST_F(AnimPose, TheIkPassCallsHandlersPerLayerAndLimbsReachTheirGoals) {
    Animator& a = rigged(kIk);
    IkProbe& probe = a.gameObject().addComponent<IkProbe>();
    Transform& shoulder = *a.boneTransform(HumanBone::LeftUpperArm);
    Transform& elbow = *a.boneTransform(HumanBone::LeftLowerArm);
    Transform& hand = *a.boneTransform(HumanBone::LeftHand);
    // Taken before the first frame, which is valid because no clip moves the arm. It serves as the
    // zero-weight result and as the start of the half-weight blend.
    const Vec3 animatedHand = hand.position();  // (-0.7, 1.5, 0)

    struct Case {
        const char* name;
        Vec3 target;
        float weight;
        Vec3 expected;
    };
    // The shoulder is at (-0.15, 1.5, 0) and the arm is 0.3 + 0.25 = 0.55 m long. The full target
    // is about 0.50 m away and the half-weight one about 0.48 m, so both can be met exactly with a
    // bent elbow.
    const Case cases[] = {
        {"reachable", {-0.5f, 1.2f, 0.2f}, 1.0f, {-0.5f, 1.2f, 0.2f}},
        {"half weight", {-0.5f, 1.2f, 0.2f}, 0.5f, lerp(animatedHand, Vec3(-0.5f, 1.2f, 0.2f), 0.5f)},
        {"no weight", {-0.5f, 1.2f, 0.2f}, 0.0f, animatedHand},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        probe.pass = [&](Animator& an, int layer) {
            // Goals are set from the second layer only, while the probe records a call before the
            // callback runs, so layer 0 still shows up in the list.
            if (layer != 1) return;
            an.setIkPosition(IkGoal::LeftHand, k.target);
            an.setIkPositionWeight(IkGoal::LeftHand, k.weight);
        };
        frame();
        EXPECT_LT(distance(hand.position(), k.expected), 1e-4f);
        EXPECT_NEAR(distance(shoulder.position(), elbow.position()), 0.3f, 1e-5f) << "bones keep their length";
        EXPECT_NEAR(distance(elbow.position(), hand.position()), 0.25f, 1e-5f);
    }
    EXPECT_EQ(probe.layers, (std::vector<int>{0, 1, 0, 1, 0, 1}));

    // A goal out of reach straightens the arm towards it.
    probe.pass = [](Animator& an, int) {
        an.setIkPosition(IkGoal::LeftHand, {-2.0f, 2.0f, 0.0f});
        an.setIkPositionWeight(IkGoal::LeftHand, 1.0f);
    };
    frame();
    const Vec3 towards = (Vec3(-2.0f, 2.0f, 0.0f) - shoulder.position()).normalized();
    // The goal is about 1.9 m from the shoulder, so the hand stops at the arm's full 0.55 m on the
    // line towards it.
    EXPECT_LT(distance(hand.position(), shoulder.position() + towards * 0.55f), 1e-3f);

    // Goals last one pass: once the handler stops setting them, the arm is as animated.
    probe.pass = nullptr;
    frame();
    EXPECT_LT(distance(hand.position(), animatedHand), 1e-5f);
}

TEST_F(AnimPose, TheElbowBendsTowardsItsHintAndTheHandTakesItsGoalRotation) {
    Animator& a = rigged(kIk);
    IkProbe& probe = a.gameObject().addComponent<IkProbe>();
    Transform& elbow = *a.boneTransform(HumanBone::LeftLowerArm);
    Transform& hand = *a.boneTransform(HumanBone::LeftHand);
    const Quat grip = Quat::fromEuler(0.0f, 90.0f, 30.0f);
    for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        probe.pass = [&](Animator& an, int layer) {
            if (layer != 0) return;
            // With sides 0.3 and 0.25 over a base of 0.3, the elbow lies about 0.23 m off the line
            // from shoulder to hand. The position goal alone leaves open on which side; the hint,
            // 1 m in front or behind, decides it.
            an.setIkPosition(IkGoal::LeftHand, {-0.45f, 1.5f, 0.0f});  // 0.3 m from the shoulder: the arm bends
            an.setIkPositionWeight(IkGoal::LeftHand, 1.0f);
            an.setIkHintPosition(IkHint::LeftElbow, {-0.3f, 1.5f, side});
            an.setIkHintPositionWeight(IkHint::LeftElbow, 1.0f);
            an.setIkRotation(IkGoal::LeftHand, grip);
            an.setIkRotationWeight(IkGoal::LeftHand, 1.0f);
        };
        frame();
        EXPECT_LT(distance(hand.position(), Vec3(-0.45f, 1.5f, 0.0f)), 1e-4f);
        // Multiplying by side turns both cases into one test: z near 0.23 with side 1 and near
        // -0.23 with side -1 both pass.
        EXPECT_GT(elbow.position().z * side, 0.1f) << "the elbow points to the hint's side";
        // The goal rotation is a world rotation, so the hand has to match it for either bend of
        // the elbow above it.
        EXPECT_LT(angle(hand.rotation(), grip), 1e-2f);
    }
}

TEST_F(AnimPose, LookAtTurnsTheHeadAndSpineTowardsThePointWithinTheClamp) {
    struct Case {
        const char* name;
        Vec3 target;
        float body, head, clamp;
        float headTurn;  // degrees the head's look turns
        bool spineTurns;
    };
    // The head sits at (0, 1.65, 0) looking along +z.
    const Case cases[] = {
        {"head only", {1.0f, 1.65f, 1.0f}, 0.0f, 1.0f, 0.0f, 45.0f, false},
        {"body only", {1.0f, 1.65f, 1.0f}, 1.0f, 0.0f, 0.0f, 45.0f, true},
        {"clamped behind", {0.0f, 1.65f, -1.0f}, 0.0f, 1.0f, 0.5f, 90.0f, false},
        {"half head", {1.0f, 1.65f, 1.0f}, 0.0f, 0.5f, 0.0f, 22.5f, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Animator& a = rigged(kIk, k.name);
        IkProbe& probe = a.gameObject().addComponent<IkProbe>();
        probe.pass = [&](Animator& an, int layer) {
            if (layer != 0) return;
            // Read when the pass runs and not when the callback is made, so the target follows the
            // body to the place it is given below.
            an.setLookAtPosition(a.transform().position() + k.target);
            an.setLookAtWeight(1.0f, k.body, k.head, 0.0f, k.clamp);
        };
        // k is a reference into cases, so the subtraction gives its index and the bodies stand 5 m
        // apart. Iterating by value would break this.
        a.transform().setPosition({5.0f * static_cast<float>(&k - cases), 0.0f, 0.0f});
        frame();
        Transform& head = *a.boneTransform(HumanBone::Head);
        const Vec3 look = head.rotation() * Vec3::forward();
        EXPECT_NEAR(angle(look, Vec3::forward()), k.headTurn, 0.05f);
        // Both cases that turn the full 45 degrees must also hit the point as seen from the head.
        // The clamped and the half-weight case stop short of it, so only their angle is checked.
        if (k.headTurn == 45.0f) {
            EXPECT_LT(angle(look, a.transform().position() + k.target - head.position()), 0.05f);
        }
        EXPECT_EQ(angle(a.boneTransform(HumanBone::Spine)->rotation(), Quat::identity()) > 1.0f, k.spineTurns);
        world().destroyNow(a.gameObject());
    }
}

// The look-at follows the chain's world poses bone by bone; bones turned and
// offset at bind time, under a turned and scaled body, must still leave the
// head looking at the point.
TEST_F(AnimPose, LookAtReachesThePointThroughTurnedBonesUnderAScaledBody) {
    struct Case {
        const char* name;
        float bodyScale;
        Vec3 spineTilt, chestTwist;  // local Euler degrees at bind time
        Vec3 target;                 // from the body
    };
    const Case cases[] = {
        {"upright", 1.0f, {0, 0, 0}, {0, 0, 0}, {1.0f, 1.4f, 2.0f}},
        {"bent spine", 1.0f, {25, 0, 10}, {0, 30, 0}, {-1.0f, 2.0f, 2.5f}},
        {"bent and scaled", 1.5f, {-20, 15, 0}, {10, -25, 5}, {0.5f, 3.5f, 3.0f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GameObject& body = object(k.name);
        const AvatarRef avatar = humanoidrig::build(body);
        body.transform().setLocalScale(Vec3::one() * k.bodyScale);
        body.transform().setPosition({3.0f * static_cast<float>(&k - cases), 0.0f, 0.0f});
        body.transform().setLocalEulerAngles({0.0f, 35.0f, 0.0f});
        Animator& a = body.addComponent<Animator>();
        a.setAvatar(avatar);
        Transform& head = *a.boneTransform(HumanBone::Head);
        // The head's look in its own frame, as the avatar binds it.
        const Vec3 headAxis = head.rotation().inverse() * body.transform().forward();
        // No clip animates these bones, so the tilts stay and the look-at has to work from them.
        // This is also why the body is set up by hand here: rigged() would set the controller
        // before the tilts.
        a.boneTransform(HumanBone::Spine)->setLocalEulerAngles(k.spineTilt);
        a.boneTransform(HumanBone::Chest)->setLocalEulerAngles(k.chestTwist);
        a.setController(&controller(kIk));
        // The offset is added in world axes, neither scaled nor turned with the body.
        const Vec3 target = body.transform().position() + k.target;
        IkProbe& probe = body.addComponent<IkProbe>();
        probe.pass = [&](Animator& an, int layer) {
            if (layer != 0) return;
            an.setLookAtPosition(target);
            // The body share of 0.5 lets the spine take part of the turn, and the full head weight
            // has to make up exactly what is left, so an error in the chain's poses would show as
            // a missed point.
            an.setLookAtWeight(1.0f, 0.5f, 1.0f, 0.0f, 0.0f);
        };
        frame();
        EXPECT_LT(angle(head.rotation() * headAxis, target - head.position()), 0.05f);
        EXPECT_GT(angle(a.boneTransform(HumanBone::Spine)->localRotation(), Quat::fromEuler(k.spineTilt)), 1.0f)
            << "the spine took its share";
        world().destroyNow(body);
    }
}
