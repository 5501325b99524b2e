/*
 * Rides the metro between two stations and checks the manager's state, the open panel and the
 * player's standing with the police. The fixture makes the manager, a hidden metro panel and two
 * stations, each with a way-down cutscene whose end the test decides. A ride sets the current
 * station, goes down, finishes the cutscene, picks a terminus and travels. None of the stations
 * has a way-up cutscene, so coming up is immediate.
 */
#include <gtest/gtest.h>

#include "city/FactionsManager.hpp"
#include "city/RelationManager.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/ui/PanelAnimator.hpp"
#include "ui/MenuPanelManager.hpp"
#include "world/cutscenes/Cutscene.hpp"
#include "world/cutscenes/CutsceneManager.hpp"
#include "world/metro/Metro.hpp"
#include "world/metro/MetroManager.hpp"
#include "world/metro/MetroPanel.hpp"

using namespace engine;
using Game::Metro;
using Game::MetroManager;

namespace {

// A cutscene part that ends when the test says.
class ScriptedPart : public Game::Cutscene {
public:
    void Finish() { EndScene(true); }
};

class MetroRide : public testkit::EngineTest {
protected:
    MetroRide() {
        manager = &object("Metro").addComponent<MetroManager>();
        GameObject& ui = object("UI");
        panels = &ui.addComponent<Game::MenuPanelManager>();
        GameObject& panelObject = object("MetroPanel");
        panelObject.setActive(false);
        metroPanel = &panelObject.addComponent<PanelAnimator>();
        Game::MetroPanel& panel = panelObject.addComponent<Game::MetroPanel>();
        panel.MetroPaneleAnimator = Ref<PanelAnimator>(metroPanel);
        panel.MenuManager = Ref<Game::MenuPanelManager>(panels);
        // Switched on once with its references set and then off again, so the panel has been
        // through an enabling but is hidden when a test starts.
        panelObject.setActive(true);
        panelObject.setActive(false);
        a = &station("North", {0, 0, 0});
        b = &station("South", {100, 0, 0});
        // Lets the new components run for a frame; after it the manager's list holds both
        // stations.
        frame();
    }

    // Builds a station with a way-down cutscene of one frame and one part. Parts are stored in the
    // order of the calls, so downParts[0] belongs to North and downParts[1] to South.
    Metro& station(const char* name, Vec3 at) {
        GameObject& o = object(name);
        o.transform().setPosition(at);
        Metro& metro = o.addComponent<Metro>();
        Game::CutsceneManager& down = object("Down").addComponent<Game::CutsceneManager>();
        ScriptedPart& part = object("Walk").addComponent<ScriptedPart>();
        down.Scenes.push_back({"Down", {Ref<Game::Cutscene>(&part)}});
        metro.MainEnterCutsceneManager = Ref<Game::CutsceneManager>(&down);
        downParts.push_back(&part);
        return metro;
    }

    MetroManager* manager = nullptr;
    Game::MenuPanelManager* panels = nullptr;
    PanelAnimator* metroPanel = nullptr;
    Metro* a = nullptr;
    Metro* b = nullptr;
    std::vector<ScriptedPart*> downParts;
};

TEST_F(MetroRide, ARideGoesDownAtOneStationAndComesUpAtTheChosenTerminus) {
    EXPECT_EQ(manager->Metros.size(), 2u);
    // Without a current station the call has to leave the state alone, not fail on the empty
    // reference.
    manager->GetInMetro();
    EXPECT_FALSE(manager->InMetro) << "no current station";

    manager->CurrentMetro = Ref<Metro>(a);
    manager->GetInMetro();
    EXPECT_TRUE(manager->InMetro);
    EXPECT_NE(panels->GetCurrentPanel(), metroPanel) << "the panel waits for the end of the down cutscene";
    // Going down has two steps: InMetro is set at once, but the panel opens only from the normal
    // end of the cutscene.
    downParts[0]->Finish();
    EXPECT_EQ(panels->GetCurrentPanel(), metroPanel);

    manager->TakeTheSubway();
    EXPECT_TRUE(manager->InMetro) << "no terminus chosen yet";
    // On travelling, the terminus becomes the current station and its own slot is emptied, so the
    // next ride needs a new choice.
    manager->SetTerminus(b);
    manager->TakeTheSubway();
    EXPECT_EQ(manager->CurrentMetro.get(), b);
    EXPECT_EQ(manager->TerminusMetro.get(), nullptr);
    EXPECT_FALSE(manager->InMetro) << "without an up cutscene the player is above ground at once";
}

TEST_F(MetroRide, ADownCutsceneCutShortLeavesTheMetroWithoutThePanel) {
    manager->CurrentMetro = Ref<Metro>(a);
    manager->GetInMetro();
    // 520 frames of 0.02 s are 10.4 s. The part is never finished, so the cutscene ends by its
    // time limit, which undoes the descent where a normal end would open the panel.
    frames(520);  // past the frame's 10 s
    EXPECT_FALSE(manager->InMetro);
    EXPECT_NE(panels->GetCurrentPanel(), metroPanel);
}

TEST_F(MetroRide, LeavingWithoutARideComesUpWhereThePlayerWentDown) {
    manager->CurrentMetro = Ref<Metro>(a);
    manager->GetInMetro();
    downParts[0]->Finish();
    // A terminus is picked but not travelled to; leaving must drop it and keep the station of the
    // descent.
    manager->SetTerminus(b);
    manager->ExitMetro();
    EXPECT_EQ(manager->CurrentMetro.get(), a);
    EXPECT_EQ(manager->TerminusMetro.get(), nullptr);
    EXPECT_FALSE(manager->InMetro);
}

TEST_F(MetroRide, GoingDownLosesOneOrTwoWantedStarsButNotThree) {
    Game::RelationManager tables;
    // The tables are a plain local object that belongs to no scene, so the test calls the enabling
    // step itself.
    tables.onEnable();
    GameObject& o = object("Factions");
    // Kept off until the reference to the tables is set, so the first enabling finds them.
    o.setActive(false);
    Game::FactionsManager& factions = o.addComponent<Game::FactionsManager>();
    factions.m_RelationManager = Ref<Game::RelationManager>(&tables);
    o.setActive(true);
    // Pairs of police relation before and after the ride. The values for one and two stars, -3 and
    // -5.5, rise by 4 to 1 and -1.5; -7 is too low and -1 is not wanted, so both stay.
    const std::pair<float, float> rows[] = {{-3.0f, 1.0f}, {-5.5f, -1.5f}, {-7.0f, -7.0f}, {-1.0f, -1.0f}};
    for (auto [before, after] : rows) {
        // The call adds to the present value, so the difference is passed. In the second row the
        // value stands at 1 from the first, and -5.5 - 1 = -6.5 brings it to -5.5.
        factions.ChangePlayerRelations(Game::Faction::Police,
                                       before - factions.GetPlayerRelationsValue(Game::Faction::Police));
        manager->LowerPoliceAttention();
        EXPECT_FLOAT_EQ(factions.GetPlayerRelationsValue(Game::Faction::Police), after) << before;
    }
}

TEST_F(MetroRide, TheManagerIsAnErrorWhenTheSceneHasNone) {
    manager->gameObject().setActive(false);
    // The fixture always makes a manager, so it is removed at once here to give a scene without
    // one.
    world().destroyNow(manager->gameObject());
    EXPECT_FALSE(MetroManager::InstanceExists());
    try {
        MetroManager::Instance();
        // Reached only if nothing was thrown. The try block is there because the text of the error
        // is checked as well as its type.
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Metro Manager not find");
    }
}

}  // namespace
