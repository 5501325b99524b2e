/*
 * Checks a grid manager that keeps a set of active sectors around a moving viewer and tells
 * listeners which sectors joined or left. The manager samples the viewer in physics steps at an
 * interval that depends on speed, so a change is announced at the next re-evaluation and not at
 * the moment of crossing. Tests therefore place or move the viewer, step frames until events
 * arrive, and compare the recorded lists with the set. The first live manager is the shared
 * instance and a later one stays idle, so tests that make several destroy each one before the
 * next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "engine/core/Error.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/sectors/SectorManager.hpp"

using namespace engine;
using Game::GlobalComponent::SectorManager;

namespace {

// Moves its object at a constant velocity, each physics step.
class Mover : public Behaviour {
public:
    Vec3 velocity{};
    void onPhysicsStep() override {
        // Added after the manager, this moves the viewer once the manager has had its turn, so the
        // manager sees the position left by the step before.
        transform().setPosition(transform().position() + velocity * Engine::current().time().delta());
    }
};

using Sectors = std::vector<int>;

// Takes a copy, so the recorded list keeps its order; used where a test cares which sectors are
// listed but not in what order.
Sectors sorted(Sectors s) {
    std::sort(s.begin(), s.end());
    return s;
}

// The default grid: 10 x 10 sectors of 100 m around the origin, so it spans
// -500 .. 500 on x and z; sector 55 holds the origin.
class SectorGrid : public testkit::EngineTest {
protected:
    // The viewer is made first and the manager after it, so the manager wakes
    // with its viewer in place; the mover steps after the manager.
    void start(Vec3 viewerAt, bool asMainCamera = false) {
        viewer = &object("Viewer");
        viewer->transform().setPosition(viewerAt);
        // The tag has to be set before the manager is added: with no viewer assigned, the manager
        // looks for the main camera as it wakes.
        if (asMainCamera) viewer->setTag("MainCamera");
        GameObject& grid = object("Grid");
        if (asMainCamera) {
            manager = &grid.addComponent<SectorManager>();
        } else {
            // Scene data sets the viewer before the manager wakes.
            grid.setActive(false);
            manager = &grid.addComponent<SectorManager>();
            manager->dynamicWorldCenter = Ref<Transform>(&viewer->transform());
            grid.setActive(true);
        }
        mover = &viewer->addComponent<Mover>();
        // The listeners join after the manager woke, so they hear later changes. They copy the
        // span's elements, because a span does not own what it points to.
        manager->AddOnActivateListener(
            [this](std::span<const int> s) { activations.emplace_back(s.begin(), s.end()); });
        manager->AddOnDeactivateListener(
            [this](std::span<const int> s) { deactivations.emplace_back(s.begin(), s.end()); });
    }
    void clearEvents() {
        activations.clear();
        deactivations.clear();
    }
    // Steps until a re-evaluation raises something (or maxSteps pass).
    int stepUntilEvents(int maxSteps) {
        // Returns the 1-based step at which an event arrived, or -1. Events left from earlier
        // would end the wait at step 1, so call clearEvents before waiting for a second change.
        for (int i = 1; i <= maxSteps; ++i) {
            frame();
            if (!activations.empty() || !deactivations.empty()) return i;
        }
        return -1;
    }

    // The world owns the three objects; these pointers are null until start has run.
    GameObject* viewer = nullptr;
    SectorManager* manager = nullptr;
    Mover* mover = nullptr;
    // One entry for each call of a listener, so the outer size counts events and an empty entry is
    // a call with no sectors.
    std::vector<Sectors> activations;
    std::vector<Sectors> deactivations;
};

TEST_F(SectorGrid, PositionsMapToSectorsAndBack) {
    start({0, 0, 0});
    struct Row {
        Vec3 pos;
        int sector;
    };
    // A sector number is row * 10 + column, with x giving the column and z the row, both counted
    // from -500. For (-1, 0, -1) both are 499 / 100 rounded down, 4, so the sector is 44; for
    // (-500, 0, 499) they are column 0 and row 9, so 90.
    const Row rows[] = {
        {{-500, 0, -500}, 0},   // the start corner is inside
        {{-450, 30, -450}, 0},  // height is ignored
        {{0, 0, 0}, 55},       {{-1, 0, -1}, 44},         {{-401, 0, -499}, 0},
        {{-399, 0, -499}, 1},  {{499.9f, 0, 499.9f}, 99}, {{-500, 0, 499}, 90},
    };
    for (const Row& r : rows) EXPECT_EQ(manager->GetSector(r.pos), r.sector) << r.pos.x << ", " << r.pos.z;
    EXPECT_EQ(log.count(LogLevel::Error), 0u);

    EXPECT_EQ(manager->GetSector({500, 0, 0}), -1) << "the far edge is outside";
    EXPECT_EQ(log.count(LogLevel::Error), 0u) << "without a message";
    EXPECT_EQ(manager->GetSector({501, 2, 0}), -1);
    EXPECT_TRUE(log.has(LogLevel::Error, "Out of sector net for Position: (501.00, 2.00, 0.00)"));

    // The column comes first: 7 * 10 + 3 = 73. Each coordinate is checked by itself, since 10 and
    // 0 would otherwise pass as sector 10.
    EXPECT_EQ(manager->SectorByCoords(3, 7), 73);
    EXPECT_EQ(manager->SectorByCoords(10, 0), -1);
    EXPECT_EQ(manager->SectorByCoords(0, -1), -1);
    EXPECT_EQ(manager->GetSectorCoords(73).column, 3);
    EXPECT_EQ(manager->GetSectorCoords(73).row, 7);
    EXPECT_EQ(manager->GetSectorCenter(0), (Vec3{-450, 0, -450}));
    // Column 3 and row 7 give x = -500 + 300 + 50 = -150 and z = -500 + 700 + 50 = 250.
    EXPECT_EQ(manager->GetSectorCenter(73), (Vec3{-150, 0, 250}));
    // Straight-line distance in sector units: 0 and 11 are one column and one row apart, 73 and 70
    // three columns.
    EXPECT_FLOAT_EQ(manager->DistanceInSectors(0, 11), std::sqrt(2.0f));
    EXPECT_FLOAT_EQ(manager->DistanceInSectors(73, 70), 3.0f);
    EXPECT_FLOAT_EQ(manager->SectorCount(), 100.0f);
}

TEST_F(SectorGrid, AroundSectorsListNeighboursThenTheCentre) {
    start({0, 0, 0});
    // The order goes column by column with rising x, and by rising row inside a column, with the
    // centre moved to the end. Places outside the grid are left out, which leaves 4 entries in a
    // corner, 6 on an edge and 9 inside.
    EXPECT_EQ(manager->GetAroundSectors(0), (Sectors{10, 1, 11, 0})) << "corner";
    EXPECT_EQ(manager->GetAroundSectors(5), (Sectors{4, 14, 15, 6, 16, 5})) << "edge";
    EXPECT_EQ(manager->GetAroundSectors(55), (Sectors{44, 54, 64, 45, 65, 46, 56, 66, 55})) << "inside";
    EXPECT_EQ(manager->GetAroundSectors(99).size(), 4u);
    EXPECT_EQ(manager->GetAroundSectors(90).size(), 4u);
    EXPECT_EQ(manager->GetAroundSectors(50).size(), 6u);
    EXPECT_TRUE(manager->GetAroundSectors(-1).empty());
    EXPECT_TRUE(manager->GetAroundSectors(100).empty());
}

TEST_F(SectorGrid, TheFirstSetIsMadeOnWakeWithoutEvents) {
    struct Row {
        Vec3 at;
        std::size_t active;
    };
    // The three viewers stand in sectors 0, 50 and 55: a corner, an edge and the inside of the
    // grid.
    for (const Row& r : {Row{{-480, 0, -480}, 4u}, Row{{-480, 0, 10}, 6u}, Row{{10, 0, 10}, 9u}}) {
        GameObject& v = object("V");
        v.transform().setPosition(r.at);
        GameObject& g = object("G");
        g.setActive(false);
        SectorManager& m = g.addComponent<SectorManager>();
        m.dynamicWorldCenter = Ref<Transform>(&v.transform());
        g.setActive(true);
        EXPECT_EQ(m.ActiveSectors().size(), r.active) << r.at.x << ", " << r.at.z;
        // Destroyed at once rather than at the end of a frame, since the next row's manager would
        // stay idle while this one is live.
        world().destroyNow(g);
        world().destroyNow(v);
    }

    start({10, 0, 10});
    EXPECT_EQ(manager->ViewerSector(), 55);
    frames(3);
    EXPECT_TRUE(activations.empty());
    EXPECT_TRUE(deactivations.empty());
    const Sectors all = manager->GetAllActiveSectors();
    ASSERT_EQ(all.size(), 10u);
    EXPECT_EQ(all.back(), 55) << "the viewer's sector is listed twice";
    EXPECT_EQ(std::count(all.begin(), all.end(), 55), 2);
    Sectors list{7};
    manager->GetAllActiveSectorsNonAlloc(list);
    // The 7 already in the list plus the 10 entries, the viewer's sector counted twice.
    EXPECT_EQ(list.size(), 11u) << "appends without clearing";
    EXPECT_EQ(list.front(), 7);
    // (150, 150) lies in sector 66, a neighbour of 55; (250, 150) lies in 67, two columns away.
    EXPECT_TRUE(manager->IsInActiveSector({150, 0, 150}));
    EXPECT_FALSE(manager->IsInActiveSector({250, 0, 150}));
}

TEST_F(SectorGrid, TheMainCameraIsTheDefaultViewer) {
    start({-480, 0, -480}, true);
    EXPECT_EQ(manager->ViewerSector(), 0);
    EXPECT_EQ(manager->dynamicWorldCenter.get(), &viewer->transform());
}

TEST_F(SectorGrid, MovingInsideASectorRaisesNothingAndCrossingRaisesOneOfEach) {
    start({90, 0, 50});
    mover->velocity = {1, 0, 0};  // slow: no look-ahead
    frames(400);                  // 8 m, still in sector 55
    EXPECT_TRUE(activations.empty());
    EXPECT_TRUE(deactivations.empty());
    const int steps = stepUntilEvents(400);  // crosses x = 100 after 2 s
    ASSERT_GT(steps, 0);
    ASSERT_EQ(activations.size(), 1u);
    ASSERT_EQ(deactivations.size(), 1u);
    // Going from 55 to 56 brings in the column at x 200 to 300 and drops the one at -100 to 0.
    // Both lists come from the same re-evaluation, and the six sectors in common appear in
    // neither.
    EXPECT_EQ(activations[0], (Sectors{47, 57, 67}));
    EXPECT_EQ(deactivations[0], (Sectors{44, 54, 64}));
    EXPECT_EQ(manager->ViewerSector(), 56);
    EXPECT_EQ(sorted(Sectors(manager->ActiveSectors().begin(), manager->ActiveSectors().end())),
              (Sectors{45, 46, 47, 55, 56, 57, 65, 66, 67}));
}

TEST_F(SectorGrid, AFastViewerGetsTheBlockAheadInItsDirectionOfTravel) {
    start({50, 0, 50});
    mover->velocity = {20, 0, 0};
    const int steps = stepUntilEvents(600);
    ASSERT_GT(steps, 0);
    EXPECT_TRUE(manager->IsExtraSectors());
    EXPECT_FLOAT_EQ(manager->DynamicSectorSize(), 200.0f);
    EXPECT_EQ(manager->ViewerSector(), 56);
    const Sectors active(manager->ActiveSectors().begin(), manager->ActiveSectors().end());
    // The sector ahead of 56 along +x is 57. Of the nine around it, 48, 58 and 68 are not yet in
    // the viewer's own block, so they are appended without repeating the others.
    EXPECT_EQ(active, (Sectors{45, 55, 65, 46, 66, 47, 57, 67, 56, 48, 58, 68}))
        << "the 9 around the viewer, then the new ones around the sector ahead";
    ASSERT_EQ(activations.size(), 1u);
    // Compared with the old block around 55, two columns are new: 47, 57, 67 from the move and 48,
    // 58, 68 from the look-ahead.
    EXPECT_EQ(sorted(activations[0]), (Sectors{47, 48, 57, 58, 67, 68}));

    // Slowing down drops the look-ahead at the next sector change.
    mover->velocity = {1, 0, 0};
    frames(300);
    EXPECT_FALSE(manager->IsExtraSectors());
    EXPECT_FLOAT_EQ(manager->DynamicSectorSize(), 100.0f);
}

// At 1/64 s steps the intervals are whole steps, so the speed estimate is close.
TEST_F(SectorGrid, TheReevaluationIntervalShrinksWithSpeed) {
    const float step = 1.0f / 64.0f;
    time().setFixedStep(step);
    struct Row {
        float speed;
        float interval;
    };
    // The interval halves from 2 s to 0.25 s as the speed rises. Even at 35 m/s the 400 steps,
    // 6.25 s, cover about 219 m, so a viewer starting at z = -450 stays on the grid.
    for (const Row& r : {Row{0.0f, 2.0f}, Row{0.05f, 2.0f}, Row{5.0f, 1.0f}, Row{15.0f, 0.5f}, Row{35.0f, 0.25f}}) {
        GameObject& v = object("V");
        v.transform().setPosition({-450, 0, -450});
        GameObject& g = object("G");
        g.setActive(false);
        SectorManager& m = g.addComponent<SectorManager>();
        m.dynamicWorldCenter = Ref<Transform>(&v.transform());
        g.setActive(true);
        v.addComponent<Mover>().velocity = {0, 0, r.speed};
        frames(400, step);  // at least two re-evaluations at speed
        EXPECT_NEAR(m.CurrentUpdateInterval(), r.interval, r.interval * 0.01f) << "at " << r.speed << " m/s";
        // Below the threshold the viewer counts as standing still: its velocity reads exactly
        // zero, not just a small value.
        if (r.speed < SectorManager::VelocityEpsilon) {
            EXPECT_EQ(m.DynamicCenterVelocity(), Vec3::zero());
        }
        world().destroyNow(g);
        world().destroyNow(v);
        frame(step);
    }
}

TEST_F(SectorGrid, AfterThePlayersDeathTheSetIsDroppedThenAnnouncedAgain) {
    start({50, 0, 50});
    frames(5);
    manager->PlayerDieEvent();
    // 200 steps are 4 s, twice the longest interval, so a re-evaluation is sure to fall inside.
    ASSERT_GT(stepUntilEvents(200), 0);
    EXPECT_TRUE(activations.empty()) << "no activate call";
    ASSERT_EQ(deactivations.size(), 1u);
    EXPECT_EQ(sorted(deactivations[0]), (Sectors{44, 45, 46, 54, 55, 56, 64, 65, 66}));
    EXPECT_TRUE(manager->ActiveSectors().empty());

    clearEvents();
    ASSERT_GT(stepUntilEvents(200), 0);
    ASSERT_EQ(activations.size(), 1u);
    // The order is that of GetAroundSectors(55): with the set emptied before, the whole block
    // counts as new, and the deactivate listeners are called with an empty list.
    EXPECT_EQ(activations[0], (Sectors{44, 54, 64, 45, 65, 46, 56, 66, 55}));
    ASSERT_EQ(deactivations.size(), 1u);
    EXPECT_TRUE(deactivations[0].empty());
}

TEST_F(SectorGrid, AViewerOutsideTheGridEmptiesTheSetUntilItReturns) {
    start({-480, 0, -480});
    frames(2);
    log.clear();
    viewer->transform().setPosition({-505, 0, -480});  // slowly enough for no look-ahead
    ASSERT_GT(stepUntilEvents(200), 0);
    ASSERT_EQ(deactivations.size(), 1u);
    EXPECT_EQ(sorted(deactivations[0]), (Sectors{0, 1, 10, 11}));
    // Listeners of both kinds are called even when just one list has entries, so a listener has to
    // accept an empty span.
    EXPECT_TRUE(activations[0].empty());
    EXPECT_TRUE(manager->ActiveSectors().empty());
    EXPECT_EQ(manager->ViewerSector(), -1);
    EXPECT_TRUE(log.has(LogLevel::Error, "Out of sector net for Position: (-505.00, 0.00, -480.00)"));

    const std::size_t errorsBefore = log.count(LogLevel::Error);
    clearEvents();
    frames(220);
    EXPECT_GT(log.count(LogLevel::Error), errorsBefore) << "logged at every re-evaluation";
    for (const Sectors& s : activations) EXPECT_TRUE(s.empty());
    for (const Sectors& s : deactivations) EXPECT_TRUE(s.empty()) << "announced only once";
    EXPECT_TRUE(manager->ActiveSectors().empty());

    clearEvents();
    viewer->transform().setPosition({-495, 0, -480});
    frames(220);
    ASSERT_FALSE(activations.empty());
    // Several re-evaluations may have raised events, so their lists are joined; the exact match
    // also shows that no sector was announced twice.
    Sectors all;
    for (const Sectors& s : activations) all.insert(all.end(), s.begin(), s.end());
    EXPECT_EQ(sorted(all), (Sectors{0, 1, 10, 11}));
}

TEST_F(SectorGrid, TheInstanceIsTheFirstLiveManager) {
    start({0, 0, 0});
    EXPECT_EQ(&SectorManager::Instance(), manager);
    SectorManager& later = object("Later").addComponent<SectorManager>();
    EXPECT_EQ(&SectorManager::Instance(), manager);
    EXPECT_TRUE(later.ActiveSectors().empty()) << "a later manager does nothing while one is live";
    world().destroy(manager->gameObject());
    frame();
    // Instance returns a reference and so cannot report absence with null; it throws, and the
    // catch checks the text as well. The later manager does not take the place of the destroyed
    // one.
    try {
        SectorManager::Instance();
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "SectorManager is not initialized");
    }
}

}  // namespace
