/*
 * Exercises the pool manager through takes, give-backs, timed refills and delayed returns, mostly
 * with a component that writes its callbacks to a shared list. Templates are registered by name
 * during static initialisation; the fixture then clears the list, creates a manager and looks up
 * one template. A take detaches an object from its pool's holder and activates it, and a give-back
 * parks it there inactive, so the tests follow objects through the counters, the holder's children
 * and the recorded calls. The timed tests step frames of 0.02 s and compare the state before and
 * after a period ends.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Error.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/pools/PoolManager.hpp"

using namespace engine;
using Game::GlobalComponent::IInitable;
using Game::GlobalComponent::PoolManager;

namespace {

// One list for all components, so the order of calls can be compared as well as their number.
// Being at file scope it carries over between tests unless cleared.
std::vector<std::string> g_calls;

// A pooled component that records its enable handling and its pool calls.
class Crate : public Behaviour, public IInitable {
public:
    std::string tag = "crate";
    int inits = 0;
    int deInits = 0;
    void onEnable() override { g_calls.push_back(tag + ".enable"); }
    void onDisable() override { g_calls.push_back(tag + ".disable"); }
    void Init() override {
        ++inits;
        // The active flag is written as 1 or 0 at the moment of the call, which lets a test prove
        // that activation came before Init.
        g_calls.push_back(tag + ".init(active=" + std::to_string(gameObject().activeInHierarchy()) + ")");
    }
    void DeInit() override {
        ++deInits;
        g_calls.push_back(tag + ".deinit(active=" + std::to_string(gameObject().activeInHierarchy()) + ")");
    }
};

class Marker : public Behaviour {};

// The initialiser registers the templates before main starts, so the fixture's constructor can
// already look them up. The bool exists only to give that code a variable to initialise.
const bool g_templates = [] {
    Templates::add("PoolCrate", [](GameObject& root) { root.addComponent<Crate>(); });
    Templates::add("PoolOther", [](GameObject& root) { root.addComponent<Crate>().tag = "other"; });
    // Two components of the same type with an unrelated one between them, for the test of repeated
    // Init calls.
    Templates::add("PoolTwin", [](GameObject& root) {
        root.addComponent<Crate>().tag = "a";
        root.addComponent<Marker>();
        root.addComponent<Crate>().tag = "b";
    });
    Templates::add("PoolPlain", [](GameObject& root) { root.createChild("Part"); });
    return true;
}();

class Pools : public testkit::EngineTest {
protected:
    Pools() {
        g_calls.clear();
        manager = &object("Pools").addComponent<PoolManager>();
        // This is the template itself, not a copy; takes are keyed by it, and PrefabOf gives this
        // same pointer back.
        crate = world().templateObject("PoolCrate");
    }

    GameObject& tmpl(const char* name) { return *world().templateObject(name); }
    // Gives an empty string for an object without a parent, so a detached object can be compared
    // without a null check.
    std::string holderName(const GameObject& o) {
        const Transform* parent = o.transform().parent();
        return parent ? std::string(parent->gameObject().name()) : std::string();
    }

    PoolManager* manager = nullptr;
    GameObject* crate = nullptr;
};

TEST_F(Pools, TheFirstTakeMakesThePoolWithTwoObjectsAndTakesOne) {
    ASSERT_TRUE(g_templates);
    // No pool exists yet, so this call creates one with two objects and hands out one: total 2, in
    // use 1, vacant 1.
    GameObject& taken = manager->GetFromPool(*crate, Vec3{5, 0, 7}, Quat::fromEuler({0, 90, 0}));

    EXPECT_EQ(manager->TotalItemsCount, 2);
    EXPECT_EQ(manager->ItemInUseCount, 1);
    EXPECT_EQ(manager->VacantCount("PoolCrate"), 1);
    EXPECT_EQ(manager->GetConfig("PoolCrate")->ItemsInUse(), 1);
    EXPECT_EQ(taken.name(), "PoolCrate(Clone)");
    EXPECT_TRUE(taken.activeInHierarchy());
    EXPECT_EQ(taken.transform().parent(), nullptr) << "a taken object is detached";
    EXPECT_EQ(taken.transform().position(), (Vec3{5, 0, 7}));
    EXPECT_EQ(taken.transform().rotation(), Quat::fromEuler({0, 90, 0}));

    GameObject* holder = manager->GetConfig(*crate)->Wrapper();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "PoolCrate_Pool");
    EXPECT_EQ(holder->transform().parent(), &manager->transform());
    // Two objects exist but the holder has one child, because the taken one was detached from it.
    ASSERT_EQ(holder->childCount(), 1u);
    GameObject& vacant = holder->child(0);
    EXPECT_FALSE(vacant.activeSelf());
    EXPECT_EQ(vacant.transform().position(), Vec3::zero());

    // Without a pose the object is placed at the origin with no rotation.
    GameObject& second = manager->GetFromPool(*crate);
    EXPECT_EQ(second.transform().position(), Vec3::zero());
    EXPECT_EQ(second.transform().rotation(), Quat::identity());
}

TEST_F(Pools, InitRunsAfterActivationAndDeInitAfterDeactivation) {
    GameObject& taken = manager->GetFromPool(*crate);
    // Making a copy enables it briefly before it is parked, so onEnable and onDisable run for
    // objects nobody has taken. Init does not: it appears once, after the last enable, for the
    // object really handed out.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"crate.enable", "crate.disable",  // first copy: made, then parked
                                                 "crate.enable", "crate.disable",  // second copy
                                                 "crate.enable", "crate.init(active=1)"}));
    g_calls.clear();
    EXPECT_TRUE(manager->ReturnToPool(taken));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"crate.disable", "crate.deinit(active=0)"}));
    EXPECT_EQ(holderName(taken), "PoolCrate_Pool");
    EXPECT_EQ(taken.transform().position(), Vec3::zero());
    EXPECT_EQ(manager->ItemInUseCount, 0);
    EXPECT_EQ(manager->GetConfig(*crate)->ItemsInUse(), 0);
}

TEST_F(Pools, TwoComponentsOfOneInitableTypeEachGetInitTwicePerTake) {
    GameObject& twin = tmpl("PoolTwin");
    const PoolManager::PoolConfig* config = nullptr;
    GameObject& taken = manager->GetFromPool(twin);
    // The config can be read only after the take, since the first take is what creates the pool.
    config = manager->GetConfig(twin);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->InitableComponents.size(), 2u) << "one entry per initialisable component";
    const std::vector<Crate*> crates = taken.getAll<Crate>();
    ASSERT_EQ(crates.size(), 2u);
    // One take makes four Init calls, two on each component, and the give-back does the same with
    // DeInit. Pooled components must therefore tolerate both being repeated.
    EXPECT_EQ(crates[0]->inits, 2);
    EXPECT_EQ(crates[1]->inits, 2);
    manager->ReturnToPool(taken);
    EXPECT_EQ(crates[0]->deInits, 2);
    EXPECT_EQ(crates[1]->deInits, 2);
}

TEST_F(Pools, TheLastObjectGivenBackIsTheFirstTakenOut) {
    GameObject& a = manager->GetFromPool(*crate);
    GameObject& b = manager->GetFromPool(*crate);
    manager->ReturnToPool(a);
    manager->ReturnToPool(b);
    // Vacant objects behave as a stack: a then b went in, so b then a come out.
    EXPECT_EQ(&manager->GetFromPool(*crate), &b);
    EXPECT_EQ(&manager->GetFromPool(*crate), &a);
    EXPECT_EQ(manager->TotalItemsCount, 2) << "objects are reused, not made again";
}

TEST_F(Pools, ATakeFromAnEmptyPoolAddsOneObjectAtOnce) {
    manager->GetFromPool(*crate);
    manager->GetFromPool(*crate);
    EXPECT_EQ(manager->TotalItemsCount, 2);
    // The first two takes used up the initial pair, so this one makes a third object within the
    // call and no frame has to pass.
    manager->GetFromPool(*crate);
    EXPECT_EQ(manager->TotalItemsCount, 3);
    EXPECT_EQ(manager->VacantCount("PoolCrate"), 0);
}

// The refill timer runs on the manager's physics steps: 0.6 s at 0.02 s steps
// is 30 steps, and float32 countdowns may land one step later.
TEST_F(Pools, ARunDryPoolGainsThreeObjectsOnePerRefillPeriod) {
    // Getting the first call out of the way makes the first refill fall a whole period after the
    // request, at step 30, instead of in the next frame.
    frame();  // the refill timer's first call, with nothing queued
    manager->GetFromPool(*crate);
    manager->GetFromPool(*crate);
    // The second take left nothing vacant, which queued a single request for three objects.
    ASSERT_EQ(manager->FillRequests().size(), 1u);
    EXPECT_EQ(manager->FillRequests()[0].ToFillCount, 3);

    std::vector<int> growthSteps;
    int vacant = manager->VacantCount("PoolCrate");
    // Notes the step of each change in the vacant count. The run goes on for about two periods
    // after the third refill, so a fourth one would be caught by the size check.
    for (int step = 1; step <= 150; ++step) {
        frame();
        const int now = manager->VacantCount("PoolCrate");
        if (now != vacant) growthSteps.push_back(step);
        vacant = now;
    }
    ASSERT_EQ(growthSteps.size(), 3u);
    const int expected[3] = {30, 60, 90};
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(growthSteps[i], expected[i]);
        EXPECT_LE(growthSteps[i], expected[i] + 1) << "refill " << i;
    }
    EXPECT_EQ(vacant, 3);
    // Two objects from the creation of the pool plus three from refills.
    EXPECT_EQ(manager->TotalItemsCount, 5);
    EXPECT_TRUE(manager->FillRequests().empty());
}

TEST_F(Pools, APoolAtItsMaximumWarnsAndRefusesWithTheUnknownPoolError) {
    // No frame is stepped here, so the refill timer adds nothing; beyond the initial two, each
    // object is made by the take that needs it.
    for (int i = 0; i < 100; ++i) manager->GetFromPool(*crate);
    EXPECT_EQ(manager->ItemInUseCount, 100);
    log.clear();
    try {
        manager->GetFromPool(*crate);
        FAIL() << "a take at the maximum must fail";
    } catch (const Error& e) {
        // The text is the same as for a name without a pool. Only the warning checked below tells
        // a full pool from an unknown one.
        EXPECT_STREQ(e.what(), "No such pool named PoolCrate");
    }
    EXPECT_TRUE(log.has(LogLevel::Warning, "PoolManager: pool, named PoolCrate exceed maximum object count 100"));
    EXPECT_EQ(manager->TotalItemsCount, 100);
    EXPECT_EQ(manager->ItemInUseCount, 100);
}

TEST_F(Pools, BadNamesAndAMissingManagerRaiseTheirErrors) {
    try {
        // A take by name has no template to build a pool from, so an unknown name must fail.
        manager->GetFromPoolNotInitable("Nothing", Vec3::zero(), Quat::identity());
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "No such pool named Nothing");
    }
    GameObject& copy = manager->GetFromPool(*crate);
    try {
        manager->InitPoolingPrefab(copy);
        FAIL() << "a copy made at run time is no template";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Prefab based objects are only allowed");
    }
    // The refused call must not leave a pool behind under the copy's name.
    EXPECT_EQ(manager->GetConfig("PoolCrate(Clone)"), nullptr);
}

TEST_F(Pools, TheInstanceIsTheFirstLiveManager) {
    EXPECT_EQ(&PoolManager::Instance(), manager);
    PoolManager& second = object("Second").addComponent<PoolManager>();
    EXPECT_EQ(&PoolManager::Instance(), manager) << "a live manager is not replaced";
    // The second manager is alive but woke while the first held the place, so it is not promoted
    // when the first goes. Instance throws until another manager wakes.
    world().destroy(manager->gameObject());
    frame();
    try {
        PoolManager::Instance();
        FAIL() << "a destroyed manager counts as absent";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "PoolManager is not initialized");
    }
    // The next manager to wake takes over.
    PoolManager& third = object("Third").addComponent<PoolManager>();
    EXPECT_EQ(&PoolManager::Instance(), &third);
    (void)second;
}

TEST_F(Pools, GivingBackWhatIsNotInUse) {
    GameObject& stranger = object("Stranger");
    EXPECT_FALSE(manager->ReturnToPool(stranger));
    EXPECT_TRUE(stranger.activeSelf()) << "an object that was never taken is left untouched";
    EXPECT_EQ(stranger.transform().parent(), nullptr);

    GameObject& taken = manager->GetFromPool(*crate);
    EXPECT_TRUE(manager->ReturnToPool(taken));
    // Repeating a give-back succeeds but must not store the object twice, or two takes could hand
    // out the same one. The vacant count stays at 2.
    EXPECT_TRUE(manager->ReturnToPool(taken)) << "already vacant in a pool";
    EXPECT_EQ(manager->VacantCount("PoolCrate"), 2);
    EXPECT_EQ(manager->ItemInUseCount, 0);
    EXPECT_FALSE(manager->ReturnToPool(Ref<GameObject>()));
    // The cast chooses the component overload; a bare nullptr would not say which pointer type is
    // meant.
    EXPECT_FALSE(manager->ReturnToPool(static_cast<const Component*>(nullptr)));
}

TEST_F(Pools, ComponentFormsReachTheirObject) {
    // Passing the template's component takes a copy of its whole object and returns the matching
    // component on that copy.
    Crate* taken = manager->GetFromPool(*crate->get<Crate>());
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(manager->PrefabOf(*taken), crate);
    EXPECT_EQ(manager->GetFromPool<Marker>(*crate), nullptr) << "an object without the component gives none";
    EXPECT_TRUE(manager->ReturnToPool(Ref<Crate>(taken)));
    EXPECT_EQ(manager->PrefabOf(*taken), nullptr) << "no longer in use";
    // The take by name works here because the takes above have already created the pool.
    Crate* byName = manager->GetFromPoolNotInitable<Crate>("PoolCrate", Vec3{1, 2, 3}, Quat::identity());
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->transform().position(), (Vec3{1, 2, 3}));
}

TEST_F(Pools, BeforeReturnCallbacksRunNewestFirstAndOnce) {
    GameObject& taken = manager->GetFromPool(*crate);
    std::vector<std::string> ran;
    PoolManager::PoolEvent a = [&ran](GameObject&) { ran.push_back("A"); };
    PoolManager::PoolEvent b = [&ran](GameObject& o) { ran.push_back("B:" + std::to_string(o.activeSelf())); };
    EXPECT_TRUE(manager->AddBeforeReturnEvent(taken, a));
    EXPECT_TRUE(manager->AddBeforeReturnEvent(taken, b));
    // Adding a again neither runs it twice nor moves it to the newest place: the order stays B,
    // then A.
    EXPECT_TRUE(manager->AddBeforeReturnEvent(taken, a)) << "a duplicate is accepted but kept once";
    manager->ReturnToPool(taken);
    EXPECT_EQ(ran, (std::vector<std::string>{"B:1", "A"})) << "before the object is deactivated";

    ran.clear();
    GameObject& again = manager->GetFromPool(*crate);
    // Getting the same object back is essential here, since only then would a callback left over
    // from the first use show itself.
    ASSERT_EQ(&again, &taken);
    manager->ReturnToPool(again);
    EXPECT_TRUE(ran.empty()) << "callbacks run once per registration";

    EXPECT_FALSE(manager->AddBeforeReturnEvent(taken, a)) << "the object is not in use";
    EXPECT_FALSE(manager->AddBeforeReturnEvent(Ref<GameObject>(), a));
}

// The callback's target: equal callbacks are the same operation on the same object.
class Watcher : public Behaviour {
public:
    // The two operations add 1 and 100, so the sum tells which of them ran and how often: 101
    // means once each, while a kept duplicate would give 102.
    int seen = 0;
    void OnReturn(GameObject&) { ++seen; }
    void OnOther(GameObject&) { seen += 100; }
};

TEST_F(Pools, MemberCallbacksAreEqualByTargetAndOperation) {
    Watcher& w1 = object("W1").addComponent<Watcher>();
    Watcher& w2 = object("W2").addComponent<Watcher>();
    GameObject& taken = manager->GetFromPool(*crate);
    manager->AddBeforeReturnEvent(taken, {w1, &Watcher::OnReturn});
    manager->AddBeforeReturnEvent(taken, {w1, &Watcher::OnReturn});
    manager->AddBeforeReturnEvent(taken, {w1, &Watcher::OnOther});
    // Same operation as the first registration but on another target, so it counts as a different
    // callback and is kept.
    manager->AddBeforeReturnEvent(taken, {w2, &Watcher::OnReturn});
    manager->ReturnToPool(taken);
    EXPECT_EQ(w1.seen, 101);
    EXPECT_EQ(w2.seen, 1);
}

TEST_F(Pools, AFailingCallbackIsLoggedAndTheGiveBackGoesOn) {
    GameObject& taken = manager->GetFromPool(*crate);
    bool laterRan = false;
    manager->AddBeforeReturnEvent(taken, [&laterRan](GameObject&) { laterRan = true; });
    // Registered last, so it runs first; laterRan can then become true only if the give-back
    // carries on after the exception.
    manager->AddBeforeReturnEvent(taken, [](GameObject&) { throw Error("effect was already gone"); });
    EXPECT_TRUE(manager->ReturnToPool(taken));
    EXPECT_TRUE(laterRan);
    EXPECT_FALSE(taken.activeSelf());
    const std::vector<std::string> errors = log.texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // A search limited to position 0 is a prefix test, so whatever text follows the message's line
    // break is not compared.
    EXPECT_EQ(errors[0].rfind("effect was already gone\n", 0), 0u) << errors[0];
}

TEST_F(Pools, ADelayedGiveBackWaitsScaledTimeAndEndsALaterUseToo) {
    GameObject& taken = manager->GetFromPool(*crate);
    EXPECT_FALSE(manager->ReturnToPoolWithDelay(object("Stranger"), 1.0f));
    EXPECT_TRUE(manager->ReturnToPoolWithDelay(taken, 1.0f));
    frames(40);  // 0.8 s
    EXPECT_TRUE(taken.activeSelf());
    // An early give-back does not cancel the pending one. The object is taken again at 0.8 s, and
    // 15 more frames bring the time to 1.1 s, past the 1 s asked for, so the new use is cut short.
    manager->ReturnToPool(taken);
    GameObject& again = manager->GetFromPool(*crate);
    ASSERT_EQ(&again, &taken);
    frames(15);  // past 1 s since the delayed call
    EXPECT_FALSE(again.activeSelf()) << "the delayed give-back pulls the object from its new use";
    EXPECT_EQ(manager->ItemInUseCount, 0);
}

TEST_F(Pools, ADelayedGiveBackComesInTheFirstLaterFrameThatReachesItsTimeAndHoldsWhileTimeStands) {
    GameObject& taken = manager->GetFromPool(*crate);
    ASSERT_TRUE(manager->ReturnToPoolWithDelay(taken, 0.0f));
    EXPECT_TRUE(taken.activeSelf()) << "never inside the call";
    frame();
    EXPECT_FALSE(taken.activeSelf()) << "no delay: the next frame";

    GameObject& again = manager->GetFromPool(*crate);
    ASSERT_TRUE(manager->ReturnToPoolWithDelay(again, 0.05f));
    engine.time().setScale(0.0f);
    frames(10);
    EXPECT_TRUE(again.activeSelf()) << "scaled time stands";
    engine.time().setScale(1.0f);
    // Ten frames at scale 0 added nothing to the wait. Two frames make 0.04 s, still short of 0.05
    // s, and the third reaches 0.06 s.
    frames(2);  // 0.04 s
    EXPECT_TRUE(again.activeSelf());
    frame();
    EXPECT_FALSE(again.activeSelf());
    EXPECT_EQ(manager->ItemInUseCount, 0);
}

TEST_F(Pools, DeactivatingTheManagerDropsItsDelayedGiveBacksAndLaterOnesStillCome) {
    GameObject& first = manager->GetFromPool(*crate);
    GameObject& second = manager->GetFromPool(*crate);
    ASSERT_TRUE(manager->ReturnToPoolWithDelay(first, 0.1f));
    manager->setEnabled(false);
    frames(10);
    EXPECT_FALSE(first.activeSelf()) << "disabling the manager alone does not stop its wait";
    manager->setEnabled(true);

    ASSERT_TRUE(manager->ReturnToPoolWithDelay(second, 0.1f));
    // Unlike disabling the component, deactivating its object ends the wait for good: activating
    // it again does not resume the old request, and a new one is needed.
    manager->gameObject().setActive(false);
    frames(10);
    manager->gameObject().setActive(true);
    frames(10);
    EXPECT_TRUE(second.activeSelf()) << "the wait ended with the manager's object";
    ASSERT_TRUE(manager->ReturnToPoolWithDelay(second, 0.1f));
    frames(10);
    EXPECT_FALSE(second.activeSelf());
}

TEST_F(Pools, ADestroyedTakenObjectIsForgottenAndAVacantOneIsSkipped) {
    GameObject& taken = manager->GetFromPool(*crate);
    // The reference must not be used once the object is destroyed, so the later calls go through
    // this handle.
    const Ref<GameObject> handle(&taken);
    world().destroy(taken);
    frame();
    EXPECT_FALSE(handle.alive());
    EXPECT_EQ(manager->PrefabOf(handle), nullptr);
    EXPECT_FALSE(manager->ReturnToPool(handle)) << "a destroyed object is missing";
    EXPECT_EQ(manager->ItemInUseCount, 0) << "and the pool stops counting it";
    EXPECT_EQ(manager->GetConfig(*crate)->ItemsInUse(), 0);

    // Destroy the one vacant object: the next take makes a fresh one.
    GameObject* holder = manager->GetConfig(*crate)->Wrapper();
    ASSERT_EQ(holder->childCount(), 1u);
    world().destroy(holder->child(0));
    frame();
    EXPECT_EQ(manager->VacantCount("PoolCrate"), 0);
    GameObject& fresh = manager->GetFromPool(*crate);
    EXPECT_TRUE(fresh.activeSelf());
    // The total counts objects made, not objects alive: the initial two, both destroyed by now,
    // plus the fresh one.
    EXPECT_EQ(manager->TotalItemsCount, 3);
}

TEST_F(Pools, DestroyedObjectsInUseDoNotHoldAPoolAtItsMaximum) {
    PoolManager::PoolConfig* config = nullptr;
    std::vector<Ref<GameObject>> taken;
    taken.emplace_back(&manager->GetFromPool(*crate));
    config = manager->GetConfig(*crate);
    // Lowered after the first take because the config does not exist before it. Three takes fill
    // the pool, destroying one leaves two live objects in use, and the next take must be allowed
    // again.
    config->MaximumCount = 3;
    taken.emplace_back(&manager->GetFromPool(*crate));
    taken.emplace_back(&manager->GetFromPool(*crate));
    world().destroy(*taken[0].get());
    frame();
    EXPECT_NO_THROW(manager->GetFromPool(*crate));
    EXPECT_EQ(config->ItemsInUse(), 3);
}

TEST_F(Pools, ARefillThatCannotGrowDoesNotHoldBackOtherPools) {
    GameObject& other = tmpl("PoolOther");
    frame();
    manager->GetFromPool(*crate);
    manager->GetConfig(*crate)->MaximumCount = 2;
    GameObject& last = manager->GetFromPool(*crate);  // queues a refill of the crate pool
    manager->ReturnToPool(last);                      // 1 in use + 1 vacant: full, not at the in-use maximum
    manager->GetFromPool(other);
    manager->GetFromPool(other);  // queues a refill of the other pool behind it
    ASSERT_EQ(manager->FillRequests().size(), 2u);
    // Just over one 30-step period: the crate request has its turn, finds two objects at a maximum
    // of two and is dropped. The next 31 frames give the other pool its turn.
    frames(35);
    EXPECT_EQ(manager->FillRequests().size(), 1u) << "the crate request is dropped";
    frames(31);
    EXPECT_EQ(manager->VacantCount("PoolOther"), 1) << "the other pool is refilled";
    // Two crates, two others and one refilled other.
    EXPECT_EQ(manager->TotalItemsCount, 5);
}

TEST_F(Pools, ARefillAtTheInUseMaximumWaitsAtTheFrontAndWarnsEachPeriod) {
    GameObject& other = tmpl("PoolOther");
    frame();
    manager->GetFromPool(*crate);
    manager->GetConfig(*crate)->MaximumCount = 2;
    GameObject& second = manager->GetFromPool(*crate);
    manager->GetFromPool(other);
    manager->GetFromPool(other);
    // Drops earlier messages so that the count below covers only the refill timer's warnings.
    log.clear();
    // Slightly over two periods, hence two warnings. Both crates are in use at a maximum of 2, so
    // their request keeps its place and the other pool waits.
    frames(62);
    EXPECT_EQ(log.count(LogLevel::Warning), 2u);
    EXPECT_EQ(manager->VacantCount("PoolOther"), 0) << "held back behind the full pool";
    manager->ReturnToPool(second);
    frames(31);  // the crate request ends (it cannot grow), then the other pool's turn
    frames(31);
    EXPECT_EQ(manager->VacantCount("PoolOther"), 1);
}

TEST_F(Pools, ItemsInUseAreListedInTakeOrderUpToTheArraySize) {
    GameObject& plain = tmpl("PoolPlain");
    Crate* first = manager->GetFromPool(*crate->get<Crate>());
    // This object has no Crate, so it is in use but must be passed over in the listing below.
    manager->GetFromPool(plain);
    Crate* second = manager->GetFromPool(*crate->get<Crate>());
    Crate* third = manager->GetFromPool(*crate->get<Crate>());

    std::array<Crate*, 2> two{};
    // Three crates are in use but the array has room for two, so the result is the number written,
    // not the number in use.
    EXPECT_EQ(manager->GetItemInUse<Crate>(std::span<Crate*>(two)), 2);
    EXPECT_EQ(two[0], first);
    EXPECT_EQ(two[1], second);
    std::array<Crate*, 8> many{};
    EXPECT_EQ(manager->GetItemInUse<Crate>(std::span<Crate*>(many)), 3);
    EXPECT_EQ(many[2], third);
}

TEST_F(Pools, TheDebugPassListsTheObjectsInUse) {
    // Set before any frame is stepped, so the timer's first call already sees it.
    manager->IsDebug = true;
    GameObject& a = manager->GetFromPool(*crate);
    GameObject& b = manager->GetFromPool(*crate);
    // Leaves only b in use, which shows that the list is built from the current state and not from
    // past takes.
    manager->ReturnToPool(a);
    frame();  // the debug timer's first call
    ASSERT_EQ(manager->DebugArray.size(), 1u);
    EXPECT_EQ(manager->DebugArray[0].get(), &b);
}

}  // namespace
