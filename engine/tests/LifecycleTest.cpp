#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/routine/Routine.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"

using namespace engine;

namespace {

std::vector<std::string> g_events;

// Records every lifecycle callback as "<tag>.<callback>".
class Recorder : public Behaviour {
public:
    std::string tag = "?";
    std::function<void(Recorder&)> onWakeDo, onEnableDo, onUpdateDo;

    void onWake() override {
        g_events.push_back(tag + ".wake");
        if (onWakeDo) onWakeDo(*this);
    }
    void onEnable() override {
        g_events.push_back(tag + ".enable");
        if (onEnableDo) onEnableDo(*this);
    }
    void onStart() override { g_events.push_back(tag + ".start"); }
    void onPhysicsStep() override { g_events.push_back(tag + ".physics"); }
    void onUpdate() override {
        g_events.push_back(tag + ".update");
        if (onUpdateDo) onUpdateDo(*this);
    }
    void onPostUpdate() override { g_events.push_back(tag + ".late"); }
    void onDisable() override { g_events.push_back(tag + ".disable"); }
    void onDestroy() override { g_events.push_back(tag + ".destroy"); }
};

// Overrides only the update: gets no physics-step or late callbacks.
class UpdateOnly : public Behaviour {
public:
    int updates = 0;
    void onUpdate() override { ++updates; }
};

// Holds a reference into its own hierarchy, remapped on instantiate.
class Holder : public Behaviour {
public:
    Ref<GameObject> target;
    Ref<GameObject> outside;
    void remapReferences(const CloneMap& map) override { target = map.map(target); }
};

class Lifecycle : public testkit::EngineTest {
protected:
    Lifecycle() : EngineTest({"LifecycleNext"}) { g_events.clear(); }
};

// A recorder that knows its tag from construction, so the callbacks that
// run inside addComponent are named.
class Named : public Recorder {
public:
    explicit Named(std::string t) { tag = std::move(t); }
};

}  // namespace

TEST_F(Lifecycle, CallbacksRunInOrderOverTheFirstFrames) {
    GameObject& o = object("A");
    o.addComponent<Named>("a");
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.wake", "a.enable"}));
    g_events.clear();
    frame(0.02f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.start", "a.physics", "a.update", "a.late"}));
    g_events.clear();
    world().destroy(o);
    EXPECT_TRUE(g_events.empty()) << "destroy is deferred to the flush";
    frame(0.0f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.disable", "a.destroy"}));
}

TEST_F(Lifecycle, InactiveObjectIsNotWokenUntilActivated) {
    GameObject& o = object("A");
    o.setActive(false);
    o.addComponent<Named>("a");
    EXPECT_TRUE(g_events.empty());
    frame();
    EXPECT_TRUE(g_events.empty());
    o.setActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.wake", "a.enable"}));
}

TEST_F(Lifecycle, DisabledComponentIsWokenButNotEnabledOrUpdated) {
    GameObject& o = object("A");
    o.setActive(false);
    Named& a = o.addComponent<Named>("a");
    a.setEnabled(false);
    o.setActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.wake"}));
    frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.wake"}));
    a.setEnabled(true);
    frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.wake", "a.enable", "a.start", "a.physics", "a.update", "a.late"}));
}

TEST_F(Lifecycle, ActivationWakesAndEnablesChildrenInPreOrderSynchronously) {
    GameObject& root = object("root");
    root.setActive(false);
    root.addComponent<Named>("r1");
    root.addComponent<Named>("r2");
    GameObject& child = root.createChild("child");
    child.addComponent<Named>("c");
    GameObject& inactive = root.createChild("off");
    inactive.setActive(false);
    inactive.addComponent<Named>("x");
    root.setActive(true);
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"r1.wake", "r1.enable", "r2.wake", "r2.enable", "c.wake", "c.enable"}));
    g_events.clear();
    root.setActive(false);
    EXPECT_EQ(g_events, (std::vector<std::string>{"r1.disable", "r2.disable", "c.disable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
}

TEST_F(Lifecycle, DeactivationInsideWakeStopsTheRestOfTheActivation) {
    GameObject& o = object("A");
    o.setActive(false);
    Named& a = o.addComponent<Named>("a");
    a.onWakeDo = [](Recorder& r) { r.gameObject().setActive(false); };
    o.addComponent<Named>("b");
    o.setActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.wake"}));
    a.onWakeDo = nullptr;
    o.setActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.wake", "a.enable", "b.wake", "b.enable"}));
}

TEST_F(Lifecycle, AComponentAddedDuringUpdateStartsBeforeItsFirstCallback) {
    GameObject& o = object("A");
    Named& a = o.addComponent<Named>("a");
    bool added = false;
    a.onUpdateDo = [&added](Recorder& r) {
        if (added) return;
        added = true;
        r.gameObject().addComponent<Named>("b");
    };
    g_events.clear();
    frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.start", "a.physics", "a.update", "b.wake", "b.enable", "b.start",
                                                  "a.late", "b.late"}));
    g_events.clear();
    frame();
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"a.physics", "b.physics", "a.update", "b.update", "a.late", "b.late"}));
}

