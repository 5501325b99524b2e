/*
 * Exercises the tools for laying out roads by hand: linking two picked nodes, undoing placed
 * nodes, finding the tool in the scene and converting older link lists. Picks, flags and placement
 * lists are filled in directly, as clicks would leave them, and then a single command is called.
 * The commands change the same fields they read, so the steps within a test depend on each other.
 */
#include <gtest/gtest.h>

#include <string>

#include "city/roads/Node.hpp"
#include "city/roads/NodeHelper.hpp"
#include "city/roads/authoring/NodeLinkConversion.hpp"
#include "city/roads/authoring/TrafficNodeClick.hpp"
#include "city/roads/authoring/TrafficPointClick.hpp"
#include "engine/testing/EngineFixture.hpp"

using namespace engine;
using Game::Node;
using Game::TrafficNodeClick;
using Game::TrafficPointClick;

namespace {

class RoadAuthoring : public testkit::EngineTest {
protected:
    // Without a parent the node becomes an object of its own in the scene.
    Node& node(const std::string& name, GameObject* parent = nullptr) {
        GameObject& o = parent ? parent->createChild(name) : object(name);
        return o.addComponent<Node>();
    }
};

TEST_F(RoadAuthoring, LinkingNeedsBothNodesAndClearsThePicksAfterwards) {
    TrafficNodeClick& click = object("Click").addComponent<TrafficNodeClick>();
    Node& a = node("A");
    Node& b = node("B");
    click.sourceNode = Ref<Node>(a);
    click.sourceNodeIsSet = true;
    click.newLink.SpacerLineWidth = 1.5f;

    // With only the source picked the call changes nothing and keeps that pick, so the author can
    // go on to choose the second node.
    EXPECT_FALSE(click.CreateLink());
    EXPECT_TRUE(a.NodeLinks.empty());
    EXPECT_TRUE(click.sourceNodeIsSet);

    click.linkedNode = Ref<Node>(b);
    click.linkedNodeIsSet = true;
    EXPECT_TRUE(click.CreateLink());
    ASSERT_EQ(a.NodeLinks.size(), 1u);
    EXPECT_EQ(a.NodeLinks[0].Link.get(), &b);
    EXPECT_FLOAT_EQ(a.NodeLinks[0].SpacerLineWidth, 1.5f);
    EXPECT_TRUE(log.has(LogLevel::Info, "New link added in: A to: B"));
    // Success clears both picks, their flags and the link template. The stored link keeps its
    // width of 1.5 because it holds a copy.
    EXPECT_FALSE(click.sourceNodeIsSet || click.linkedNodeIsSet || click.sourceNode || click.linkedNode);
    EXPECT_FLOAT_EQ(click.newLink.SpacerLineWidth, 0.0f);
    // The result points into the node's own list, so it is good only until that list changes.
    EXPECT_EQ(Game::NodeHelper::FindLink(a.NodeLinks, &b), &a.NodeLinks[0]);
    EXPECT_EQ(Game::NodeHelper::FindLink(a.NodeLinks, &a), nullptr);

    // The source has to be picked again because creating the link cleared it. DeleteLink keeps the
    // pick, which is why the second call can still name A.
    click.sourceNode = Ref<Node>(a);
    click.sourceNodeIsSet = true;
    click.DeleteLink();
    EXPECT_TRUE(a.NodeLinks.empty());
    EXPECT_TRUE(log.has(LogLevel::Info, "Last link in: Awas been deleted."));
    click.DeleteLink();
    EXPECT_TRUE(log.has(LogLevel::Info, "A don't have links."));
}

TEST_F(RoadAuthoring, UndoRemovesTheLastPlacedNodeAndTracksTheLastOfItsNetwork) {
    TrafficPointClick& click = object("Click").addComponent<TrafficPointClick>();
    click.CtrlZ();  // nothing placed: nothing happens

    GameObject& cars = object("VehicleNodes");
    GameObject& walks = object("PedestrianNodes");
    Node& car1 = node("Car1", &cars);
    Node& walk1 = node("Walk1", &walks);
    Node& car2 = node("Car2", &cars);
    // One list holds the nodes of both networks in the order they were placed, and undo takes from
    // its end.
    for (Node* n : {&car1, &walk1, &car2}) click.tmpArray.push_back(Ref<GameObject>(n->gameObject()));
    click.CarsNode = Ref<GameObject>(car2.gameObject());
    click.PedestrainNode = Ref<GameObject>(walk1.gameObject());

    click.CtrlZ();  // Car2 goes; Walk1 is now the last, a sidewalk node
    EXPECT_EQ(cars.childCount(), 1u);
    EXPECT_EQ(click.tmpArray.size(), 2u);
    EXPECT_EQ(click.PedestrainNode.get(), &walk1.gameObject());
    EXPECT_FALSE(click.CarsNode);  // it was Car2, now destroyed

    // Gives Car1 a link that ClearLastLinks can remove once Car1 is the only placed node left.
    car1.NodeLinks.push_back({Ref<Node>(walk1), 0.0f});
    click.CtrlZ();  // Walk1 goes; Car1 becomes the last car node, the sidewalk field is left alone
    EXPECT_EQ(click.CarsNode.get(), &car1.gameObject());
    EXPECT_EQ(walks.childCount(), 0u);
    click.ClearLastLinks();
    EXPECT_TRUE(car1.NodeLinks.empty());
}

TEST_F(RoadAuthoring, TheInstanceIsFoundInTheSceneOrReportedMissing) {
    // A missing tool gives null and an error in the log instead of raising, so callers have to
    // check the result.
    EXPECT_EQ(TrafficPointClick::Instance(), nullptr);
    EXPECT_TRUE(log.has(LogLevel::Error, "TrafficManagerBCKP/TrafficPointClick отсутствует на сцене"));
    TrafficPointClick& click = object("Click").addComponent<TrafficPointClick>();
    EXPECT_EQ(TrafficPointClick::Instance(), &click);
}

TEST_F(RoadAuthoring, OlderLinkListsConvertToLinksOfNoSpacer) {
    GameObject& root = object("Traffic");
    Node& a = node("A", &root);
    Node& b = node("B", &root);
    Node& c = node("C", &root);
    // C is inactive and still has to be converted, so the search below the root must include
    // inactive objects.
    c.gameObject().setActive(false);
    a.Links = {Ref<Node>(b), Ref<Node>(c)};
    c.Links = {Ref<Node>(a)};
    a.NodeLinks.push_back({Ref<Node>(b), 2.0f});

    Game::ProblemFixer(root);

    // Converted links are appended without looking for duplicates: 1 existing + 2 older = 3, with
    // B listed twice.
    ASSERT_EQ(a.NodeLinks.size(), 3u);
    EXPECT_EQ(a.NodeLinks[1].Link.get(), &b);
    EXPECT_EQ(a.NodeLinks[2].Link.get(), &c);
    EXPECT_FLOAT_EQ(a.NodeLinks[2].SpacerLineWidth, 0.0f);
    ASSERT_EQ(c.NodeLinks.size(), 1u);
    EXPECT_TRUE(b.NodeLinks.empty());
}

}  // namespace
