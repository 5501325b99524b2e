/*
 * Checks that pulling a trigger on a body's controller runs the actions listed for that moment, in
 * order. Recording actions write their labels into one list, reached through a global pointer that
 * the fixture sets for its own lifetime. A body stays inactive while its actions and triggers are
 * added; activating it wakes the controller, which gives the actions their context, and only then
 * are triggers pulled. The tests also cover a moment listed twice, an action destroyed in between
 * and a copied body.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/testing/EngineFixture.hpp"
#include "player/actions/BasePlayerAction.hpp"
#include "player/actions/IPlayerContext.hpp"
#include "player/actions/PlayerActionController.hpp"

using namespace engine;
using Game::PlayerActionController;
using Game::PlayerActionTriggerTypes;

namespace {

// Notes every act, in order, across all the actions of a test.
std::vector<std::string>* g_acts = nullptr;

class NamedAction : public Game::BasePlayerAction {
public:
    std::string label;
    Game::IPlayerContext* seenContext = nullptr;
    std::vector<engine::Object*> seenObjects;
    void Init(Game::IPlayerContext* c) override {
        // The base must run too, since it sets the `context` member that a test reads beside
        // seenContext.
        BasePlayerAction::Init(c);
        seenContext = c;
    }
    void Act(std::span<engine::Object* const> theObjects) override {
        // The span is only a view of the caller's objects, so they are copied to be compared after
        // the call.
        seenObjects.assign(theObjects.begin(), theObjects.end());
        if (g_acts) g_acts->push_back(label);
    }
};

// A body's context component.
class BodyContext : public engine::Behaviour, public Game::IPlayerContext {
public:
    Game::StuffHelper* GetStuffHelper() override { return nullptr; }
};

class PlayerActions : public testkit::EngineTest {
protected:
    PlayerActions() { g_acts = &acts; }
    // Resets the pointer before `acts` is destroyed, so that no later Act() writes into a dead
    // list.
    ~PlayerActions() override { g_acts = nullptr; }

    NamedAction& action(GameObject& body, std::string label) {
        NamedAction& a = body.addComponent<NamedAction>();
        a.label = std::move(label);
        return a;
    }
    // Builds one trigger entry. The order of `actions` is the order in which the tests expect them
    // to run.
    static Game::PlayerActionTrigger trigger(PlayerActionTriggerTypes type, std::vector<NamedAction*> actions) {
        Game::PlayerActionTrigger t;
        t.triggerType = type;
        for (NamedAction* a : actions) t.actions.emplace_back(a);
        return t;
    }
    // A body built inactive, so that its controller wakes with its triggers in place.
    GameObject& body() {
        GameObject& b = object("Body");
        b.setActive(false);
        return b;
    }

    std::vector<std::string> acts;
};

TEST_F(PlayerActions, APulledTriggerRunsItsActionsInOrderWithTheObjects) {
    GameObject& b = body();
    BodyContext& context = b.addComponent<BodyContext>();
    NamedAction& hide = action(b, "hide");
    NamedAction& sound = action(b, "sound");
    NamedAction& show = action(b, "show");
    PlayerActionController& controller = b.addComponent<PlayerActionController>();
    controller.triggers = {trigger(PlayerActionTriggerTypes::OnVehicleEnterStart, {&hide, &sound}),
                           trigger(PlayerActionTriggerTypes::OnVehicleExitEnd, {&show})};
    // Waking happens here, after the triggers are set. Set later, they would miss the setup that
    // passes the context to their actions.
    b.setActive(true);
    EXPECT_EQ(hide.seenContext, &context) << "initialised with the body's context when the controller woke";
    EXPECT_EQ(show.context, &context);

    GameObject& vehicle = object("Vehicle");
    std::array<engine::Object*, 1> objects{&vehicle};
    controller.PullActionTrigger(PlayerActionTriggerTypes::OnVehicleEnterStart, objects);
    EXPECT_EQ(acts, (std::vector<std::string>{"hide", "sound"}));
    EXPECT_EQ(hide.seenObjects, (std::vector<engine::Object*>{&vehicle}));

    acts.clear();
    controller.PullActionTrigger(PlayerActionTriggerTypes::OnVehicleEnterEnd, objects);
    EXPECT_TRUE(acts.empty()) << "an unmapped moment does nothing";
    // An empty list of objects is valid: the action still runs and sees none.
    controller.PullActionTrigger(PlayerActionTriggerTypes::OnVehicleExitEnd, {});
    EXPECT_EQ(acts, (std::vector<std::string>{"show"}));
    EXPECT_TRUE(show.seenObjects.empty());
}

TEST_F(PlayerActions, ALaterTriggerOfTheSameMomentAddsItsActionsToTheFirstWithAWarning) {
    GameObject& b = body();
    NamedAction& a = action(b, "a");
    NamedAction& c = action(b, "c");
    NamedAction& d = action(b, "d");
    PlayerActionController& controller = b.addComponent<PlayerActionController>();
    controller.triggers = {trigger(PlayerActionTriggerTypes::OnVehicleEnterStart, {&a}),
                           trigger(PlayerActionTriggerTypes::OnVehicleExitStart, {&c}),
                           trigger(PlayerActionTriggerTypes::OnVehicleEnterStart, {&d})};
    b.setActive(true);
    // The message names the moment by its number. The third entry repeats the first one's moment,
    // so its action "d" joins behind "a", while "c" stays under its own moment.
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "trigger type 1 is listed more than once"));
    EXPECT_EQ(d.seenContext, nullptr) << "a body without a context component gives none";
    controller.PullActionTrigger(PlayerActionTriggerTypes::OnVehicleEnterStart, {});
    EXPECT_EQ(acts, (std::vector<std::string>{"a", "d"}));

    // Setting up again rebuilds the same list, not a longer one.
    acts.clear();
    // A second Init() must start from an empty list. If it added to the old one, the pull below
    // would give a, d, a, d.
    controller.Init(nullptr);
    controller.PullActionTrigger(PlayerActionTriggerTypes::OnVehicleEnterStart, {});
    EXPECT_EQ(acts, (std::vector<std::string>{"a", "d"}));
}

TEST_F(PlayerActions, AnActionThatIsGoneIsSkipped) {
    GameObject& b = body();
    NamedAction& first = action(b, "first");
    GameObject& elsewhere = object("Elsewhere");
    NamedAction& gone = action(elsewhere, "gone");
    NamedAction& last = action(b, "last");
    PlayerActionController& controller = b.addComponent<PlayerActionController>();
    controller.triggers = {trigger(PlayerActionTriggerTypes::Default, {&first, &gone, &last})};
    b.setActive(true);
    // The trigger still lists the action when its object is destroyed. The frame after it lets the
    // destruction take effect before the pull.
    world().destroy(elsewhere);
    frame();
    controller.PullActionTrigger(PlayerActionTriggerTypes::Default, {});
    EXPECT_EQ(acts, (std::vector<std::string>{"first", "last"}));
}

TEST_F(PlayerActions, ACopiedBodyRunsItsOwnActions) {
    GameObject& b = body();
    NamedAction& own = action(b, "original");
    PlayerActionController& controller = b.addComponent<PlayerActionController>();
    controller.triggers = {trigger(PlayerActionTriggerTypes::OnVehicleEnterEnd, {&own})};
    b.setActive(true);
    // The copy's trigger must point at the copy's own action. Only that one is relabelled, so
    // "original" in the list would mean that the copy still ran the first body's action.
    GameObject& copy = world().instantiate(b);
    NamedAction* copied = copy.get<NamedAction>();
    ASSERT_NE(copied, nullptr);
    copied->label = "copy";
    copy.get<PlayerActionController>()->PullActionTrigger(PlayerActionTriggerTypes::OnVehicleEnterEnd, {});
    EXPECT_EQ(acts, (std::vector<std::string>{"copy"}));
}

}  // namespace
