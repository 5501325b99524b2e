/*
 * Checks that traffic lights take their colour from the game clock and that the generator places
 * light sets in a city. A light runs its colours up and then down again, each pass being a
 * half-cycle, so lights switched on at different times must still agree. The first fixture builds
 * lights with short known timings and steps the clock forward; the second builds a template whose
 * anchor child has to land on the city's placeholders.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "city/traffic/TrafficLight.hpp"
#include "city/traffic/TrafficLightsGenerator.hpp"
#include "engine/core/Error.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/testing/MathAssertions.hpp"

using namespace engine;
using Game::TrafficLight;
using Lamp = Game::TrafficLight::TrafficLightColor;

namespace {

class TrafficLights : public testkit::EngineTest {
protected:
    // A light of Red 10 s, Yellow 2 s, Green 10 s with one lamp per colour.
    TrafficLight& light(bool redFirst, const std::string& name = "Light") {
        GameObject& o = object(name);
        // The light stays off until its order and lamps are set, because it works out its cycle
        // and first colour when it is switched on.
        o.setActive(false);
        TrafficLight& l = o.addComponent<TrafficLight>();
        l.RedFirst = redFirst;
        const Lamp colors[] = {Lamp::Red, Lamp::Yellow, Lamp::Green};
        const float times[] = {10.0f, 2.0f, 10.0f};
        for (int i = 0; i < 3; ++i) {
            GameObject& lamp = o.createChild(name + " lamp " + std::to_string(i));
            l.LightAndObjects.push_back({colors[i], times[i], {Ref<GameObject>(lamp)}});
        }
        o.setActive(true);
        return l;
    }
    static bool lit(const TrafficLight& l, Lamp c) {
        // Uses the colour's number as the index, which holds only because light() adds the lamps
        // in the order Red, Yellow, Green.
        return l.LightAndObjects[static_cast<std::size_t>(c)].Objects[0]->activeSelf();
    }
    // Runs physics steps until the game clock reaches `t`.
    void runTo(float t) {
        while (time().now() < t - 1e-4f) frame();
    }
};

TEST_F(TrafficLights, TheStartingColourComesFromTheGameClock) {
    TrafficLight& up = light(true, "Up");
    // A half-cycle ends on the colour the next one starts with, so halving Red and Green to 5 s
    // still gives 5 + 5 = 10 s in a row around the turn.
    EXPECT_FLOAT_EQ(up.cycleTime, 12.0f);  // 5 + 2 + 5 after the end colours are halved
    // Seconds into a half-cycle and whether the half-cycle is even.
    struct Case {
        float phase;
        bool even, redFirst;
        Lamp color;
        float remaining;
        bool up;
    };
    // Running up from Red, the colours change at 5 and 7 s: phase 6 is Yellow with 7 - 6 = 1 s
    // left. An odd half-cycle or an unset RedFirst runs down from Green instead, so phase 1 is
    // Green with 4 s left. Phase 12 is the very end and must still give Green with 0 left, not run
    // past the last colour.
    const Case cases[] = {
        {3.0f, true, true, Lamp::Red, 2.0f, true},     {3.0f, true, false, Lamp::Green, 2.0f, false},
        {1.0f, false, true, Lamp::Green, 4.0f, false}, {6.0f, true, true, Lamp::Yellow, 1.0f, true},
        {11.5f, true, true, Lamp::Green, 0.5f, true},  {12.0f, true, true, Lamp::Green, 0.0f, true},
    };
    for (const Case& c : cases) {
        up.RedFirst = c.redFirst;
        const TrafficLight::CurrentColor got = up.CalculateCurrentColor(c.phase, c.even);
        const std::string what = "phase " + std::to_string(c.phase) + (c.even ? " even" : " odd") +
                                 (c.redFirst ? " red first" : "");
        EXPECT_EQ(got.color, c.color) << what;
        EXPECT_NEAR(got.remaining, c.remaining, 1e-4f) << what;
        EXPECT_EQ(got.up, c.up) << what;
    }
}

TEST_F(TrafficLights, CycleThroughTheColoursWithTheEndColoursLitTwiceAroundEachTurn) {
    TrafficLight& l = light(true);
    // No step has run yet: the right lamp must be lit as soon as the light is switched on.
    EXPECT_TRUE(lit(l, Lamp::Red));
    EXPECT_FALSE(lit(l, Lamp::Green));
    // Red 5, Yellow 2, Green 5 + 5 at the turn, Yellow 2, Red 5 + 5, Yellow ...
    const struct {
        float at;
        Lamp color;
    } expected[] = {{4.9f, Lamp::Red},    {5.1f, Lamp::Yellow}, {7.1f, Lamp::Green},
                    {16.9f, Lamp::Green}, {17.1f, Lamp::Yellow}, {19.1f, Lamp::Red},
                    {28.9f, Lamp::Red},   {29.1f, Lamp::Yellow}, {31.1f, Lamp::Green}};
    // The times must rise, as runTo only moves forward. They lie 0.1 s to either side of each
    // change, so a switch that comes a step late still passes.
    for (const auto& e : expected) {
        runTo(e.at);
        EXPECT_EQ(l.currentTrafficLight, e.color) << "at " << e.at;
        // Exactly one lamp may be lit, so the old one has to go out when the next comes on.
        for (Lamp c : {Lamp::Red, Lamp::Yellow, Lamp::Green}) EXPECT_EQ(lit(l, c), c == e.color) << "at " << e.at;
    }
}

TEST_F(TrafficLights, OfTheSameTimingsStayInStepAndOppositeRedFirstShowsTheOppositeEnd) {
    TrafficLight& first = light(true, "First");
    TrafficLight& opposite = light(false, "Opposite");
    runTo(10.0f);  // the second comes on in the first's Green, before the turn
    TrafficLight& late = light(true, "Late");
    runTo(37.0f);
    // 37 = 3 x 12 + 1, so this light starts 1 s into half-cycle 3 and has to show Green with 4 s
    // left, not Red.
    TrafficLight& later = light(true, "Later");  // in an odd half-cycle, running down

    // Runs through almost seven half-cycles, so that a drift between the lights would show. Steps
    // of 0.5 are exact in a float and add no error of their own.
    for (float t = 37.5f; t < 120.0f; t += 0.5f) {
        runTo(t);
        // Skip the steps right at a change, where lights may switch one step apart.
        const float phase = std::fmod(t, 12.0f);
        // Only 5 and 7 need skipping, in both directions alike. At the turn, phase 0, the colour
        // stays the same, so a light one step behind does no harm.
        if (std::fabs(phase - 5.0f) < 0.1f || std::fabs(phase - 7.0f) < 0.1f) continue;
        EXPECT_EQ(late.currentTrafficLight, first.currentTrafficLight) << "at " << t;
        EXPECT_EQ(later.currentTrafficLight, first.currentTrafficLight) << "at " << t;
        const Lamp mirrored = first.currentTrafficLight == Lamp::Red     ? Lamp::Green
                               : first.currentTrafficLight == Lamp::Green ? Lamp::Red
                                                                           : Lamp::Yellow;
        EXPECT_EQ(opposite.currentTrafficLight, mirrored) << "at " << t;
    }
}

class LightsGenerator : public testkit::EngineTest {
protected:
    // A light set template: a root with the light, and the anchor child named
    // "Workpiece" 2 m to its +x.
    GameObject& lightSet() {
        GameObject& t = object("Set");
        t.setActive(false);
        t.addComponent<TrafficLight>();
        GameObject& anchor = t.createChild("Workpiece");
        anchor.transform().setLocalPosition({2, 0, 0});
        return t;
    }
};

TEST_F(LightsGenerator, PutsASetOnEveryPlaceholderAlternatingRedFirstAndHidesThem) {
    Game::TrafficLightsGenerator& generator = object("Generator").addComponent<Game::TrafficLightsGenerator>();
    generator.WorkpieceName = "Workpiece";
    generator.ConfigurateWorkpiecePrefab = Ref<GameObject>(lightSet());
    GameObject& city = object("City");
    Vec3 positions[] = {{10, 0, 0}, {0, 0, 30}, {-20, 0, 5}};
    // The placeholders bear the same name as the template's anchor; the generator finds both by
    // WorkpieceName.
    for (const Vec3& p : positions) city.createChild("Workpiece").transform().setPosition(p);
    city.child(1).transform().setEulerAngles({0, 90, 0});

    EXPECT_EQ(generator.GenerateTrafficLightsOnWorkpiece(), 3);

    GameObject& container = *generator.trafficLightsContainer;
    EXPECT_EQ(container.name(), "Traffic Lights");
    ASSERT_EQ(container.childCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        GameObject& set = container.child(i);
        // The first set starts with RedFirst off, then it alternates: off, on, off.
        EXPECT_EQ(set.get<TrafficLight>()->RedFirst, i % 2 == 1) << i;
        // It is the anchor, not the set's root, that must lie on the placeholder. The unturned
        // first set therefore has its root at x = 10 - 2 = 8.
        EXPECT_TRUE(testkit::nearVec(set.findChild("Workpiece")->transform().position(), positions[i], 1e-4f)) << i;
        EXPECT_FALSE(city.child(i).activeSelf()) << i;
    }
    // The turned placeholder turns its set: the anchor's 2 m along +x becomes 2 m along -z.
    EXPECT_TRUE(testkit::nearVec(container.child(1).transform().position(), {0, 0, 32}, 1e-4f));

    // A second run replaces the sets rather than adding to them.
    EXPECT_EQ(generator.GenerateTrafficLightsOnWorkpiece(), 3);
    // The second run must find the hidden placeholders again, yet not count the anchors of the
    // sets made before, which have the same name. The container is read anew from the generator,
    // as the run may have replaced it.
    EXPECT_EQ(generator.trafficLightsContainer->childCount(), 3u);
}

TEST_F(LightsGenerator, PacksNeedTheVehicleNodesContainer) {
    Game::TrafficLightsGenerator& generator = object("Generator").addComponent<Game::TrafficLightsGenerator>();
    // Caught by hand rather than with EXPECT_THROW so that the message can be checked as well.
    try {
        generator.GenerateTrafficLightsPacks();
        ADD_FAILURE() << "no error";
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "Vehicle nodes container not found!");
    }
    generator.VehicleNodesContainer = Ref<GameObject>(object("VehicleNodes"));
    // The same generator works after the failed call once the container is set, and an empty
    // container is no error.
    generator.GenerateTrafficLightsPacks();
    EXPECT_EQ(generator.trafficLightsContainer->name(), "Traffic Lights");
}

TEST_F(LightsGenerator, ClearingLinksDropsDestroyedObjects) {
    Game::TrafficLightsGenerator& generator = object("Generator").addComponent<Game::TrafficLightsGenerator>();
    generator.InitTrafficLightsContainer();
    // The set hangs under the generator's own container, which therefore has to be made first.
    GameObject& set = generator.trafficLightsContainer->createChild("Set");
    TrafficLight& l = set.addComponent<TrafficLight>();
    GameObject& kept = set.createChild("Kept");
    GameObject& gone = set.createChild("Gone");
    l.LightAndObjects.push_back({Lamp::Red, 4.0f, {Ref<GameObject>(kept), Ref<GameObject>(gone)}});
    // Destroyed at once rather than at a later step, so the reference is already dead when the
    // links are cleared.
    world().destroyNow(gone);

    generator.ClearTrafficLightsLinks();

    ASSERT_EQ(l.LightAndObjects[0].Objects.size(), 1u);
    EXPECT_EQ(l.LightAndObjects[0].Objects[0].get(), &kept);
}

}  // namespace
