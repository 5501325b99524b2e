/*
 * Builds the game's quest tree as scene objects: a hub, the maker below it, a container, and the
 * quest nodes with their tasks. Nesting carries the meaning, since a quest object placed under
 * another quest becomes available after that one is completed. Task objects are children of their
 * quest too, so only the component tells a task from a follow-up quest. The names, titles and
 * dialog keys set here have to agree with the shipped definitions and the language tables.
 */
#include "ShippedQuests.hpp"

#include "engine/scene/Transform.hpp"
#include "foundation/profile/BrelmSerializier.hpp"
#include "quests/GameEventManager.hpp"
#include "quests/authoring/QwestMaker.hpp"
#include "quests/authoring/QwestNode.hpp"
#include "quests/authoring/TaskNode.hpp"
#include "quests/dialogs/Dialog.hpp"

namespace questtest {
namespace {

using Game::GlobalComponent::Qwest::QwestNode;
using Game::GlobalComponent::Qwest::TaskNode;

// A quest holds its dialogs as text, so the dialog is turned into JSON here. Actor and line are
// localization keys and not the words shown to the player.
std::string DialogText(const std::string& name, std::vector<Game::Dialog::DialogReplica> lines) {
    Game::Dialog dialog;
    dialog.DialogName = name;
    dialog.Replics = std::move(lines);
    return Game::GlobalComponent::BrelmSerializier::JSONSerializeAs(dialog);
}

// The object's name serves as the quest's name and its position as the place where the quest
// starts. The returned node belongs to the new object, which in turn belongs to the parent.
QwestNode& Quest(engine::GameObject& parent, const std::string& name, const std::string& title, engine::Vec3 start) {
    engine::GameObject& object = parent.createChild(name);
    object.transform().setPosition(start);
    QwestNode& node = object.addComponent<QwestNode>();
    node.QwestTitle = title;
    return node;
}

// The task nodes of a quest, in order; each can step back, the first to itself.
std::vector<TaskNode*> Tasks(QwestNode& quest, const std::vector<std::string>& names) {
    // All nodes are made before any is linked, because a task points forward to one that comes
    // later in the list. With three tasks the previous links are 0, 0, 1 and the next links 1, 2
    // and none.
    std::vector<TaskNode*> nodes;
    for (const std::string& name : names)
        nodes.push_back(&quest.gameObject().createChild(name).addComponent<TaskNode>());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i]->PrevTask = engine::Ref<TaskNode>(i == 0 ? nodes[0] : nodes[i - 1]);
        if (i + 1 < nodes.size()) nodes[i]->NextTask = engine::Ref<TaskNode>(nodes[i + 1]);
    }
    return nodes;
}

}  // namespace

engine::GameObject& BuildShippedQuestTree(engine::Scene& scene) {
    engine::GameObject& hubObject = scene.createObject("Quests");
    // The hub stays inactive while the tree is put together and is switched on as the last step,
    // when all nodes and links are in place.
    hubObject.setActive(false);
    hubObject.addComponent<Game::GameEventManager>().SerializedQwests = "";
    engine::GameObject& makerObject = hubObject.createChild("QwestMaker");
    makerObject.addComponent<Game::GlobalComponent::Qwest::QwestMaker>();
    engine::GameObject& container = makerObject.createChild("QwestContainer");

    QwestNode& first = Quest(container, "FirstSteps", "First steps", {12.0f, 0.0f, 8.0f});
    first.Rewards.MoneyReward = 500;
    first.Rewards.ExperienceReward = 100;
    first.ShowQwestCompletePanel = true;
    first.AdditionalPointRadius = 1.0f;
    first.StartDialog = DialogText(
        "FirstStepsStart", {{"ACTOR_DISPATCHER", "FIRST_STEPS_START_1"}, {"ACTOR_HERO", "FIRST_STEPS_START_2"}});
    first.EndDialog = DialogText("FirstStepsEnd", {{"ACTOR_DISPATCHER", "FIRST_STEPS_END_1"}});
    Tasks(first, {"LookAround", "MeetTheDispatcher"});

    // Hangs under FirstSteps and not under the container, which makes it the follow-up of that
    // quest.
    QwestNode& rooftop = Quest(first.gameObject(), "RooftopRun", "Rooftop run", {40.0f, 0.0f, 8.0f});
    // Two minutes, shown as 02:00 when the countdown starts.
    rooftop.TimerValue = 120.0f;
    rooftop.Rewards.MoneyReward = 1000;
    rooftop.Rewards.ExperienceReward = 250;
    rooftop.StartDialog = DialogText("RooftopRunStart", {{"ACTOR_DISPATCHER", "ROOFTOP_RUN_START_1"}});
    Tasks(rooftop, {"ClimbTheTower", "CrossTheRoofs", "LandInThePark"});

    QwestNode& patrol = Quest(rooftop.gameObject(), "CityPatrol", "City patrol", {-20.0f, 0.0f, 30.0f});
    // A repeatable quest is not stored as completed and releases no children, so it has to be the
    // end of its chain.
    patrol.RepeatableQuest = true;
    patrol.Rewards.MoneyReward = 20;
    // Makes the 20 above a payment in gems instead of money.
    patrol.Rewards.RewardInGems = true;
    patrol.Rewards.RelationRewards.push_back({Game::Faction::Police, 2.0f});
    Tasks(patrol, {"WalkTheBeat", "ReportBack"});

    // Placed directly in the container, so it is a second root, available from the start alongside
    // FirstSteps.
    QwestNode& cleanup = Quest(container, "StreetCleanup", "Street cleanup", {-35.0f, 0.0f, -12.0f});
    cleanup.Rewards.MoneyReward = 300;
    cleanup.Rewards.RelationRewards.push_back({Game::Faction::Gang, -1.0f});
    cleanup.EndDialog = DialogText("StreetCleanupEnd", {{"ACTOR_HERO", "STREET_CLEANUP_END_1"}});
    Tasks(cleanup, {"ClearTheStreet"});

    hubObject.setActive(true);
    // Callers get the maker's object; the hub is its parent.
    return makerObject;
}

}  // namespace questtest
