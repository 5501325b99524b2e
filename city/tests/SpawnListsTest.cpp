/*
 * Checks how spawn tables are scaled, merged and drawn from, and how those tables end up as one
 * pedestrian mix per city sector. The first fixture builds inactive templates and tables of raw
 * shares; the second adds a sector grid, weight objects and sidewalk points, which are collected
 * in its members and then handed to InitDistribution. A test there must place its weight objects
 * and sidewalks before it builds the mix. The police list test needs no engine objects and so uses
 * no fixture.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "city/npc/BaseNPC.hpp"
#include "city/roads/RoadMap.hpp"
#include "city/roads/RoadSectorIndex.hpp"
#include "city/traffic/CivilianWeightObject.hpp"
#include "city/traffic/PedestrianSectorMix.hpp"
#include "city/traffic/PrefabDistribution.hpp"
#include "city/traffic/SpawnVehicleLists.hpp"
#include "engine/math/Random.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/sectors/SectorManager.hpp"

using namespace engine;
using Game::PrefabDistribution;

namespace {

class SpawnLists : public testkit::EngineTest {
protected:
    // A template object; with `npc` it carries the NPC root a pedestrian needs.
    GameObject& prefab(const std::string& name, bool npc = true) {
        GameObject& o = object(name);
        // Switched off before the component is added, so the template's NPC never sits on an
        // active object here.
        o.setActive(false);
        if (npc) o.addComponent<Game::BaseNPC>();
        return o;
    }
    PrefabDistribution table(const std::vector<std::pair<GameObject*, float>>& chances) {
        PrefabDistribution d;
        // Shares go in as given, in the given order and without scaling; the tests rely on both.
        for (const auto& [o, percent] : chances) d.Chances.push_back({Ref<GameObject>(o), percent});
        return d;
    }
    // Percentages by template name.
    static std::map<std::string, float> shares(const PrefabDistribution& d) {
        std::map<std::string, float> out;
        // Keyed by name, so the table's order is lost and a repeated name would keep only its last
        // share. Templates in one table need distinct names here.
        for (const PrefabDistribution::Chance& c : d.Chances) out[std::string(c.Prefab->name())] = c.Percent;
        return out;
    }
};

TEST_F(SpawnLists, NormalisingScalesToAHundredRoundedToCents) {
    GameObject& a = prefab("A");
    GameObject& b = prefab("B");
    GameObject& c = prefab("C");
    const struct {
        std::vector<float> in, out;
    } cases[] = {
        {{1, 1, 1}, {33.33f, 33.33f, 33.33f}},
        {{1, 3, 0}, {25, 75, 0}},
        {{10, 20, 20}, {20, 40, 40}},
        {{2, 1, 0}, {66.67f, 33.33f, 0}},
        {{0, 0, 0}, {0, 0, 0}},  // nothing to share out: left as it is, not NaN
    };
    for (const auto& k : cases) {
        PrefabDistribution d = table({{&a, k.in[0]}, {&b, k.in[1]}, {&c, k.in[2]}});
        d.Normalize();
        // Each share is rounded on its own, so the total may miss 100: {1, 1, 1} gives 3 x 33.33 =
        // 99.99.
        for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(d.Chances[i].Percent, k.out[i]) << k.in[0] << "," << k.in[1] << "," << k.in[2];
    }
    PrefabDistribution empty;
    EXPECT_TRUE(empty.Normalize().Chances.empty());
    // The text has one line per template in table order, with two decimals: 1 of 3 is 33.33, 2 of
    // 3 is 66.67.
    EXPECT_EQ(table({{&a, 1}, {&b, 2}}).Normalize().GetStatusForLog(), "33.33% - A\n66.67% - B\n");
}

TEST_F(SpawnLists, AveragingAddsEachTemplatesSharesAndNormalises) {
    GameObject& a = prefab("A");
    GameObject& b = prefab("B");
    GameObject& c = prefab("C");
    const PrefabDistribution first = table({{&a, 50}, {&b, 50}});
    const PrefabDistribution second = table({{&b, 100}});
    // This table sums to 2, not 100. Raw shares are added without scaling each table first, so it
    // adds just 1 each to A and C and hardly moves the result.
    const PrefabDistribution third = table({{&c, 1}, {&a, 1}});
    const PrefabDistribution avg = PrefabDistribution::AverageDistribution({&first, &second, &third});
    // A 50 + 1, B 150, C 1 over 202; templates in order of first appearance.
    ASSERT_EQ(avg.Chances.size(), 3u);
    EXPECT_EQ(avg.Chances[0].Prefab.get(), &a);
    EXPECT_EQ(avg.Chances[2].Prefab.get(), &c);
    // 51 / 202 is 25.25 %, 150 / 202 is 74.26 % and 1 / 202 is 0.50 %. The maps are compared
    // exactly, so the rounding to cents must give the same float as the literal.
    EXPECT_EQ(shares(avg), (std::map<std::string, float>{{"A", 25.25f}, {"B", 74.26f}, {"C", 0.5f}}));

    // By distance: 2 sectors and 4 sectors weigh 2/3 and 1/3; C's 0.07 drops to 0,
    // and the rest (A 66.6, B 33.33) is normalised once more.
    const PrefabDistribution near = table({{&a, 99.9f}, {&c, 0.1f}});
    const PrefabDistribution far = table({{&b, 100}});
    const PrefabDistribution blend = PrefabDistribution::AverageDistanceDistribution({{&near, 2.0f}, {&far, 4.0f}});
    // C stays in the table with a share of 0 rather than being removed, so three names are
    // expected.
    EXPECT_EQ(shares(blend), (std::map<std::string, float>{{"A", 66.64f}, {"B", 33.36f}, {"C", 0.0f}}));
}

TEST_F(SpawnLists, DrawingFollowsTheSharesAndAFixedSeedRepeatsTheDraw) {
    GameObject& a = prefab("A");
    GameObject& b = prefab("B");
    GameObject& c = prefab("C");
    const PrefabDistribution d = table({{&a, 10}, {&b, 0}, {&c, 30}});
    // Two generators with one seed, each used for its own series, so that the draws of one do not
    // advance the other.
    Random random(42), again(42);
    std::map<GameObject*, int> drawn;
    std::vector<GameObject*> first, second;
    for (int i = 0; i < 4000; ++i) {
        first.push_back(d.GetRandomPrefab(random).get());
        second.push_back(d.GetRandomPrefab(again).get());
        ++drawn[first.back()];
    }
    EXPECT_EQ(first, second);
    EXPECT_EQ(drawn[&b], 0);
    // The shares sum to 40, not 100: A is due 10 / 40 and C 30 / 40. Over 4000 draws the standard
    // deviation is about 0.007, so 0.03 leaves a margin of over four of them.
    EXPECT_NEAR(drawn[&a] / 4000.0, 0.25, 0.03);
    EXPECT_NEAR(drawn[&c] / 4000.0, 0.75, 0.03);

    // A table summing to 0 gives its last template; an empty one nothing.
    EXPECT_EQ(table({{&a, 0}, {&b, 0}}).GetRandomPrefab(random).get(), &b);
    EXPECT_EQ(PrefabDistribution{}.GetRandomPrefab(random).get(), nullptr);
}

TEST(PoliceLists, TheStarsPickTheirListClampedToBothEnds) {
    const Game::SpawnVehicleList one, two, three;
    Game::CopsSpawnLists cops;
    // With no lists set there is nothing to clamp to, and the answer is null.
    EXPECT_EQ(cops.GetListByStar(1), nullptr);
    cops.m_Details = {&one, &two, &three};
    const struct {
        int stars;
        const Game::SpawnVehicleList* list;
    } cases[] = {{-1, &one}, {0, &one}, {1, &one}, {2, &two}, {3, &three}, {5, &three}};
    // Stars count from 1 and lists from 0: 2 stars pick the second list, while 5 stars stop at the
    // third and 0 or -1 at the first. Only the addresses are compared.
    for (const auto& c : cases) EXPECT_EQ(cops.GetListByStar(c.stars), c.list) << c.stars << " stars";
}

class SectorMix : public SpawnLists {
protected:
    // A 10 x 10 grid of 100 m sectors centred on the origin: sector
    // column + 10 x row, column 0 from x = -500.
    void SetUp() override { sectors = &object("Sectors").addComponent<Game::GlobalComponent::SectorManager>(); }

    // Needs the manager made in SetUp. Sector 44 is column 4, so its centre has x = -500 + 4 x 100
    // + 50 = -50.
    Vec3 centreOf(int sector) const { return sectors->GetSectorCenter(sector); }
    Game::CivilianWeightObject& weight(const std::string& name, int sector, PrefabDistribution d) {
        GameObject& o = object(name);
        o.transform().setPosition(centreOf(sector));
        Game::CivilianWeightObject& w = o.addComponent<Game::CivilianWeightObject>();
        w.Distribution = std::move(d);
        // The order of creation is the order in which InitDistribution gets the objects, and where
        // neighbourhoods overlap that order changes the mix.
        weights.push_back(&w);
        return w;
    }
    // Sidewalk points, one at the centre of each sector given.
    void sidewalksIn(const std::vector<int>& withSidewalks) {
        for (int s : withSidewalks) {
            Game::RoadMapPoint p;
            p.Point = centreOf(s);
            sidewalkMap.Add(p);
        }
        // Built only after the points are in the map. A second call would add to the same map and
        // index the old and new points together.
        sidewalks = Game::RoadSectorIndex::BySectorManager(sidewalkMap);
    }

    Game::GlobalComponent::SectorManager* sectors = nullptr;
    std::vector<Game::CivilianWeightObject*> weights;
    Game::RoadMap sidewalkMap;
    Game::RoadSectorIndex sidewalks;
};

TEST_F(SectorMix, NearbyWeightObjectsBlendInTurnAndFarSectorsBlendByDistance) {
    GameObject& a = prefab("A");
    GameObject& b = prefab("B");
    GameObject& c = prefab("C");
    // Three weight objects whose neighbourhoods all cover sector 44.
    weight("WA", 44, table({{&a, 100}}));
    weight("WB", 45, table({{&b, 100}}));
    weight("WC", 55, table({{&c, 100}}));
    // 48 lies 3 columns from WB's 45 and 4 from WA's 44; 90 has no sidewalks.
    sidewalksIn({44, 46, 48, 33});

    const Game::PedestrianSectorMix mix = Game::PedestrianSectorMix::InitDistribution(weights, sidewalks, *sectors, true);

    ASSERT_NE(mix.MixOf(44), nullptr);
    // Each later object is averaged with the mix so far: A 100, then A 50 and B 50, then A 25, B
    // 25 and C 50. The last one always holds half, so this is not an even three-way mean.
    EXPECT_EQ(shares(*mix.MixOf(44)), (std::map<std::string, float>{{"A", 25}, {"B", 25}, {"C", 50}}));
    // 46 is next to WB (45) and WC (55) only.
    EXPECT_EQ(shares(*mix.MixOf(46)), (std::map<std::string, float>{{"B", 50}, {"C", 50}}));
    // 33 is next to WA (44) only.
    EXPECT_EQ(shares(*mix.MixOf(33)), (std::map<std::string, float>{{"A", 100}}));
    // 48: WB 3 sectors, WC sqrt 10, WA 4: the weights 1/3, 1/sqrt 10 and 1/4.
    const std::map<std::string, float> far = shares(*mix.MixOf(48));
    // The weights sum to 0.8995, so B gets 33.33 / 0.8995 = 37.06 % and A 25 / 0.8995 = 27.79 %.
    // The tolerance covers the rounding to cents and the shortened root.
    EXPECT_NEAR(far.at("B"), 100.0f / 3 / (1.0f / 3 + 1.0f / 3.1623f + 0.25f), 0.02f);
    EXPECT_NEAR(far.at("A"), 25.0f / (1.0f / 3 + 1.0f / 3.1623f + 0.25f), 0.02f);
    EXPECT_EQ(mix.MixOf(90), nullptr);
    // One mix for each sector with sidewalks, whether it was filled by neighbours or by distance.
    EXPECT_EQ(mix.Count(), 4u);
    EXPECT_TRUE(log.hasContaining(LogLevel::Info, "Sector #48\n"));
}

TEST_F(SectorMix, ATemplateWithoutAnNpcIsReportedAndStillDrawn) {
    GameObject& crate = prefab("Crate", false);
    weight("Mix", 44, table({{&crate, 100}}));
    sidewalksIn({44});

    const Game::PedestrianSectorMix mix = Game::PedestrianSectorMix::InitDistribution(weights, sidewalks, *sectors);

    EXPECT_TRUE(log.has(LogLevel::Error, "Weight object 'Mix' contains not suitable prefab = Crate"));
    Random random(1);
    // The crate is the only template and holds the whole share, so the seed has no influence on
    // the draw.
    EXPECT_EQ(mix.MixOf(44)->GetRandomPrefab(random).get(), &crate);
}

}  // namespace
