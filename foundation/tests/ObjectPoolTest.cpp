/*
 * Checks a pool that copies a template under a spawner and moves the copies between a current list
 * and an available list. The tests take objects, give them back singly or all together, and read
 * both lists, the spawner's children and the pointers gathered from the removal event. Objects
 * destroyed from outside are covered too: they leave the lists without raising that event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/pools/ObjectPool.hpp"

using KX_Library::Common::ObjectPool;

namespace {

class SimplePool : public engine::testkit::EngineTest {
protected:
    // Members are built in declaration order, so prefab and spawner must stay declared before the
    // pool that takes them.
    SimplePool() : prefab(object("Coin")), spawner(object("Spawner")), pool(prefab, spawner.transform()) {
        pool.OnObjRemoved.add([this](engine::GameObject* o) { removed.push_back(o); });
    }

    engine::GameObject& prefab;
    engine::GameObject& spawner;
    ObjectPool pool;
    std::vector<engine::GameObject*> removed;
};

}  // namespace

TEST_F(SimplePool, ATakeFromANewPoolMakesOneCopyAndAGivenBackOneIsReused) {
    engine::GameObject* first = pool.GetObjInPool();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(spawner.childCount(), 1u);
    EXPECT_EQ(first->parent(), &spawner);
    EXPECT_EQ(first->name(), "Coin(Clone)");
    EXPECT_EQ(pool.ListCurrent().size(), 1u);
    EXPECT_TRUE(pool.ListAvailable().empty());

    pool.RemoveObj(*first);
    EXPECT_EQ(removed, (std::vector<engine::GameObject*>{first}));
    EXPECT_EQ(pool.GetObjInPool(), first);
    EXPECT_EQ(spawner.childCount(), 1u) << "no second copy";
}

TEST_F(SimplePool, GivingBackSomethingThePoolDidNotHandOutChangesNothing) {
    engine::GameObject* taken = pool.GetObjInPool();
    // Of these three calls only the middle one counts: the prefab was never handed out, and the
    // last call repeats a finished give-back. Hence one event and one available object.
    pool.RemoveObj(prefab);
    pool.RemoveObj(*taken);
    pool.RemoveObj(*taken);  // already back
    EXPECT_EQ(removed.size(), 1u);
    EXPECT_EQ(pool.ListAvailable().size(), 1u);
    EXPECT_EQ(prefab.parent(), nullptr);
}

TEST_F(SimplePool, AGivenBackObjectReturnsUnderTheSpawnerWhereItWas) {
    engine::GameObject* coin = pool.GetObjInPool();
    engine::GameObject& elsewhere = object("Elsewhere");
    elsewhere.transform().setPosition({10, 0, 0});
    coin->transform().setParent(&elsewhere.transform(), false);
    coin->transform().setLocalPosition({1, 2, 3});
    // Moving the spawner shows that the world position is kept on return: 10 + 1 gives x = 11, and
    // the new parent at -5 must not shift it.
    spawner.transform().setPosition({-5, 0, 0});
    pool.RemoveObj(*coin);
    EXPECT_EQ(coin->parent(), &spawner);
    EXPECT_EQ(coin->transform().position(), (engine::Vec3{11, 2, 3}));
}

TEST_F(SimplePool, GivingAllBackGoesFrontFirstAndDestroyingTheAvailableSparesTheHandedOut) {
    engine::GameObject* a = pool.GetObjInPool();
    engine::GameObject* b = pool.GetObjInPool();
    engine::GameObject* c = pool.GetObjInPool();
    EXPECT_EQ(spawner.childCount(), 3u);
    pool.RemoveAllCurrentObj();
    EXPECT_EQ(removed, (std::vector<engine::GameObject*>{a, b, c}));
    EXPECT_TRUE(pool.ListCurrent().empty());

    engine::Ref<engine::GameObject> kept(pool.GetObjInPool());
    EXPECT_EQ(kept.get(), a) << "first back, first out";
    // The handles can be asked whether their object still lives after the destruction, which the
    // raw pointers b and c cannot.
    engine::Ref<engine::GameObject> bRef(b), cRef(c);
    pool.DestroyListAvailable();
    frame();
    EXPECT_TRUE(kept.alive());
    EXPECT_FALSE(bRef.alive());
    EXPECT_FALSE(cRef.alive());
    EXPECT_TRUE(pool.ListAvailable().empty());
    EXPECT_EQ(pool.ListCurrent().size(), 1u);
}

TEST_F(SimplePool, APoolWhoseTemplateIsGoneHandsOutNothingAndSaysWhy) {
    engine::GameObject* taken = pool.GetObjInPool();
    engine::Ref<engine::GameObject> takenRef(taken);
    world().destroy(prefab);
    // The handed-out copy is destroyed as well, so the later RemoveAllCurrentObj meets a dead
    // entry, which it must drop without reporting it in removed.
    world().destroy(*taken);
    frame();
    EXPECT_EQ(pool.GetObjInPool(), nullptr);
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Error, "template is gone"));
    pool.RemoveAllCurrentObj();
    EXPECT_TRUE(pool.ListCurrent().empty()) << "destroyed objects leave the lists";
    EXPECT_TRUE(removed.empty());
}
