/*
 * Checks which component `findFirst` returns while objects are added, disabled, moved, copied and
 * destroyed between searches. Most steps make a small change and search again, so a stale listing
 * shows up right where it arises. Results are compared by address, since several markers of one
 * type exist at once and only their place in the scenes tells them apart.
 */
#include <gtest/gtest.h>

#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"

using namespace engine;

namespace {

// Two kinds are needed: `Marker` is a `Behaviour`, which can be disabled, while `Plain` derives
// from `Component` directly and must stay out of a search for `Behaviour`.
class Marker : public Behaviour {};
class Plain : public Component {};

// Has no tie to the component classes, so finding it shows that a search also accepts an interface
// that a component merely implements.
class Greeter {
public:
    virtual ~Greeter() = default;
};
// As the second base, `Greeter` may lie at another address than the object itself. The comparisons
// below convert the pointer to the searched base first.
class GreetingMarker : public Behaviour, public Greeter {};

class FindFirst : public testkit::EngineTest {};

// The world keeps the components of a searched type listed from the first
// search on; every change that follows must show in the next search.
TEST_F(FindFirst, ChangesAfterTheFirstSearchShowInTheNext) {
    // Searching before any marker exists matters: the additions below must then reach a listing
    // that has already been asked for.
    EXPECT_EQ(world().findFirst<Marker>(), nullptr) << "none yet";

    GameObject& b = object("b");
    Marker& onB = b.addComponent<Marker>();
    GameObject& a = object("a");
    Marker& onA = a.addComponent<Marker>();
    GameObject& underB = b.createChild("underB");
    // Added last but second in scene order, because b comes before a among the roots and a child
    // follows its parent directly.
    Marker& below = underB.addComponent<Marker>();
    EXPECT_EQ(world().findFirst<Marker>(), &onB) << "added after the first search";

    onB.setEnabled(false);
    EXPECT_EQ(world().findFirst<Marker>(), &below) << "a disabled one is passed over";
    // `onB` is still disabled at this point, so hiding `underB` leaves only the marker on a.
    underB.setActive(false);
    EXPECT_EQ(world().findFirst<Marker>(), &onA) << "one on an inactive object too";
    onB.setEnabled(true);
    EXPECT_EQ(world().findFirst<Marker>(), &onB);

    // `destroy` is deferred: the component can still be found until the next frame flushes it.
    // `destroyNow`, used below, takes effect before it returns.
    world().destroy(onB);
    EXPECT_EQ(world().findFirst<Marker>(), &onB) << "a destroyed one stays until the flush";
    frame();
    EXPECT_EQ(world().findFirst<Marker>(), &onA);

    // The copy is made while a still exists, and must bring its own marker, which is found once a
    // is gone.
    GameObject& copy = world().instantiate(a);
    world().destroyNow(a);
    EXPECT_EQ(world().findFirst<Marker>(), copy.get<Marker>()) << "copies join the list, freed objects leave it";
    world().destroyNow(b);  // with the inactive child below it
    world().destroyNow(copy);
    EXPECT_EQ(world().findFirst<Marker>(), nullptr);
}

// Loaded scenes in load order, then the persistent scene; in a scene, roots in
// order and pre-order; on one object, declared order. None of it depends on
// the order in which the components were added.
TEST_F(FindFirst, TheFirstInTheOrderOfTheScenesWinsWhateverTheOrderOfAdding) {
    // Gets its marker before all others, so a search by order of adding would wrongly return this
    // one.
    GameObject& kept = object("kept");
    Marker& persistent = kept.addComponent<Marker>();
    world().markPersistent(kept);
    GameObject& first = object("first");
    GameObject& second = object("second");
    GameObject& child = first.createChild("child");
    Marker& inChild = child.addComponent<Marker>();
    Marker& onSecond = second.addComponent<Marker>();
    EXPECT_EQ(world().findFirst<Marker>(), &inChild) << "a loaded scene before the persistent one";

    Marker& onFirst = first.addComponent<Marker>();
    EXPECT_EQ(world().findFirst<Marker>(), &onFirst) << "a parent before its child";
    Marker& secondOnFirst = first.addComponent<Marker>();
    onFirst.setEnabled(false);
    EXPECT_EQ(world().findFirst<Marker>(), &secondOnFirst) << "declared order on one object";

    // Deactivating the parent hides the child's marker along with both of its own, which leaves
    // the one on `second`.
    first.setActive(false);
    EXPECT_EQ(world().findFirst<Marker>(), &onSecond);
    child.transform().setParent(&second.transform());
    first.setActive(true);
    // With both markers on `first` disabled, the contest is between `second` and the child now
    // below it, and the parent wins.
    secondOnFirst.setEnabled(false);
    EXPECT_EQ(world().findFirst<Marker>(), &onSecond) << "moved under `second`, after it";
    second.setSiblingIndex(0);
    onSecond.setEnabled(false);
    EXPECT_EQ(world().findFirst<Marker>(), &inChild);
    inChild.setEnabled(false);
    EXPECT_EQ(world().findFirst<Marker>(), &persistent);

    Scene& later = world().createScene("Later", -1, [](Scene& s) { s.createObject("late").addComponent<Marker>(); });
    // The marker can be fetched right away, so the builder has run by the time `createScene`
    // returns.
    Marker* late = later.findRoot("late")->get<Marker>();
    EXPECT_EQ(world().findFirst<Marker>(), late) << "a scene loaded later, still before the persistent one";
}

TEST_F(FindFirst, SearchesByBaseClassAndInterfaceAndForPlainComponents) {
    GameObject& o = object("o");
    Plain& plain = o.addComponent<Plain>();
    EXPECT_EQ(world().findFirst<Greeter>(), nullptr);
    GreetingMarker& greeting = o.addComponent<GreetingMarker>();
    EXPECT_EQ(world().findFirst<Greeter>(), &greeting) << "by interface";
    // `plain` was added earlier on the same object but is no `Behaviour`, so it is passed over.
    EXPECT_EQ(world().findFirst<Behaviour>(), &greeting) << "by base class";
    EXPECT_EQ(world().findFirst<Plain>(), &plain);
    EXPECT_EQ(world().findFirst<Transform>(), &o.transform()) << "an object's own transform counts";

    // One component can answer several searches, so its destruction must show in each of them, not
    // just in the search for its own type.
    world().destroyNow(greeting);
    EXPECT_EQ(world().findFirst<Greeter>(), nullptr);
    EXPECT_EQ(world().findFirst<Behaviour>(), nullptr);
}

TEST_F(FindFirst, TemplatesAndUnloadedScenesAreNotSearched) {
    // The static local registers the template once per process, even if the test is repeated
    // within one run.
    static const bool registered = Templates::add("FindFirstTemplate", [](GameObject& root) {
        root.addComponent<Marker>();
    });
    ASSERT_TRUE(registered);
    // Fetching the template yields an object that carries a marker, so the null result below is a
    // real exclusion and not an absence.
    GameObject* source = world().templateObject("FindFirstTemplate");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(world().findFirst<Marker>(), nullptr) << "a template is no object of the world";
    GameObject* copy = world().instantiate("FindFirstTemplate");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(world().findFirst<Marker>(), copy->get<Marker>());

    Scene& other = world().createScene("Other", -1, [](Scene& s) { s.createObject("x").addComponent<Marker>(); });
    Marker* inOther = other.findRoot("x")->get<Marker>();
    // With the copy gone, the marker in the other scene is the last one, and it must vanish
    // together with that scene.
    world().destroyNow(*copy);
    EXPECT_EQ(world().findFirst<Marker>(), inOther);
    world().clearScenes({&other});
    world().dropScene(other);
    EXPECT_EQ(world().findFirst<Marker>(), nullptr);
}

}  // namespace
