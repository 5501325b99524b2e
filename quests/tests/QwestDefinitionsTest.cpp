/*
 * Checks the text form of the quest list in both directions and what happens to damaged input.
 * Sample builds two quests by hand that cover links, a follow-up and derived kinds; one test
 * writes them, another reads the expected text and writes it again. The later tests put text into
 * the resources folder or the preferences, wake the hub and look at which quests it kept, what it
 * logged and which stored entries stayed as they were.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "QuestWorld.hpp"
#include "engine/io/Preferences.hpp"
#include "quests/quest/QuestForBuyItem.hpp"

using namespace questtest;
using Game::GlobalComponent::Qwest::QuestForBuyItem;
using Game::GlobalComponent::Qwest::QwestDefinitions;

namespace {

// The offer is returned next to its parent because the tree link is weak and would not keep it
// alive. It therefore occurs twice in the text, once inside the parent and once as a reference.
std::vector<QwestPtr> Sample() {
    auto go = std::make_shared<BaseTask>();
    go->TaskText = "go";
    auto probe = std::make_shared<ProbeTask>();
    probe->Label = "x";
    probe->AdditionalTimer = 1.5f;
    // Both directions are weak links; the task list given to the quest owns the tasks, so the loop
    // does not keep them alive.
    go->NextTask = probe;
    go->PrevTask = go;  // a first task that can step back returns to itself
    probe->PrevTask = go;
    auto intro = std::make_shared<Qwest>(std::vector<std::shared_ptr<BaseTask>>{go, probe});
    intro->Name = "Intro";
    intro->QwestTitle = "Intro";
    intro->Rewards.MoneyReward = 500;
    intro->Rewards.ExperienceReward = 100;
    intro->Rewards.RelationRewards.push_back({Game::Faction::Police, 2.5f});
    intro->StartPosition = {1.0f, 0.0f, -2.5f};
    intro->TimerValue = 90.0f;
    auto offer =
        std::make_shared<QuestForBuyItem>(std::vector<std::shared_ptr<BaseTask>>{std::make_shared<BaseTask>()});
    offer->Name = "Offer";
    offer->buyItemReward.isBuyRewardActive = true;
    offer->buyItemReward.rewardIsACarNotAWeapon = true;
    offer->AnaltyicsIdentificator = 3;
    Follow(intro, offer);
    return {intro, offer};
}

// Quests and tasks named by several fields carry "$id" where they first occur
// and are "$ref"s after; the derived quest and task name their type last.
constexpr const char* kSampleText =
    R"([{"$id":"1","Name":"Intro","QwestTitle":"Intro","Rewards":{"ExperienceReward":100,"MoneyReward":500,"RewardI)"
    R"(nGems":false,"ItemRewardID":0,"RelationRewards":[{"Faction":"Police","ChangeRelationValue":2.5}]},"ShowQwest)"
    R"(CompletePanel":false,"TimerValue":90.0,"RepeatableQuest":false,"MMMarkId":-1,"MarkForMiniMap":null,"TasksLis)"
    R"(t":[{"$id":"2","TaskText":"go","NextTask":{"$id":"3","TaskText":"","NextTask":null,"PrevTask":{"$ref":"2"},")"
    R"(AdditionalTimer":1.5,"DialogData":"","EndDialogData":"","Label":"x","$type":"Game.GlobalComponent.Qwest.Prob)"
    R"(eTask"},"PrevTask":{"$ref":"2"},"AdditionalTimer":0.0,"DialogData":"","EndDialogData":""},{"$ref":"3"}],"Par)"
    R"(entQwest":null,"QwestTree":[{"$id":"4","Name":"Offer","QwestTitle":"","Rewards":{"ExperienceReward":0,"Money)"
    R"(Reward":0,"RewardInGems":false,"ItemRewardID":0,"RelationRewards":[]},"ShowQwestCompletePanel":false,"TimerV)"
    R"(alue":0.0,"RepeatableQuest":false,"MMMarkId":-1,"MarkForMiniMap":null,"TasksList":[{"TaskText":"","NextTask")"
    R"(:null,"PrevTask":null,"AdditionalTimer":0.0,"DialogData":"","EndDialogData":""}],"ParentQwest":{"$ref":"1"},)"
    R"("QwestTree":[],"StartPosition":{"x":0.0,"y":0.0,"z":0.0},"AdditionalStartPointRadius":0.0,"StartDialog":"",")"
    R"(EndDialog":"","AnaltyicsIdentificator":3,"buyItemReward":{"isBuyRewardActive":true,"rewardIsACarNotAWeapon":)"
    R"(true,"price":0},"$type":"Game.GlobalComponent.Qwest.QuestForBuyItem"}],"StartPosition":{"x":1.0,"y":0.0,"z":)"
    R"(-2.5},"AdditionalStartPointRadius":0.0,"StartDialog":"","EndDialog":"","AnaltyicsIdentificator":0},{"$ref":")"
    R"(4"}])";

// Numbers are given in the order of writing: Intro is 1, go is 2, the probe is 3 because go's
// NextTask reaches it first, and the offer is 4 inside Intro's QwestTree. The second entries of
// the task list and of the quest list are then plain references. The offer's task has no "$id"
// because nothing else refers to it.
TEST(QwestDefinitionsText, IsTheAnnotatedJsonOfTheQuestList) {
    EXPECT_EQ(QwestDefinitions::Write(Sample()), kSampleText);
}

class QwestDefinitionsRead : public QuestWorld {};

TEST_F(QwestDefinitionsRead, ReadingRebuildsTheKindsTheLinksAndTheTree) {
    const QwestDefinitions::List quests = QwestDefinitions::Read(kSampleText, "Sample");
    ASSERT_EQ(quests.size(), 2u);
    const Qwest& intro = *quests[0];
    ASSERT_EQ(intro.TasksList.size(), 2u);
    const auto& go = intro.TasksList[0];
    // The "$type" at the end of the task's text brings back the derived class with its own field.
    auto* probe = dynamic_cast<ProbeTask*>(intro.TasksList[1].get());
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Label, "x");
    EXPECT_EQ(go->NextTask.lock(), intro.TasksList[1]);
    EXPECT_EQ(go->PrevTask.lock(), go);
    EXPECT_EQ(probe->PrevTask.lock(), go);
    EXPECT_EQ(intro.GetCurrentTask(), go) << "the first task is current";
    auto* offer = dynamic_cast<QuestForBuyItem*>(quests[1].get());
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->buyItemReward.isBuyRewardActive);
    EXPECT_EQ(offer->ParentQwest.lock(), quests[0]);
    ASSERT_EQ(intro.QwestTree.size(), 1u);
    EXPECT_EQ(intro.QwestTree[0].lock(), quests[1]);
    EXPECT_EQ(intro.Rewards.RelationRewards[0].Faction, Game::Faction::Police);
    EXPECT_EQ(intro.StartPosition, engine::Vec3(1.0f, 0.0f, -2.5f));
    // Writing what was read must give the same text again, which also covers fields that are not
    // compared one by one.
    EXPECT_EQ(QwestDefinitions::Write(quests), kSampleText);
    EXPECT_TRUE(log.texts(engine::LogLevel::Warning).empty());
}

TEST_F(QwestDefinitionsRead, MembersLeftOutKeepTheDefaults) {
    const QwestDefinitions::List quests = QwestDefinitions::Read(R"([{"Name":"Bare","TasksList":[{}]}])", "Bare");
    ASSERT_EQ(quests.size(), 1u);
    EXPECT_EQ(quests[0]->MMMarkId, -1);
    EXPECT_TRUE(quests[0]->QwestTree.empty());
    EXPECT_FALSE(quests[0]->IsTimeQwest());
    ASSERT_EQ(quests[0]->TasksList.size(), 1u);
}

// A null text stands for the nesting case, whose input is built in the loop.
struct Damaged {
    const char* label;
    const char* text;
    std::vector<std::string> kept;  // the quests that are still read
    const char* logged;             // a piece of the line that names the file and the place
};

// Whatever the definitions hold, the hub wakes, keeps what it can and logs
// the rest with the resource name; the player's stored progress is untouched.
TEST_F(QwestDefinitionsRead, DamagedDefinitionsAreLoggedWithTheirPlaceAndTheRestPlays) {
    // Damage to the text as a whole leaves no quest. Damage inside one quest, such as a bad task,
    // drops that quest and keeps the others: B survives the broken A. A member of the wrong kind
    // costs the member alone, so A stays and TimerValue keeps its default.
    const Damaged cases[] = {
        {"not JSON", "[{\"Name\":\"A\"", {}, "Quests/QwestDefinitions: not readable"},
        {"empty", "", {}, "No input"},
        {"an object, not a list", R"({"Name":"A"})", {}, "not readable"},
        {"a quest that is no object", R"([7,{"Name":"B"}])", {"B"}, "quest 0 is not readable"},
        {"a task of an unknown kind",
         R"([{"Name":"A","TasksList":[{"$type":"Game.GlobalComponent.Qwest.Teleport"}]},{"Name":"B"}])",
         {"B"},
         "quest 0 (A), task 0 is not readable"},
        {"a $ref to nothing",
         R"([{"Name":"A","TasksList":[{"$ref":"7"}]},{"Name":"B"}])",
         {"B"},
         "names no object written before it"},
        {"a name the store cannot hold", R"([{"Name":"A\"B"},{"Name":"C"}])", {"C"}, "cannot be stored"},
        {"no name", R"([{"QwestTitle":"t"},{"Name":"C"}])", {"C"}, "cannot be stored"},
        {"a member of the wrong kind", R"([{"Name":"A","TimerValue":"soon"}])", {"A"}, "TimerValue keeps its value"},
        {"deep nesting", nullptr, {}, "not readable"},
    };
    for (const Damaged& c : cases) {
        SCOPED_TRACE(c.label);
        // A new host for each case gives an inactive hub again. The preferences file is shared
        // between the cases, so the stored entries are set anew before the hub wakes.
        StartEngine();
        engine->prefs().setString(
            "v1_3_QwestStatus",
            R"({"Old":true,"$type":"System.Collections.Generic.Dictionary`2[[System.String, mscorlib],[System.Boolean, mscorlib]]"})");
        engine->prefs().setString("v1_3_MoneyPlayerInfo", R"({"$content":1234,"$type":"System.Int32"})");
        // One hundred thousand open brackets: a reader that called itself for each level without a
        // limit could run out of stack.
        ShipText(c.text ? std::string(c.text) : std::string(100000, '['));
        log.clear();
        WakeHub();
        EXPECT_EQ(Names(hub->allQwests), c.kept);
        EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, c.logged) ||
                    log.hasContaining(engine::LogLevel::Error, c.logged))
            << "expected a line with: " << c.logged;
        EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, "Quests/QwestDefinitions") ||
                    log.hasContaining(engine::LogLevel::Error, "Quests/QwestDefinitions"));
        // This check tolerates a completion entry that is written again, as long as Old is still
        // in it; the money entry must be the same text.
        EXPECT_NE(Stored("QwestStatus").find(R"("Old":true)"), std::string::npos);
        EXPECT_EQ(Stored("MoneyPlayerInfo"), R"({"$content":1234,"$type":"System.Int32"})");
    }
}

TEST_F(QwestDefinitionsRead, MissingDefinitionsAreLoggedAndTheHubStillWorks) {
    // The resource name is a field of the hub and must be set before it wakes.
    hub->SerializedQwests = "Quests/Nowhere";
    WakeHub();
    EXPECT_TRUE(hub->allQwests.empty());
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Error, "'Quests/Nowhere' are missing"));
    hub->Event->GetLevelEvent(2);  // the bus still works
}

// One stored completion entry and its effect. A quest recorded as completed is not offered again,
// so aPlaced and bPlaced show which completions were read.
struct StoredStatus {
    const char* label;
    const char* text;
    bool aPlaced;  // quest "A" is not recorded as completed
    bool bPlaced;
    bool logged;  // a warning names the stored entry
};

// A completion dictionary from an older or damaged profile: what reads is
// kept, an unreadable entry gives the empty dictionary, and nothing else changes.
TEST_F(QwestDefinitionsRead, StoredCompletionsFromOlderOrDamagedProfilesReadAsFarAsTheyCan) {
    // In the first two cases A reads as completed and B does not: its entry is absent or, as
    // "yes", is no bool and is skipped with a warning. In the last two the entry fails as a whole,
    // so no completion is known and both quests are placed.
    const StoredStatus cases[] = {
        {"another runtime's assembly details",
         R"({"A":true,"$type":"System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=2.0.0.0],[System.Boolean, mscorlib, Version=2.0.0.0]]"})",
         false, true, false},
        {"an entry that is no bool",
         R"({"A":true,"B":"yes","$type":"System.Collections.Generic.Dictionary`2[[System.String],[System.Boolean]]"})",
         false, true, true},
        {"cut short", R"({"A":true,"B":tr)", true, true, true},
        {"another kind of value", R"({"$content":5,"$type":"System.Int32"})", true, true, true},
    };
    for (const StoredStatus& c : cases) {
        SCOPED_TRACE(c.label);
        StartEngine();
        ShipQuests({MakeQuest("A"), MakeQuest("B")});
        engine->prefs().setString("v1_3_QwestStatus", c.text);
        // A neighbouring entry, to show that a bad one beside it does not change it.
        engine->prefs().setString("v1_3_QwestArrow", R"({"$content":false,"$type":"System.Boolean"})");
        log.clear();
        WakeHub();
        // Compared for equality, so the readable case must also stay without a warning.
        EXPECT_EQ(log.hasContaining(engine::LogLevel::Warning, "v1_3_QwestStatus"), c.logged);
        const auto placed = [&](const char* name) {
            for (const QwestPtr& q : hub->availableQwests)
                if (q->Name == name) return true;
            return false;
        };
        EXPECT_EQ(placed("A"), c.aPlaced);
        EXPECT_EQ(placed("B"), c.bPlaced);
        EXPECT_EQ(Stored("QwestArrow"), R"({"$content":false,"$type":"System.Boolean"})");
    }
}

}  // namespace
