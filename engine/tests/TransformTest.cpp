/*
 * Checks the transform hierarchy against values worked out by hand. The fixture builds a chain of
 * three objects, A over B over C, whose turns and uneven scales make mistakes in the order of
 * scale, turn and move show up in the result. The tests read world values, write them back through
 * setters, reparent, reorder and search the tree, and compare poses within a tolerance. The last
 * test covers the change clock, by which a reader holding an earlier stamp learns whether a
 * transform or one above it has changed since.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Quat.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/testing/MathAssertions.hpp"

using namespace engine;

namespace {

::testing::AssertionResult near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    return testkit::nearVec(actual, expected, tolerance);
}

using testkit::sameRotation;

Quat yaw(float deg) { return Quat::angleAxis(deg, Vec3::up()); }
Quat pitch(float deg) { return Quat::angleAxis(deg, Vec3::right()); }

// A (1,2,3), yaw 90, scale (2,1,1)
//   B local (1,0,0), yaw 90, scale (1,3,1)
//     C local (0,1,1), no rotation, scale (2,2,2)
//
// Yaw +90 takes +z to +x and +x to -z. By hand:
//   B world = A(scale (1,0,0) -> (2,0,0), turn -> (0,0,-2)) + (1,2,3) = (1,2,1)
//   C world = B: (0,1,1) -> (0,3,1) -> (1,3,0) -> (2,3,0); A: (4,3,0) -> (0,3,-4) -> (1,5,-1)
class TransformHierarchy : public testkit::EngineTest {
protected:
    // The initializers build on one another: b is created under a, and c under b. Members are
    // initialized in the order of their declaration, so a, b and c must stay declared in that
    // order.
    TransformHierarchy()
        : a(object("A").transform()),
          b(a.gameObject().createChild("B").transform()),
          c(b.gameObject().createChild("C").transform()) {
        a.setLocalPosition({1, 2, 3});
        a.setLocalRotation(yaw(90));
        a.setLocalScale({2, 1, 1});
        b.setLocalPosition({1, 0, 0});
        b.setLocalRotation(yaw(90));
        b.setLocalScale({1, 3, 1});
        c.setLocalPosition({0, 1, 1});
        c.setLocalScale({2, 2, 2});
    }

    std::vector<std::string> childNames(const Transform& t) const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < t.childCount(); ++i) out.emplace_back(t.child(i).gameObject().name());
        return out;
    }

    Transform& a;
    Transform& b;
    Transform& c;
};

TEST_F(TransformHierarchy, WorldPoseComposesPositionRotationAndScaleOfEveryParent) {
    EXPECT_TRUE(near(a.position(), {1, 2, 3}));
    EXPECT_TRUE(near(b.position(), {1, 2, 1}));
    EXPECT_TRUE(near(c.position(), {1, 5, -1}));

    // Turns about the same axis add up: 90 from A and 90 from B give 180, and C adds none of its
    // own.
    EXPECT_TRUE(sameRotation(b.rotation(), yaw(180)));
    EXPECT_TRUE(sameRotation(c.rotation(), yaw(180)));
    EXPECT_TRUE(near(c.eulerAngles(), {0, 180, 0}, 1e-3f));
    EXPECT_TRUE(near(c.forward(), {0, 0, -1}));
    EXPECT_TRUE(near(c.right(), {-1, 0, 0}));
    EXPECT_TRUE(near(c.up(), {0, 1, 0}));

    // Lossy scale is the product of the local scales, without shear.
    EXPECT_TRUE(near(b.lossyScale(), {2, 3, 1}));
    // Per axis, A times B times C: x is 2*1*2 = 4, y is 1*3*2 = 6 and z is 1*1*2 = 2.
    EXPECT_TRUE(near(c.lossyScale(), {4, 6, 2}));
}

TEST_F(TransformHierarchy, PointsDirectionsAndVectorsGoThroughTheWholeChain) {
    // C: (1,0,0) -> (2,0,0) -> (2,1,1); B: (2,3,1) -> (1,3,-2) -> (2,3,-2); A: (4,3,-2) -> (-2,3,-4) -> (-1,5,-1)
    EXPECT_TRUE(near(c.transformPoint({1, 0, 0}), {-1, 5, -1}));
    EXPECT_TRUE(near(c.transformPoint({0, 0, 0}), c.position()));
    // Vectors get scales and rotations but no positions; directions only rotations.
    EXPECT_TRUE(near(c.transformVector({1, 0, 0}), {-2, 0, 0}));
    // C doubles the vector to (0,2,0) and B triples it to (0,6,0); the yaws leave y alone and A's
    // y scale is 1.
    EXPECT_TRUE(near(c.transformVector({0, 1, 0}), {0, 6, 0}));
    EXPECT_TRUE(near(c.transformDirection({1, 0, 0}), {-1, 0, 0}));
    EXPECT_TRUE(near(c.transformDirection({0, 0, 1}), {0, 0, -1}));

    // The same three values sent back: undoing the chain from A down to C must give the unit x
    // axis again.
    EXPECT_TRUE(near(c.inverseTransformPoint({-1, 5, -1}), {1, 0, 0}));
    EXPECT_TRUE(near(c.inverseTransformVector({-2, 0, 0}), {1, 0, 0}));
    EXPECT_TRUE(near(c.inverseTransformDirection({-1, 0, 0}), {1, 0, 0}));
}

TEST_F(TransformHierarchy, InverseTransformsUndoTheForwardOnes) {
    const Vec3 samples[] = {{0, 0, 0}, {1, 2, 3}, {-4.5f, 0.25f, 7}, {10, -10, 0.5f}};
    for (const Vec3& p : samples) {
        SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ", " << p.z << ")");
        EXPECT_TRUE(near(c.inverseTransformPoint(c.transformPoint(p)), p));
        // The reverse order is checked too: here p is read as a world point and goes down the
        // chain first.
        EXPECT_TRUE(near(c.transformPoint(c.inverseTransformPoint(p)), p));
        EXPECT_TRUE(near(c.inverseTransformVector(c.transformVector(p)), p));
        EXPECT_TRUE(near(c.inverseTransformDirection(c.transformDirection(p)), p));
    }
}

TEST_F(TransformHierarchy, WorldSettersWriteTheMatchingLocalValues) {
    // The setter must run the world point back through the parents: (0,0,0) becomes (1.5,-2,-1) in
    // A's space and (1,-2/3,0.5) in B's, which is C's new local position.
    c.setPosition({0, 0, 0});
    EXPECT_TRUE(near(c.position(), {0, 0, 0}));
    EXPECT_TRUE(near(b.transformPoint(c.localPosition()), {0, 0, 0}));

    c.setRotation(yaw(90));
    EXPECT_TRUE(sameRotation(c.rotation(), yaw(90)));
    EXPECT_TRUE(sameRotation(c.localRotation(), yaw(-90)));  // parents turn 180 already

    c.setEulerAngles({30, 45, 0});
    EXPECT_TRUE(near(c.eulerAngles(), {30, 45, 0}, 1e-3f));

    // A forward vector alone leaves the roll open; the result keeps up at +y.
    c.setForward({1, 0, 0});
    EXPECT_TRUE(near(c.forward(), {1, 0, 0}));
    EXPECT_TRUE(near(c.up(), {0, 1, 0}));
}

TEST_F(TransformHierarchy, SetParentKeepsTheWorldPoseByDefault) {
    const Vec3 worldPosition = c.position();
    const Quat worldRotation = c.rotation();
    // With no parent left to contribute, the world values have to become the local ones, so the
    // local scale turns from (2,2,2) into (4,6,2). The object joins the scene's roots at the end.
    c.setParent(nullptr);
    EXPECT_EQ(c.parent(), nullptr);
    EXPECT_EQ(b.childCount(), 0u);
    EXPECT_EQ(scene->roots().back().get(), &c.gameObject());
    EXPECT_TRUE(near(c.position(), worldPosition));
    EXPECT_TRUE(near(c.localPosition(), {1, 5, -1}));
    EXPECT_TRUE(sameRotation(c.rotation(), worldRotation));
    EXPECT_TRUE(near(c.localScale(), {4, 6, 2}));

    // And back under a rotated, scaled parent: local values become the inverse.
    c.setParent(&a);
    EXPECT_EQ(c.parent(), &a);
    EXPECT_TRUE(near(c.position(), worldPosition));
    EXPECT_TRUE(sameRotation(c.rotation(), worldRotation));
    // A already turns 90 of the 180, so 90 remain.
    EXPECT_TRUE(sameRotation(c.localRotation(), yaw(90)));
    // The lossy scale (4,6,2) divided by A's (2,1,1).
    EXPECT_TRUE(near(c.localScale(), {2, 6, 2}));
    EXPECT_TRUE(near(c.lossyScale(), {4, 6, 2}));
}

TEST_F(TransformHierarchy, SetParentWithoutKeepingTheWorldPoseKeepsTheLocalValues) {
    Transform& d = object("D").transform();
    d.setLocalPosition({1, 0, 0});
    d.setLocalRotation(yaw(90));
    d.setLocalScale({1, 1, 3});

    // Passing false leaves the three local values as they are, so the world pose jumps: the yaw
    // goes from 90 to 180 and the scale on x from 1 to 2.
    d.setParent(&a, false);
    EXPECT_TRUE(near(d.localPosition(), {1, 0, 0}));
    EXPECT_TRUE(sameRotation(d.localRotation(), yaw(90)));
    EXPECT_TRUE(near(d.localScale(), {1, 1, 3}));
    EXPECT_TRUE(near(d.position(), {1, 2, 1}));  // where B sits: same local position under A
    EXPECT_TRUE(sameRotation(d.rotation(), yaw(180)));
    EXPECT_TRUE(near(d.lossyScale(), {2, 1, 3}));
}

TEST_F(TransformHierarchy, SetParentRefusesCyclesWithAnErrorAndChangesNothing) {
    const Vec3 before = a.position();
    // C is a descendant of A, so this link would close a loop; the next line tries the shortest
    // loop, an object under itself. Each refusal logs one error.
    a.setParent(&c);
    a.setParent(&a);
    EXPECT_EQ(log.count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.has(LogLevel::Error, "An object cannot be moved under itself or one of its descendants."));
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(c.parent(), &b);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(c.childCount(), 0u);
    EXPECT_EQ(scene->rootCount(), 1u);
    EXPECT_TRUE(near(a.position(), before));
}

TEST_F(TransformHierarchy, SetParentFollowsTheNewParentsActivityAndScene) {
    GameObject& hidden = object("Hidden");
    hidden.setActive(false);
    c.setParent(&hidden.transform());
    // C is inactive through its new parent alone, which is why moving it back under B is enough to
    // make it active again.
    EXPECT_FALSE(c.gameObject().activeInHierarchy());
    c.setParent(&b);
    EXPECT_TRUE(c.gameObject().activeInHierarchy());

    Scene& other = world().createScene("Other", -1, {});
    GameObject& holder = other.createObject("Holder");
    b.setParent(&holder.transform());
    EXPECT_EQ(b.gameObject().scene(), &other);
    EXPECT_EQ(c.gameObject().scene(), &other) << "the whole subtree moves to the new scene";
    EXPECT_EQ(a.childCount(), 0u);
}

TEST_F(TransformHierarchy, LookAtTurnsForwardToTheTarget) {
    // Under turned, scaled parents the rotation written is still a world one.
    c.lookAt(Vec3{1, 5, -1} + Vec3{3, 0, 4});
    // The offset (3,0,4) has length 5, which gives (0.6,0,0.8).
    EXPECT_TRUE(near(c.forward(), {0.6f, 0, 0.8f}));
    EXPECT_TRUE(near(c.up(), {0, 1, 0}));

    c.lookAt(Vec3{1, 5, -1} + Vec3{0, -2, 2});
    EXPECT_TRUE(near(c.forward(), normalize(Vec3{0, -1, 1})));
    // Looking down at 45 degrees, up cannot be exactly +y. It has to lean to the upper side and
    // stay at a right angle to forward.
    EXPECT_GT(c.up().y, 0.0f);
    EXPECT_NEAR(dot(c.up(), c.forward()), 0.0f, 1e-5f);

    // worldUp decides the roll.
    Transform& t = object("T").transform();
    t.lookAt(t.position() + Vec3{1, 0, 0}, {0, 0, 1});
    EXPECT_TRUE(near(t.forward(), {1, 0, 0}));
    EXPECT_TRUE(near(t.up(), {0, 0, 1}));

    // Looking at another transform.
    t.lookAt(a);
    EXPECT_TRUE(near(t.forward(), normalize(Vec3{1, 2, 3})));

    // Looking at its own position leaves the rotation as it was.
    const Quat before = c.rotation();
    // The direction to the target has zero length here, so there is nothing to turn to.
    c.lookAt(c.position());
    EXPECT_TRUE(sameRotation(c.rotation(), before));
}

// One turn applied to a child whose parent may be turned as well. Both forward and up are
// expected, since forward alone would not show a wrong roll. The euler field must turn about x or
// y alone, because the test derives the axis-angle form from it.
struct RotateCase {
    const char* what;
    Quat parent;
    Quat local;
    Vec3 euler;
    Space space;
    Vec3 forward, up;  // world, after the turn
};

// Pitch +90 turns forward into down and up into forward.
const RotateCase kRotateCases[] = {
    {"self pitch after yaw", Quat{}, yaw(90), {90, 0, 0}, Space::Self, {0, -1, 0}, {1, 0, 0}},
    {"world pitch after yaw", Quat{}, yaw(90), {90, 0, 0}, Space::World, {1, 0, 0}, {0, 0, 1}},
    {"self yaw", Quat{}, pitch(90), {0, 90, 0}, Space::Self, {1, 0, 0}, {0, 0, 1}},
    {"world yaw", Quat{}, pitch(90), {0, 90, 0}, Space::World, {0, -1, 0}, {1, 0, 0}},
    // Under a parent, Self turns about the object's own axes, World about the world's.
    {"self pitch under a yawed parent", yaw(90), Quat{}, {90, 0, 0}, Space::Self, {0, -1, 0}, {1, 0, 0}},
    {"world pitch under a yawed parent", yaw(90), Quat{}, {90, 0, 0}, Space::World, {1, 0, 0}, {0, 0, 1}},
};

TEST_F(TransformHierarchy, RotateTurnsAboutOwnOrWorldAxes) {
    for (const RotateCase& rc : kRotateCases) {
        SCOPED_TRACE(rc.what);
        Transform& p = object("P").transform();
        Transform& t = p.gameObject().createChild("T").transform();
        p.setLocalRotation(rc.parent);
        t.setLocalRotation(rc.local);
        // Example: yaw 90 points forward at +x. A pitch of 90 about the object's own right axis
        // then sends forward down and up to +x; about the world's x axis, forward lies on the axis
        // and stays, while up goes to +z.
        t.rotate(rc.euler, rc.space);
        EXPECT_TRUE(near(t.forward(), rc.forward));
        EXPECT_TRUE(near(t.up(), rc.up));

        // The axis-angle form turns alike.
        t.setLocalRotation(rc.local);
        // Picks the one axis in use: {90,0,0} becomes 90 about right and {0,90,0} becomes 90 about
        // up.
        const float angle = rc.euler.x != 0 ? rc.euler.x : rc.euler.y;
        const Vec3 axis = rc.euler.x != 0 ? Vec3::right() : Vec3::up();
        t.rotate(axis, angle, rc.space);
        EXPECT_TRUE(near(t.forward(), rc.forward));
        EXPECT_TRUE(near(t.up(), rc.up));
    }
}

TEST_F(TransformHierarchy, RotateAroundMovesAndTurnsAboutAWorldAxisThroughThePoint) {
    Transform& t = object("T").transform();
    t.setPosition({2, 0, 0});
    // The offset from the pivot, (1,0,0), turns to (0,0,-1), and adding the pivot back gives
    // (1,0,-1).
    t.rotateAround({1, 0, 0}, Vec3::up(), 90);
    EXPECT_TRUE(near(t.position(), {1, 0, -1}));
    EXPECT_TRUE(near(t.forward(), {1, 0, 0}));

    // C sits at (1,5,-1) under scaled, turned parents: the turn is still about the world axis.
    c.rotateAround({0, 5, -1}, Vec3::up(), -90);
    // The offset (1,0,0) turns to (0,0,1) this time, which lands at (0,5,0); the yaw drops from
    // 180 to 90.
    EXPECT_TRUE(near(c.position(), {0, 5, 0}));
    EXPECT_TRUE(sameRotation(c.rotation(), yaw(90)));
    EXPECT_TRUE(near(c.lossyScale(), {4, 6, 2}));
}

TEST_F(TransformHierarchy, TranslateMovesAlongOwnOrWorldAxes) {
    // C faces -z (yaw 180) under parents with scale (2,1,1) and (1,3,1).
    c.translate({0, 0, 1});
    // C's own +z is the world's -z, so z falls from -1 to -2; a step scaled by the chain would
    // have been 2 long.
    EXPECT_TRUE(near(c.position(), {1, 5, -2})) << "own axes, unscaled";
    c.translate({0, 0, 1}, Space::World);
    EXPECT_TRUE(near(c.position(), {1, 5, -1})) << "world axes, unscaled";
    c.translate({1, 1, 0});
    EXPECT_TRUE(near(c.position(), {0, 6, -1}));
}

struct EulerCase {
    Vec3 set;
    Vec3 read;
};

// Values outside the range come back wrapped: -30 reads as 330, 400 as 40 and 360 as 0.
const EulerCase kEulerCases[] = {
    {{0, 0, 0}, {0, 0, 0}},   {{-30, -45, -10}, {330, 315, 350}}, {{30, 400, 0}, {30, 40, 0}},
    {{0, 360, 0}, {0, 0, 0}}, {{10, 20, 30}, {10, 20, 30}},       {{-89, 181, 0}, {271, 181, 0}},
};

TEST_F(TransformHierarchy, EulerAnglesReadBackInZeroTo360) {
    Transform& t = object("T").transform();
    for (const EulerCase& ec : kEulerCases) {
        SCOPED_TRACE(testing::Message() << "(" << ec.set.x << ", " << ec.set.y << ", " << ec.set.z << ")");
        t.setLocalEulerAngles(ec.set);
        const Vec3 e = t.localEulerAngles();
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
        // 0 and 360 are the same angle; compare on the circle.
        EXPECT_NEAR(std::fmod(e.x - ec.read.x + 540.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
        // Adding 540 keeps the argument of fmod positive, and taking 180 off afterwards centres
        // the result on zero. A reading of 359.9999 where 0 is expected gives 899.9999, then
        // 179.9999, then -0.0001, not a miss by a whole turn.
        EXPECT_NEAR(std::fmod(e.y - ec.read.y + 540.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
        EXPECT_NEAR(std::fmod(e.z - ec.read.z + 540.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
    }
    // World angles add the parents' turns and wrap: 300 + 100 = 40.
    Transform& p = object("P").transform();
    Transform& q = p.gameObject().createChild("Q").transform();
    p.setLocalEulerAngles({0, 300, 0});
    q.setLocalEulerAngles({0, 100, 0});
    EXPECT_TRUE(near(q.eulerAngles(), {0, 40, 0}, 1e-3f));
}

TEST_F(TransformHierarchy, SiblingIndexReordersChildren) {
    Transform& p = object("P").transform();
    for (const char* n : {"a", "b", "c", "d"}) p.gameObject().createChild(n);
    // These references name objects, not slots, so they stay with the same child while the order
    // changes below.
    Transform& ta = p.child(0);
    Transform& tc = p.child(2);
    Transform& td = p.child(3);
    EXPECT_EQ(td.siblingIndex(), 3u);

    // Index 1 is the place after the move: d leaves the end and pushes b and c back by one.
    td.setSiblingIndex(1);
    EXPECT_EQ(childNames(p), (std::vector<std::string>{"a", "d", "b", "c"}));
    EXPECT_EQ(td.siblingIndex(), 1u);
    ta.setAsLastSibling();
    EXPECT_EQ(childNames(p), (std::vector<std::string>{"d", "b", "c", "a"}));
    tc.setAsFirstSibling();
    EXPECT_EQ(childNames(p), (std::vector<std::string>{"c", "d", "b", "a"}));
    tc.setSiblingIndex(99);  // past the end: last
    EXPECT_EQ(childNames(p), (std::vector<std::string>{"d", "b", "a", "c"}));
    EXPECT_EQ(tc.siblingIndex(), 3u);

    // Root objects reorder among the scene's roots.
    p.setAsFirstSibling();
    EXPECT_EQ(scene->roots().front().get(), &p.gameObject());
    p.setAsLastSibling();
    EXPECT_EQ(scene->roots().back().get(), &p.gameObject());
    EXPECT_EQ(p.siblingIndex(), scene->rootCount() - 1);
}

TEST_F(TransformHierarchy, DetachChildrenKeepsOrderAndWorldPoses) {
    c.gameObject().createChild("underC");
    for (const char* n : {"x", "y", "z"}) {
        Transform& t = b.gameObject().createChild(n).transform();
        // C already is child 0 of B, so x, y and z get sibling indices 1, 2 and 3 and with them
        // different positions.
        t.setLocalPosition({float(t.siblingIndex()), 1, 2});
        t.setLocalRotation(pitch(30));
    }
    // Pointers and world poses are collected before the call, because afterwards B has no children
    // to read them from.
    std::vector<Transform*> kids;
    std::vector<Vec3> positions;
    std::vector<Quat> rotations;
    for (std::size_t i = 0; i < b.childCount(); ++i) {
        kids.push_back(&b.child(i));
        positions.push_back(b.child(i).position());
        rotations.push_back(b.child(i).rotation());
    }
    const std::size_t rootsBefore = scene->rootCount();

    b.detachChildren();
    EXPECT_EQ(b.childCount(), 0u);
    // Fatal on a mismatch, as the loop below indexes the roots at rootsBefore + i.
    ASSERT_EQ(scene->rootCount(), rootsBefore + kids.size());
    for (std::size_t i = 0; i < kids.size(); ++i) {
        SCOPED_TRACE(std::string(kids[i]->gameObject().name()));
        EXPECT_EQ(kids[i]->parent(), nullptr);
        EXPECT_EQ(scene->roots()[rootsBefore + i].get(), &kids[i]->gameObject()) << "order kept";
        EXPECT_TRUE(near(kids[i]->position(), positions[i]));
        EXPECT_TRUE(sameRotation(kids[i]->rotation(), rotations[i]));
    }
    // Only direct children move; C takes its own child along.
    EXPECT_EQ(kids[0], &c);
    ASSERT_EQ(c.childCount(), 1u);
    EXPECT_EQ(c.child(0).gameObject().name(), "underC");
}

TEST_F(TransformHierarchy, FindWalksASlashPathOfChildNames) {
    b.gameObject().createChild("Sibling");
    Transform& deep = c.gameObject().createChild("D").transform();

    // The path starts below the transform it is called on, so A's own name is not part of it.
    EXPECT_EQ(a.find("B"), &b);
    EXPECT_EQ(a.find("B/C"), &c);
    EXPECT_EQ(a.find("B/C/D"), &deep);
    EXPECT_EQ(b.find("C/D"), &deep);
    EXPECT_EQ(a.find("C"), nullptr) << "only direct children match a single name";
    EXPECT_EQ(a.find("B/Missing"), nullptr);
    EXPECT_EQ(a.find("B/C/D/E"), nullptr);

    EXPECT_EQ(&c.root(), &a);
    EXPECT_TRUE(c.isChildOf(a));
    EXPECT_TRUE(c.isChildOf(b));
    EXPECT_FALSE(a.isChildOf(c));
}

}  // namespace

TEST_F(TransformHierarchy, EveryChangeUpTheChainIsSeenByAReaderOfTheChangeClock) {
    GameObject& root = object("Root");
    GameObject& middle = root.createChild("Middle");
    GameObject& leaf = middle.createChild("Leaf");
    GameObject& elsewhere = object("Elsewhere");
    Transform& t = leaf.transform();
    struct Row {
        const char* change;
        std::function<void()> apply;
        bool seen;
    };
    // The rows run in order and build on one another. Once the middle is placed under elsewhere,
    // root is no longer above the leaf, so moving root stops counting and moving elsewhere starts
    // to.
    const std::vector<Row> rows = {
        {"nothing", [] {}, false},
        {"another object moves",
         [&] {
             elsewhere.transform().setPosition({1, 2, 3});
         },
         false},
        {"the leaf moves",
         [&] {
             t.setLocalPosition({0, 1, 0});
         },
         true},
        {"the middle turns", [&] { middle.transform().setLocalRotation(yaw(30)); }, true},
        {"the root turns (unit)", [&] { root.transform().setUnitLocalRotation(yaw(10)); }, true},
        {"the root scales",
         [&] {
             root.transform().setLocalScale({2, 2, 2});
         },
         true},
        {"the root moves in world space",
         [&] {
             root.transform().setPosition({4, 0, 0});
         },
         true},
        {"the middle copies a pose", [&] { middle.transform().copyPoseFrom(elsewhere.transform()); }, true},
        {"the middle gets another parent", [&] { middle.transform().setParent(&elsewhere.transform()); }, true},
        {"the old root moves (no longer above)",
         [&] {
             root.transform().setPosition({9, 9, 9});
         },
         false},
        {"the new root moves",
         [&] {
             elsewhere.transform().setPosition({0, 5, 0});
         },
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        // The stamp is taken anew for each row, so that earlier changes do not count against this
        // one.
        const std::uint64_t stamp = Transform::changeClock();
        EXPECT_TRUE(t.unchangedSince(stamp));
        row.apply();
        EXPECT_EQ(!t.unchangedSince(stamp), row.seen);
    }
    // Below a given transform only: the new root's moves do not count.
    const std::uint64_t stamp = Transform::changeClock();
    elsewhere.transform().setPosition({0, 6, 0});
    // The second argument limits the question to the transforms below that one, so the move of
    // elsewhere is left out; without it, the same stamp reports a change.
    EXPECT_TRUE(t.unchangedSince(stamp, &elsewhere.transform()));
    EXPECT_FALSE(t.unchangedSince(stamp));
    // A copy of a transform counts as changed for any earlier reader.
    GameObject& copy = world().instantiate(leaf);
    EXPECT_FALSE(copy.transform().unchangedSince(stamp));
}