TEST_F(Lifecycle, DestroyDuringAnUpdateKeepsTheObjectUntilTheFlush) {
    GameObject& o = object("A");
    Named& a = o.addComponent<Named>("a");
    GameObject& other = object("B");
    other.addComponent<Named>("b");
    Ref<GameObject> otherRef(&other);
    bool stillInHierarchy = false;
    a.onUpdateDo = [&](Recorder&) {
        if (!otherRef) return;
        world().destroy(*otherRef);
        stillInHierarchy = scene->findRoot("B") != nullptr && otherRef.alive();
    };
    frame();
    EXPECT_TRUE(stillInHierarchy);
    EXPECT_FALSE(otherRef.alive());
    EXPECT_EQ(scene->findRoot("B"), nullptr);
    // b was marked in a's update and gets no update or late update after that.
    std::vector<std::string> bEvents;
    for (const auto& e : g_events)
        if (e.rfind("b.", 0) == 0) bEvents.push_back(e);
    EXPECT_EQ(bEvents,
              (std::vector<std::string>{"b.wake", "b.enable", "b.start", "b.physics", "b.disable", "b.destroy"}));
}

TEST_F(Lifecycle, DestroyedHandlesReadEmptyAndThrowOnDereference) {
    GameObject& o = object("A");
    GameObject& child = o.createChild("child");
    UpdateOnly& u = child.addComponent<UpdateOnly>();
    Ref<GameObject> parentRef(&o), childRef(&child);
    Ref<UpdateOnly> componentRef(&u);
    world().destroy(o);
    EXPECT_TRUE(childRef.alive());
    frame();
    EXPECT_FALSE(parentRef.alive());
    EXPECT_FALSE(childRef.alive()) << "destroying an object destroys its children";
    EXPECT_TRUE(componentRef == nullptr);
    EXPECT_THROW((void)componentRef->updates, Error);
}

TEST_F(Lifecycle, DelayedDestroyWaitsScaledTime) {
    GameObject& o = object("A");
    Ref<GameObject> ref(&o);
    world().destroy(o, 0.1f);
    frames(4);  // 0.08 s
    EXPECT_TRUE(ref.alive());
    // Float clocks may land just short of 0.1 s after five steps; one step late is allowed.
    frames(2);
    EXPECT_FALSE(ref.alive());
}

TEST_F(Lifecycle, OnlyOverriddenCallbacksAreCalled) {
    GameObject& o = object("A");
    UpdateOnly& u = o.addComponent<UpdateOnly>();
    EXPECT_EQ(u.callbackMask(), std::uint32_t(kOnUpdate));
    frames(3);
    EXPECT_EQ(u.updates, 3);
}

TEST_F(Lifecycle, ExceptionInACallbackIsLoggedAndTheLoopGoesOn) {
    GameObject& o = object("A");
    Named& a = o.addComponent<Named>("a");
    a.onUpdateDo = [](Recorder&) { throw Error("boom"); };
    UpdateOnly& after = object("B").addComponent<UpdateOnly>();
    frames(2);
    EXPECT_EQ(after.updates, 2);
    EXPECT_EQ(log.texts(LogLevel::Exception), (std::vector<std::string>{"boom", "boom"}));
}

TEST_F(Lifecycle, ExecutionOrderFollowsPriorityThenFirstEnable) {
    world().setPriorities({{"engine.Behaviour", 0}});
    GameObject& o = object("A");
    o.addComponent<Named>("first");
    o.addComponent<Named>("second");
    GameObject& p = object("B");
    Named& third = p.addComponent<Named>("third");
    // Re-enabling keeps the first-enable place.
    third.setEnabled(false);
    third.setEnabled(true);
    o.get<Named>()->setEnabled(false);
    o.get<Named>()->setEnabled(true);
    frame();
    std::vector<std::string> updates;
    for (const auto& e : g_events)
        if (e.find(".update") != std::string::npos) updates.push_back(e);
    EXPECT_EQ(updates, (std::vector<std::string>{"first.update", "second.update", "third.update"}));
}

TEST_F(Lifecycle, InstantiateCopiesTheHierarchyAndRunsCallbacksBeforeReturning) {
    GameObject& source = object("Car");
    source.transform().setPosition({1, 2, 3});
    GameObject& wheel = source.createChild("Wheel");
    Holder& h = source.addComponent<Holder>();
    h.target = Ref<GameObject>(&wheel);
    GameObject& elsewhere = object("Elsewhere");
    h.outside = Ref<GameObject>(&elsewhere);
    wheel.addComponent<Named>("w");
    g_events.clear();

    GameObject& copy = world().instantiate(source);
    EXPECT_EQ(copy.name(), "Car(Clone)");
    EXPECT_EQ(copy.child(0).name(), "Wheel");
    EXPECT_EQ(g_events, (std::vector<std::string>{"w.wake", "w.enable"}));
    Holder* ch = copy.get<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(ch->target.get(), &copy.child(0)) << "internal reference points into the copy";
    EXPECT_EQ(ch->outside.get(), &elsewhere) << "outside reference is kept";
    EXPECT_EQ(copy.transform().position(), (Vec3{1, 2, 3}));
    EXPECT_NE(copy.instanceId(), source.instanceId());
}

