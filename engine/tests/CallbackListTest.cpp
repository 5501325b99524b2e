#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/CallbackList.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/tween/CanvasGroupTween.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

class Wired : public Behaviour {
    ENGINE_TYPE(Wired)
    void Open() { g_calls.push_back("Open"); }
    void SetCount(int n) { g_calls.push_back("SetCount " + std::to_string(n)); }
    void Say(std::string s) { g_calls.push_back("Say " + s); }
};

ENGINE_REGISTER_TYPE(Wired, "Tests.Wired", engine::Behaviour) {
    t.method("Open", &Wired::Open);
    t.method("SetCount", &Wired::SetCount);
    t.method("Say", &Wired::Say);
}

class Callbacks : public testkit::EngineTest {
protected:
    Callbacks() { g_calls.clear(); }
};

}  // namespace

TEST_F(Callbacks, StoredEntriesRunFirstWithTheirArgumentsThenRuntimeListeners) {
    Wired& w = object("W").addComponent<Wired>();
    CallbackList<> click;
    click.addStored(Ref<Component>(&w), "Open");
    click.addStored(Ref<Component>(&w), "SetCount", 3);
    click.addStored(Ref<Component>(&w), "Say", std::string("hi"));
    click.add([] { g_calls.push_back("runtime"); });
    click.invoke();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Open", "SetCount 3", "Say hi", "runtime"}));
}

TEST_F(Callbacks, RemoveAllLeavesStoredEntries) {
    Wired& w = object("W").addComponent<Wired>();
    CallbackList<> click;
    click.addStored(Ref<Component>(&w), "Open");
    click.add([] { g_calls.push_back("runtime"); });
    click.removeAll();
    click.invoke();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Open"}));
}

TEST_F(Callbacks, BadEntriesAreLoggedAndDeadTargetsSkipped) {
    Wired& w = object("W").addComponent<Wired>();
    GameObject& gone = object("Gone");
    Wired& dead = gone.addComponent<Wired>();
    CallbackList<> click;
    click.addStored(Ref<Component>(&w), "Missing");
    click.addStored(Ref<Component>(&w), "SetCount", std::string("not a number"));
    click.addStored(Ref<Component>(&dead), "Open");
    world().destroyNow(gone);
    click.invoke();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(log.has(LogLevel::Error, "The method Wired.Missing can't be called from a callback list."));
    EXPECT_TRUE(log.has(LogLevel::Error, "The method Wired.SetCount can't be called from a callback list."));
    EXPECT_EQ(log.count(LogLevel::Error), 2u);
}

TEST_F(Callbacks, CanvasGroupFadeFollowsTheTweenAndDiesWithTheGroup) {
    GameObject& o = object("Panel");
    CanvasGroup& g = o.addComponent<CanvasGroup>();
    g.setAlpha(0.0f);
    Tween t = fadeAlpha(engine.tweens(), g, 1.0f, 0.1f);
    t.setEase(Ease::Linear);
    frames(3);
    EXPECT_NEAR(g.alpha(), 0.6f, 1e-4f);
    frames(3);  // float clocks may need one step past 0.1 s
    EXPECT_FLOAT_EQ(g.alpha(), 1.0f);
    EXPECT_FALSE(t.isActive());

    Tween u = fadeAlpha(engine.tweens(), g, 0.0f, 1.0f);
    world().destroy(o);
    frames(2);
    EXPECT_FALSE(u.isActive());
    EXPECT_EQ(log.count(LogLevel::Error) + log.count(LogLevel::Exception), 0u);
}

TEST_F(Callbacks, CanvasGroupsMultiplyDownTheHierarchy) {
    GameObject& outer = object("Outer");
    CanvasGroup& a = outer.addComponent<CanvasGroup>();
    GameObject& inner = outer.createChild("Inner");
    CanvasGroup& b = inner.addComponent<CanvasGroup>();
    a.setAlpha(0.5f);
    b.setAlpha(0.5f);
    a.interactable = false;
    EXPECT_FLOAT_EQ(b.effectiveAlpha(), 0.25f);
    EXPECT_FALSE(b.effectiveInteractable());
    b.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(b.effectiveAlpha(), 0.5f);
    EXPECT_TRUE(b.effectiveInteractable());
    b.setAlpha(7.0f);
    EXPECT_FLOAT_EQ(b.alpha(), 1.0f);
}

TEST_F(Callbacks, AnInstantiatedButtonCallsItsOwnCopyOfAWiredTarget) {
    GameObject& panel = object("Panel");
    Wired& w = panel.addComponent<Wired>();
    GameObject& buttonObject = panel.createChild("Button", true);
    Button& button = buttonObject.addComponent<Button>();
    button.onClick.addStored(Ref<Component>(&w), "Open");
    GameObject& copy = world().instantiate(panel);
    Button* copied = copy.child(0).get<Button>();
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->onClick.storedCount(), 1u);
    EXPECT_EQ(copied->onClick.stored()[0].target.get(), copy.get<Wired>());
    EXPECT_EQ(button.onClick.stored()[0].target.get(), &w);
}
