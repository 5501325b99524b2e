#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/roads/Node.hpp"
#include "city/roads/RoadMapPreprocessor.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "engine/scene/Transform.hpp"

using namespace engine;
using Game::Node;
using Game::RoadMapPoint;
using Game::RoadMapPreprocessor;

namespace {

class RoadBake : public testkit::EngineTest {
protected:
    Node& node(const std::string& name, Vec3 position, int lanes = 1) {
        GameObject& o = object(name);
        o.transform().setPosition(position);
        Node& n = o.addComponent<Node>();
        n.LineCount = lanes;
        nodes.push_back(&n);
        return n;
    }
    static void link(Node& from, Node& to, float width = 0.0f) { from.NodeLinks.push_back({Ref<Node>(to), width}); }

    std::vector<RoadMapPoint> bake() {
        RoadMapPreprocessor::CureNodes(nodes);
        return object("Bake").addComponent<RoadMapPreprocessor>().PrebuildRoadPoints(&nodes);
    }

    std::vector<Node*> nodes;
};

struct Link {
    int index;
    float width;
};

void expectLinks(const RoadMapPoint& point, const std::vector<Link>& expected, const std::string& what) {
    ASSERT_EQ(point.links.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(point.links[i].index, expected[i].index) << what << " link " << i;
        EXPECT_FLOAT_EQ(point.links[i].SpacerLineWidth, expected[i].width) << what << " link " << i;
    }
}

TEST_F(RoadBake, CleaningDropsBadLinksAddsReversesAndTheBakeNumbersDepthFirst) {
    Node& lone = node("Lone", {50, 0, 50});
    Node& a = node("A", {0, 0, 0});
    Node& b = node("B", {10, 0, 0}, 2);
    Node& c = node("C", {10, 0, 10});
    a.SpeedLimit = 40.0f;
    link(a, b, 2.0f);
    link(a, a, 9.0f);                    // to itself
    a.NodeLinks.push_back({nullptr, 9.0f});  // to nothing
    link(b, c, 1.0f);                    // one-way: C gains the reverse
    link(b, a, 4.0f);                    // A -> B has its own width the other way

    const std::vector<RoadMapPoint> map = bake();

    EXPECT_TRUE(lone.NodeLinks.empty());
    ASSERT_EQ(a.NodeLinks.size(), 1u);
    ASSERT_EQ(c.NodeLinks.size(), 1u);
    EXPECT_EQ(c.NodeLinks[0].Link.get(), &b);
    EXPECT_FLOAT_EQ(c.NodeLinks[0].SpacerLineWidth, 1.0f);

    // The lone node makes no point; A is found first, B from A, C from B.
    ASSERT_EQ(map.size(), 3u);
    EXPECT_TRUE(testkit::nearVec(map[0].Point, {0, 0, 0}, 0.0f));
    EXPECT_TRUE(testkit::nearVec(map[1].Point, {10, 0, 0}, 0.0f));
    EXPECT_TRUE(testkit::nearVec(map[2].Point, {10, 0, 10}, 0.0f));
    // Each slot carries the width the linked node gives back toward it.
    expectLinks(map[0], {{1, 4.0f}}, "A");
    expectLinks(map[1], {{2, 1.0f}, {0, 2.0f}}, "B");
    expectLinks(map[2], {{1, 1.0f}}, "C");
    EXPECT_EQ(map[1].LineCount, 2);
    EXPECT_FLOAT_EQ(map[0].SpeedLimit, 40.0f);
    EXPECT_EQ(map[1].SpeedLimit, RoadMapPoint::NoSpeedLimit);
    EXPECT_EQ(map[2].SpeedLimit, 3.4028235e38f);
    EXPECT_EQ(map[0].NextPointToQwest, -1);
    EXPECT_EQ(map[0].DijkstraDistUser, 0.0f);
}

TEST_F(RoadBake, AnAbsentNetworkBakesToAnEmptyList) {
    EXPECT_TRUE(object("Bake").addComponent<RoadMapPreprocessor>().PrebuildRoadPoints(nullptr).empty());
}

// A straight segment from the origin along +x of a given length.
struct SplitCase {
    float length;
    int pieces;
};

class RoadSplit : public RoadBake, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(RoadSplit, LongSegmentsSplitIntoEqualPiecesSharingTheAverageWidth) {
    const SplitCase c = GetParam();
    Node& a = node("A", {0, 0, 0}, 3);
    Node& b = node("B", {c.length, 0, 0});
    b.SpeedLimit = 20.0f;
    link(a, b, 2.0f);
    link(b, a, 4.0f);

    const std::vector<RoadMapPoint> map = bake();

    ASSERT_EQ(map.size(), static_cast<std::size_t>(c.pieces + 1));
    const float piece = c.length / static_cast<float>(c.pieces);
    if (c.pieces == 1) {
        expectLinks(map[0], {{1, 4.0f}}, "A");
        expectLinks(map[1], {{0, 2.0f}}, "B");
        return;
    }
    // A, B, then the inserted points from A toward B, linked back then on.
    const int inserted = c.pieces - 1;
    expectLinks(map[0], {{2, 3.0f}}, "A");
    expectLinks(map[1], {{1 + inserted, 3.0f}}, "B");
    for (int j = 1; j <= inserted; ++j) {
        const RoadMapPoint& p = map[static_cast<std::size_t>(1 + j)];
        const std::string what = "inserted " + std::to_string(j);
        EXPECT_NEAR(p.Point.x, piece * static_cast<float>(j), 1e-3f) << what;
        const int previous = j == 1 ? 0 : j;
        const int next = j == inserted ? 1 : j + 2;
        expectLinks(p, {{previous, 3.0f}, {next, 3.0f}}, what);
        EXPECT_EQ(p.LineCount, 3) << what;
        EXPECT_EQ(p.SpeedLimit, RoadMapPoint::NoSpeedLimit) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, RoadSplit,
                         ::testing::Values(SplitCase{50.0f, 1}, SplitCase{50.1f, 2}, SplitCase{60.0f, 2},
                                           SplitCase{120.0f, 3}, SplitCase{150.0f, 4}));

TEST_F(RoadBake, ASplitSegmentBetweenTwoLinkedPointsKeepsTheOtherLinksInPlace) {
    // B is a crossing: its link to A is the middle one and must be the one redirected.
    Node& a = node("A", {-120, 0, 0});
    Node& b = node("B", {0, 0, 0});
    Node& c = node("C", {0, 0, 10});
    Node& d = node("D", {0, 0, -10});
    link(b, c);
    link(b, a);
    link(b, d);

    const std::vector<RoadMapPoint> map = bake();

    // A(0), then B(1), C(2), D(3) found from A, then two points from A toward B.
    ASSERT_EQ(map.size(), 6u);
    expectLinks(map[0], {{4, 0.0f}}, "A");
    expectLinks(map[1], {{2, 0.0f}, {5, 0.0f}, {3, 0.0f}}, "B");
    EXPECT_NEAR(map[4].Point.x, -80.0f, 1e-3f);
    EXPECT_NEAR(map[5].Point.x, -40.0f, 1e-3f);
    expectLinks(map[5], {{4, 0.0f}, {1, 0.0f}}, "second inserted");
}

}  // namespace