TEST_F(Lifecycle, TemplatesGetNoCallbacksAndCopiesDo) {
    static const bool registered =
        Templates::add("TestTemplate", [](GameObject& root) { root.addComponent<Named>("t"); });
    (void)registered;
    GameObject* tmpl = world().templateObject("TestTemplate");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_FALSE(tmpl->activeInHierarchy());
    EXPECT_TRUE(g_events.empty());
    GameObject* copy = world().instantiate("TestTemplate");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "TestTemplate(Clone)");
    EXPECT_EQ(g_events, (std::vector<std::string>{"t.wake", "t.enable"}));
    EXPECT_EQ(world().instantiate("NoSuchTemplate"), nullptr);
    EXPECT_TRUE(log.has(LogLevel::Error, "There is no template named NoSuchTemplate."));
}

TEST_F(Lifecycle, LookupsFollowDeclaredAndHierarchyOrder) {
    GameObject& root = object("root");
    UpdateOnly& self = root.addComponent<UpdateOnly>();
    GameObject& a = root.createChild("a");
    UpdateOnly& inA = a.addComponent<UpdateOnly>();
    GameObject& off = root.createChild("off");
    off.addComponent<UpdateOnly>();
    off.setActive(false);
    GameObject& deep = a.createChild("deep");
    EXPECT_EQ(root.getInChildren<UpdateOnly>(), &self);
    EXPECT_EQ(root.getAllInChildren<UpdateOnly>().size(), 2u);
    EXPECT_EQ(root.getAllInChildren<UpdateOnly>(true).size(), 3u);
    EXPECT_EQ(deep.getInParent<UpdateOnly>(), &inA);
    EXPECT_EQ(root.get<Behaviour>(), &self) << "lookup matches by base class";
    EXPECT_EQ(root.findPath("a/deep"), &deep);
    EXPECT_EQ(world().find("root/a/deep"), &deep);
    EXPECT_EQ(world().find("root/off"), nullptr) << "global find sees only active objects";
    EXPECT_EQ(world().findFirst<UpdateOnly>(), &self);
}

TEST_F(Lifecycle, TagsAreCheckedAgainstTheSettings) {
    GameObject& o = object("A");
    o.setTag("Player");
    EXPECT_TRUE(o.compareTag("Player"));
    EXPECT_FALSE(o.compareTag("NoSuchTag"));
    EXPECT_TRUE(log.has(LogLevel::Error, "Tag: NoSuchTag is not defined."));
}

TEST_F(Lifecycle, PersistentObjectsSurviveSingleLoads) {
    static const bool registered = SceneBuilders::add("LifecycleNext", [](Scene& s) { s.createObject("NextRoot"); });
    (void)registered;
    GameObject& keep = object("Keep");
    Named& k = keep.addComponent<Named>("k");
    GameObject& gone = object("Gone");
    Ref<GameObject> goneRef(&gone);
    world().markPersistent(keep);
    GameObject& child = keep.createChild("child");
    world().markPersistent(child);
    EXPECT_TRUE(log.has(LogLevel::Warning, "Only root objects can be kept across scene loads."));
    engine.scenes().load("LifecycleNext");
    frame();
    EXPECT_FALSE(goneRef.alive());
    EXPECT_TRUE(Ref<Named>(&k).alive());
    EXPECT_EQ(engine.scenes().activeScene()->name(), "LifecycleNext");
}

TEST_F(Lifecycle, TheComponentsStampMovesWhenAComponentJoinsOrLeavesAndOnlyThen) {
    GameObject& o = object("A");
    const std::uint64_t made = o.componentsStamp();
    o.addComponent<UpdateOnly>();
    const std::uint64_t added = o.componentsStamp();
    EXPECT_NE(added, made);

    // Changes of the pose, the activity or a component's enabled flag leave the list as it is.
    o.transform().setPosition({1.0f, 2.0f, 3.0f});
    o.setActive(false);
    o.setActive(true);
    o.get<UpdateOnly>()->setEnabled(false);
    frame();
    EXPECT_EQ(o.componentsStamp(), added);

    // A deferred destroy moves it when the component actually leaves.
    world().destroy(*o.get<UpdateOnly>());
    EXPECT_EQ(o.componentsStamp(), added);
    frame(0.0f);
    EXPECT_EQ(o.get<UpdateOnly>(), nullptr);
    const std::uint64_t removed = o.componentsStamp();
    EXPECT_NE(removed, added);

    // A copy has a stamp of its own, never one the original had or will have.
    o.addComponent<UpdateOnly>();
    GameObject& copy = world().instantiate(o);
    EXPECT_NE(copy.componentsStamp(), o.componentsStamp());
    EXPECT_NE(copy.componentsStamp(), removed);
    const std::uint64_t copyStamp = copy.componentsStamp();
    o.addComponent<UpdateOnly>();
    EXPECT_NE(o.componentsStamp(), copyStamp);
}
