/*
 * Checks how a tree of scene objects is turned into the quest list. The tests hang quest nodes
 * below a container and task nodes below the quest nodes, call Rebuild on the maker and compare
 * the resulting quests, their links and the errors. The last test does the same for the shipped
 * tree and compares the written text with the definitions file in the resources folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ShippedQuests.hpp"
#include "engine/core/Error.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "quests/GameEventManager.hpp"
#include "quests/authoring/QuestNodeBuyItem.hpp"
#include "quests/authoring/QwestMaker.hpp"
#include "quests/authoring/QwestNode.hpp"
#include "quests/authoring/TaskNode.hpp"
#include "quests/quest/QuestForBuyItem.hpp"
#include "quests/quest/Qwest.hpp"
#include "quests/quest/QwestDefinitions.hpp"
#include "quests/tasks/BaseTask.hpp"
#include "ui/minimap/MarkForMiniMap.hpp"

using namespace Game::GlobalComponent::Qwest;

namespace {

// Three parents up from quests/tests/QwestAuthoringTest.cpp is the root of the sources. When the
// compiled-in path does not lead to a Quests folder, the working directory is used instead.
std::filesystem::path RepositoryResources() {
    const std::filesystem::path beside =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "resources";
    if (std::filesystem::exists(beside / "Quests")) return beside;
    return std::filesystem::current_path() / "resources";
}

// Gives each test a maker with an empty container; Node and Task add to it by nesting, since the
// parent object decides which quest a node belongs to.
class Authoring : public engine::testkit::EngineTest {
protected:
    // hub > maker > container, built active.
    Authoring() {
        hubObject = &object("Hub");
        // The hub is kept inactive until its field is set and the children exist; clearing the log
        // afterwards leaves a test with its own messages.
        hubObject->setActive(false);
        hubObject->addComponent<Game::GameEventManager>().SerializedQwests = "";
        engine::GameObject& makerObject = hubObject->createChild("Maker");
        maker = &makerObject.addComponent<QwestMaker>();
        container = &makerObject.createChild("Container");
        hubObject->setActive(true);
        log.clear();
    }

    QwestNode& Node(engine::GameObject& parent, const std::string& name, int number = -1) {
        QwestNode& node = parent.createChild(name).addComponent<QwestNode>();
        node.AnaltyicsIdentificator = number;
        return node;
    }
    TaskNode& Task(QwestNode& quest, const std::string& name) {
        return quest.gameObject().createChild(name).addComponent<TaskNode>();
    }

    engine::GameObject* hubObject = nullptr;
    QwestMaker* maker = nullptr;
    engine::GameObject* container = nullptr;
};

// The tree is A with B (which has C) and D, then E. C is listed before D because a branch is
// finished before the next sibling starts, so D has index 3. The inactive node and the child
// without a QwestNode are left out.
TEST_F(Authoring, TheTreeBecomesTheListRootsFollowedByTheirDescendantsDepthFirst) {
    QwestNode& a = Node(*container, "A");
    QwestNode& b = Node(a.gameObject(), "B");
    Node(b.gameObject(), "C");
    Node(a.gameObject(), "D");
    Node(*container, "E");
    Node(*container, "Off").gameObject().setActive(false);
    container->createChild("NotAQuest");
    // The list owns the quests; parent and tree links are weak and lock while it lives.
    const QwestMaker::List list = maker->Rebuild();
    std::vector<std::string> names;
    for (const auto& q : list) names.push_back(q->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(list[1]->ParentQwest.lock(), list[0]);
    EXPECT_EQ(list[2]->ParentQwest.lock(), list[1]);
    ASSERT_EQ(list[0]->QwestTree.size(), 2u);
    EXPECT_EQ(list[0]->QwestTree[0].lock(), list[1]);
    EXPECT_EQ(list[0]->QwestTree[1].lock(), list[3]);
    EXPECT_TRUE(list[4]->ParentQwest.expired());
}

TEST_F(Authoring, ANodesFieldsAreCopiedItsPositionTakenInTheWorldAndItsMarkNumbered) {
    engine::GameObject& marks = object("Marks");
    // m0 has no mark component but still takes index 0, so the mark on m1 gets number 1.
    marks.createChild("m0");
    Game::MarkForMiniMap& mark = marks.createChild("m1").addComponent<Game::MarkForMiniMap>();
    // The offset of the container shows that the world position is taken: 100 + 1 gives x = 101.
    container->transform().setPosition({100.0f, 0.0f, 0.0f});
    QwestNode& node = Node(*container, "Q", 4);
    node.transform().setLocalPosition({1.0f, 2.0f, 3.0f});
    node.QwestTitle = "Title";
    node.TimerValue = 60.0f;
    node.RepeatableQuest = true;
    node.ShowQwestCompletePanel = true;
    node.StartDialog = "start";
    node.EndDialog = "end";
    node.Rewards.MoneyReward = 7;
    node.AdditionalPointRadius = 2.0f;
    node.MMMark = engine::Ref<Game::MarkForMiniMap>(&mark);
    Task(node, "T").TaskText = "ignored by the base node";
    // Copies the pointer out of the temporary list, which keeps the quest alive; at() throws if
    // the list is empty.
    const auto q = maker->Rebuild().at(0);
    EXPECT_EQ(q->QwestTitle, "Title");
    EXPECT_EQ(q->TimerValue, 60.0f);
    EXPECT_TRUE(q->RepeatableQuest);
    EXPECT_TRUE(q->ShowQwestCompletePanel);
    EXPECT_EQ(q->StartDialog, "start");
    EXPECT_EQ(q->EndDialog, "end");
    EXPECT_EQ(q->Rewards.MoneyReward, 7);
    EXPECT_EQ(q->AdditionalStartPointRadius, 2.0f);
    EXPECT_EQ(q->AnaltyicsIdentificator, 4);
    EXPECT_EQ(q->MMMarkId, 1);
    EXPECT_EQ(q->StartPosition, engine::Vec3(101.0f, 2.0f, 3.0f));
    ASSERT_EQ(q->TasksList.size(), 1u);
    EXPECT_EQ(q->TasksList[0]->TaskText, "") << "the base node makes an inert task";

    // An explicit start object replaces the node's own position, and without a mark the number is
    // -1. The second Rebuild reads the changed node again.
    engine::GameObject& elsewhere = object("Start here");
    elsewhere.transform().setPosition({-5.0f, 0.0f, 9.0f});
    node.StartPosition = engine::Ref<engine::Transform>(&elsewhere.transform());
    node.MMMark = engine::Ref<Game::MarkForMiniMap>();
    const auto moved = maker->Rebuild().at(0);
    EXPECT_EQ(moved->StartPosition, engine::Vec3(-5.0f, 0.0f, 9.0f));
    EXPECT_EQ(moved->MMMarkId, -1);
}

TEST_F(Authoring, TaskLinksAreTheAuthoredOnesSoEmptyLinksCompleteTheQuest) {
    QwestNode& node = Node(*container, "Q");
    TaskNode& one = Task(node, "1");
    TaskNode& two = Task(node, "2");
    TaskNode& three = Task(node, "3");
    // Task 1 leads to 3 and 3 back to 1, while 2 is left without links.
    one.NextTask = engine::Ref<TaskNode>(&three);
    three.PrevTask = engine::Ref<TaskNode>(&one);
    (void)two;
    const auto q = maker->Rebuild().at(0);
    ASSERT_EQ(q->TasksList.size(), 3u);
    EXPECT_EQ(q->TasksList[0]->NextTask.lock(), q->TasksList[2]);
    EXPECT_TRUE(q->TasksList[0]->PrevTask.expired());
    EXPECT_TRUE(q->TasksList[1]->NextTask.expired()) << "the order of the children links nothing by itself";
    EXPECT_TRUE(q->TasksList[1]->PrevTask.expired());
    EXPECT_EQ(q->TasksList[2]->PrevTask.lock(), q->TasksList[0]);
    EXPECT_EQ(q->GetCurrentTask(), q->TasksList[0]);
}

TEST_F(Authoring, ALinkToATaskOfAnotherQuestIsAnAuthoringError) {
    QwestNode& first = Node(*container, "First");
    QwestNode& second = Node(*container, "Second");
    TaskNode& mine = Task(first, "Mine");
    TaskNode& theirs = Task(second, "Theirs");
    // Links are resolved among the tasks of one quest, so this target cannot be matched.
    mine.NextTask = engine::Ref<TaskNode>(&theirs);
    try {
        maker->Rebuild();
        FAIL() << "no error";
    } catch (const engine::Error& e) {
        // The ids are known only at run time, so the expected text is put together here. It ends
        // in a space.
        EXPECT_EQ(std::string(e.what()), "TaskNode-Task corresponding failed First->Mine(" +
                                             std::to_string(mine.instanceId()) + ")-Theirs(" +
                                             std::to_string(theirs.instanceId()) + ") ");
    }
}

TEST_F(Authoring, TheMakerMustSitBelowTheHubAndOverAContainer) {
    // This maker has no hub above it; the one below has a hub but no child to use as container.
    // Both log an error and give an empty list instead of throwing.
    QwestMaker& lone = object("Lone maker").addComponent<QwestMaker>();
    EXPECT_TRUE(lone.Rebuild().empty());
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "GameEventManager not found"));
    QwestMaker& empty = hubObject->createChild("Empty maker").addComponent<QwestMaker>();
    EXPECT_TRUE(empty.Rebuild().empty());
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "QwestContainer not found"));
}

struct Numbering {
    std::vector<int> given;  // -1: not numbered
    std::vector<int> expected;
};

TEST_F(Authoring, UnnumberedQuestsTakeTheNumbersAfterTheHighestOne) {
    // In the fourth case the highest number is 2, so the first and third node get 3 and 4 in list
    // order. With no number given at all, counting begins at 0.
    const Numbering cases[] = {
        {{0, 1, 2, 3, 4, -1, -1}, {0, 1, 2, 3, 4, 5, 6}},
        {{0, 5, 7, -1}, {0, 5, 7, 8}},
        {{0, 1, 3, -1}, {0, 1, 3, 4}},  // never a number given twice
        {{-1, 2, -1}, {3, 2, 4}},
        {{-1, -1}, {0, 1}},
    };
    // Nodes of earlier cases stay below the container and do not count, since SetupQuestIDs looks
    // at the nodes it is given.
    for (const Numbering& c : cases) {
        std::vector<QwestNode*> nodes;
        for (int n : c.given) nodes.push_back(&Node(*container, "n", n));
        QwestMaker::SetupQuestIDs(nodes);
        std::vector<int> got;
        for (QwestNode* node : nodes) got.push_back(node->AnaltyicsIdentificator);
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(Authoring, ABuyOfferNodeMakesABuyOfferQuest) {
    QuestNodeBuyItem& node = container->createChild("Offer").addComponent<QuestNodeBuyItem>();
    node.QwestTitle = "Deal";
    node.AnaltyicsIdentificator = 9;
    node.BuyItemReward.isBuyRewardActive = true;
    Task(node, "Go");
    const auto q = maker->Rebuild().at(0);
    auto* offer = dynamic_cast<QuestForBuyItem*>(q.get());
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->Name, "Offer");
    EXPECT_EQ(offer->QwestTitle, "Deal");
    EXPECT_EQ(offer->AnaltyicsIdentificator, 0) << "the offer quest keeps no number";
    EXPECT_TRUE(offer->buyItemReward.isBuyRewardActive);
    ASSERT_EQ(offer->TasksList.size(), 1u);
    EXPECT_EQ(offer->GetCurrentTask(), offer->TasksList[0]);
}

// Keeps the definitions file from drifting away from the tree built in code: both must give the
// same bytes.
TEST(ShippedQuestTree, TheShippedDefinitionsAreWhatTheAuthoringStepMakesOfTheTree) {
    engine::LogCapture log;
    // Declared before the host, which is built on the clock, so that the clock outlives it.
    engine::FixedWallClock clock;
    engine::Engine host(engine::testkit::testOptions(clock, {}));
    engine::Scene& scene = host.world().createScene("Authoring", -1, {});
    host.world().setActiveScene(&scene);
    engine::GameObject& makerObject = questtest::BuildShippedQuestTree(scene);
    const std::string text = QwestDefinitions::Write(makerObject.get<QwestMaker>()->Rebuild());
    // Written before the comparison, so the file can be regenerated even while the test would
    // fail.
    if (const char* out = std::getenv("QUESTS_WRITE_DEFINITIONS")) std::ofstream(out, std::ios::binary) << text;
    std::ifstream shipped(RepositoryResources() / "Quests" / "QwestDefinitions.json", std::ios::binary);
    ASSERT_TRUE(shipped) << "resources/Quests/QwestDefinitions.json is missing";
    std::stringstream content;
    content << shipped.rdbuf();
    EXPECT_EQ(content.str(), text) << "rebuild it with QUESTS_WRITE_DEFINITIONS=<path>";
}

}  // namespace
