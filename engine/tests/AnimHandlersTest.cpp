#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/IkHandler.hpp"
#include "engine/animation/RootMotionHandler.hpp"
#include "engine/animation/testing/AnimationFixture.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"

using namespace engine;

namespace {

// Counts its root-motion callbacks and runs an optional action in them.
class Taker : public Behaviour, public RootMotionHandler {
public:
    int calls = 0;
    std::function<void()> action;
    void onRootMotion(Animator&) override {
        ++calls;
        if (action) action();
    }
};

// Counts its IK passes.
class Looker : public Behaviour, public IkHandler {
public:
    int passes = 0;
    void onIkPass(Animator&, int) override { ++passes; }
};

// Both callbacks on one component.
class Both : public Behaviour, public RootMotionHandler, public IkHandler {
public:
    int rootCalls = 0;
    int ikPasses = 0;
    void onRootMotion(Animator&) override { ++rootCalls; }
    void onIkPass(Animator&, int) override { ++ikPasses; }
};

// A component that takes no animator callback.
class Bystander : public Behaviour {};

class AnimHandlers : public testkit::AnimationTest {
protected:
    // 1.5 m forward per second, with an IK pass.
    Animator& walker(std::string name = "Body") {
        AnimatorController& c = controller(R"({"clips": [{"name": "Walk", "length": 1, "loop": true,
              "root": {"position": {"z": [[0, 0], [1, 1.5]]}}}],
            "layers": [{"name": "Base", "ikPass": true, "stateMachine": {"states": [{"name": "Walk", "clip": "Walk"}]}}]})");
        return animated(c, std::move(name));
    }
};

}  // namespace

// The animator keeps the handlers it found from one update to the next; a
// change of the object's components must be seen at the next update.
TEST_F(AnimHandlers, HandlersAddedOrRemovedBetweenUpdatesAreFoundAtTheNextUpdate) {
    Animator& a = walker();
    GameObject& body = a.gameObject();
    frame(0.02f);
    EXPECT_NEAR(body.transform().position().z, 0.03f, 1e-6f) << "no handler: the animator moves the body";

    Taker& taker = body.addComponent<Taker>();
    Looker& looker = body.addComponent<Looker>();
    frame(0.02f);
    EXPECT_EQ(taker.calls, 1);
    EXPECT_EQ(looker.passes, 1);
    EXPECT_NEAR(body.transform().position().z, 0.03f, 1e-6f) << "the handler took the motion";

    // Both replaced, keeping the number of components: one component that
    // takes both callbacks and one that takes none.
    world().destroyNow(taker);
    world().destroyNow(looker);
    Both& both = body.addComponent<Both>();
    body.addComponent<Bystander>();
    frame(0.02f);
    EXPECT_EQ(both.rootCalls, 1);
    EXPECT_EQ(both.ikPasses, 1);
    EXPECT_NEAR(body.transform().position().z, 0.03f, 1e-6f) << "the new handler took the motion";

    // No handler left: the animator moves the body again.
    world().destroyNow(both);
    body.addComponent<Bystander>();
    frame(0.02f);
    EXPECT_NEAR(body.transform().position().z, 0.06f, 1e-6f);
}

TEST_F(AnimHandlers, ChangesMadeByAHandlerApplyToTheHandlersAfterItInTheSameUpdate) {
    Animator& a = walker();
    GameObject& body = a.gameObject();
    Taker& first = body.addComponent<Taker>();
    Taker& doomed = body.addComponent<Taker>();
    frame(0.02f);
    ASSERT_EQ(first.calls, 1);
    ASSERT_EQ(doomed.calls, 1);

    // The first handler adds a handler and removes the one after it: the new
    // one is asked in this very update, the removed one is not.
    // An IK handler added there takes this update's IK pass.
    Taker* added = nullptr;
    Looker* looker = nullptr;
    first.action = [&] {
        if (added) return;
        world().destroyNow(doomed);
        added = &body.addComponent<Taker>();
        looker = &body.addComponent<Looker>();
    };
    frame(0.02f);
    EXPECT_EQ(first.calls, 2);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->calls, 1);
    EXPECT_EQ(looker->passes, 1);

    // Disabling a handler is seen without any change of components.
    added->setEnabled(false);
    frame(0.02f);
    EXPECT_EQ(first.calls, 3);
    EXPECT_EQ(added->calls, 1);
}

TEST_F(AnimHandlers, AnimatorsOfCopiedObjectsFindTheCopysOwnHandlers) {
    Animator& a = walker("Original");
    Taker& taker = a.gameObject().addComponent<Taker>();
    frame(0.02f);
    ASSERT_EQ(taker.calls, 1);

    GameObject& copy = world().instantiate(a.gameObject());
    Taker* copied = copy.get<Taker>();
    ASSERT_NE(copied, nullptr);
    copied->calls = 0;
    frame(0.02f);
    EXPECT_EQ(taker.calls, 2) << "the original's handler is asked for the original only";
    EXPECT_EQ(copied->calls, 1);
}

// Parameters are found by id in a table that grows with their number.
TEST_F(AnimHandlers, EveryParameterOfALargeControllerIsReachedByItsId) {
    constexpr int kCount = 70;
    std::string params;
    for (int i = 0; i < kCount; ++i) {
        if (i) params += ",";
        params += R"({"name": "P)" + std::to_string(i) + R"(", "type": "float", "default": )" + std::to_string(i) + "}";
    }
    AnimatorController& c = controller(R"({"parameters": [)" + params + R"(], "clips": [{"name": "Idle", "length": 1}],
        "layers": [{"name": "Base", "stateMachine": {"states": [{"name": "Idle", "clip": "Idle"}]}}]})");
    Animator& a = animated(c);
    for (int i = 0; i < kCount; ++i) {
        const std::string name = "P" + std::to_string(i);
        EXPECT_EQ(c.parameterIndex(Animator::stringToHash(name)), i) << name;
        EXPECT_EQ(a.getFloat(name), static_cast<float>(i)) << name;
        a.setFloat(name, static_cast<float>(-i));
    }
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(a.getFloat("P" + std::to_string(i)), static_cast<float>(-i));
    EXPECT_EQ(c.parameterIndex(Animator::stringToHash("P70")), -1);
    EXPECT_EQ(c.parameterIndex(Animator::stringToHash("")), -1);
}
