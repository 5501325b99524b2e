/*
 * Checks how the game swaps its on-screen control panels. The first fixture builds a Controls
 * object with a menu switcher, a panel manager and a set of panels, then the tests drive it
 * through the static Controls functions and through the manager itself. Recording panels append
 * their open and close calls to one shared list, so the tests can compare the order of calls
 * across panels as well as what is visible. The second fixture skips the manager and calls OnOpen
 * and OnClose directly on panels with real sticks, pads and buttons, looking at which widgets and
 * input axes come and go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/controls/InputButton.hpp"
#include "camera/input/Controls.hpp"
#include "camera/panels/BikeControlPanel.hpp"
#include "camera/panels/CarControlPanel.hpp"
#include "camera/panels/CharacterControlPanel.hpp"
#include "camera/panels/CharacterFlyControlPanel.hpp"
#include "camera/panels/ControlsPanelManager.hpp"
#include "camera/panels/MechControlPanel.hpp"
#include "camera/panels/SubPanel.hpp"
#include "camera/panels/SubPanelsController.hpp"
#include "camera/panels/TankControlPanel.hpp"
#include "camera/tests/ControlsFixture.hpp"
#include "engine/core/Error.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/PanelAnimator.hpp"
#include "ui/ControlButtonManager.hpp"
#include "ui/MenuPanelManager.hpp"

using namespace Game;

namespace {

// Panels that note when they are opened and closed.
class RecordingPanel : public ControlPanel {
public:
    // The list is borrowed, not owned. Handing the same one to several panels is what makes their
    // calls comparable in order.
    explicit RecordingPanel(std::vector<std::string>* sink) : sink_(sink) {}
    // Entries are built from the object's name, not its control type, so the panel of type
    // CharacterIndoor, whose object is called Indoor, writes "Indoor:open".
    void OnOpen() override { sink_->push_back(std::string(gameObject().name()) + ":open"); }
    void OnClose() override { sink_->push_back(std::string(gameObject().name()) + ":close"); }

private:
    std::vector<std::string>* sink_;
};

// The same recorder for sub-panels. It writes in the same format, so one list can show a vehicle
// panel closing before a sub-panel changes, as in "Car:close", "Ground:close", "Fly:open".
class RecordingSubPanel : public SubPanel {
public:
    explicit RecordingSubPanel(std::vector<std::string>* sink) : sink_(sink) {}
    void OnOpen() override { sink_->push_back(std::string(gameObject().name()) + ":open"); }
    void OnClose() override { sink_->push_back(std::string(gameObject().name()) + ":close"); }

private:
    std::vector<std::string>* sink_;
};

// The game's controls object "UI/Canvas/Game/Controls" with its menu panel
// switcher and the manager; every panel starts inactive, the character panel
// (ground and flight sub-panels) is the first one opened.
class ControlPanelsTest : public Game::testing::ControlsTest {
protected:
    // Creates the new object under Controls, so it may run only once build has set that pointer.
    // Callbacks passed to build can use it, since they run after that point.
    engine::GameObject& panelObject(const std::string& name) {
        engine::GameObject& o = controls->createChild(name, true);
        // Panels begin hidden, and only a switch should show one. A panel left active here would
        // add one to shownCount in each test that expects a single visible panel.
        o.setActive(false);
        o.addComponent<engine::PanelAnimator>();
        return o;
    }
    // The type is filled in after the component is added. That is early enough because Controls is
    // still inactive and its manager does not exist yet when build and its callback run this.
    RecordingPanel& recording(const std::string& name, ControlsType type) {
        RecordingPanel& p = panelObject(name).addComponent<RecordingPanel>(&events);
        p.ControlsType = type;
        return p;
    }
    template <class P>
    P& panel(const std::string& name, ControlsType type) {
        P& p = panelObject(name).template addComponent<P>();
        p.ControlsType = type;
        return p;
    }

    // Builds the hierarchy; `extra` adds more panels before the manager wakes.
    void build(const std::function<void()>& extra = {}, bool withFirstOpen = true) {
        // This local hides the fixture's interface module pointer of the same name for the rest of
        // build.
        engine::GameObject& ui = scene->createObject("UI", true);
        engine::GameObject& canvasObject = ui.createChild("Canvas", true);
        canvasObject.addComponent<engine::Canvas>();
        engine::GameObject& game = canvasObject.createChild("Game", true);
        controls = &game.createChild("Controls", true);
        // Keeps the whole subtree asleep while it is put together. The manager must find all
        // panels, their types and the first-open reference in place when it wakes, and activating
        // Controls at the end of build is what wakes it.
        controls->setActive(false);

        character = &panel<SubPanelsController>("Character", ControlsType::Character);
        ground = &character->gameObject().createChild("Ground", true);
        fly = &character->gameObject().createChild("Fly", true);
        ground->addComponent<RecordingSubPanel>(&events).ControlsType = ControlsType::OnFoot;
        fly->addComponent<RecordingSubPanel>(&events).ControlsType = ControlsType::OnFly;
        // Ground stays active and Fly does not, which agrees with a current sub-panel index of 0.
        fly->setActive(false);
        // The order here defines the sub-panel indices: 0 is Ground and 1 is Fly. Tests that ask
        // for sub-panel 1 depend on it.
        character->ControlPanels = {engine::Ref<engine::GameObject>(*ground), engine::Ref<engine::GameObject>(*fly)};

        // One recorder for each of these types. Boat is left out, and the test of a type without a
        // panel relies on that gap.
        for (auto [name, type] :
             {std::pair{"Car", ControlsType::Car}, std::pair{"Moto", ControlsType::Moto},
              std::pair{"Bike", ControlsType::Bike}, std::pair{"Tank", ControlsType::Tank},
              std::pair{"Copter", ControlsType::Copter}, std::pair{"Aircraft", ControlsType::Aircraft},
              std::pair{"Mech", ControlsType::Mech}, std::pair{"Indoor", ControlsType::CharacterIndoor}})
            recording(name, type);
        // Runs after the recorders exist and before the manager does, so a callback can look up a
        // panel, destroy one, or add a second of the same type and have the manager see the
        // result.
        if (extra) extra();

        menu = &controls->addComponent<MenuPanelManager>();
        // Without this reference the switcher leads nowhere, and the manager ends up with no
        // active panel.
        if (withFirstOpen) menu->FirstOpen = engine::Ref<engine::PanelAnimator>(character->GetPanelAnimator());
        manager = &controls->addComponent<ControlsPanelManager>();
        // Wakes the switcher and the manager. Errors thrown by the manager's set-up at this point
        // end up in the log instead of reaching the test.
        controls->setActive(true);
        frame();
    }
    // The child must exist, because the result of the lookup is dereferenced straight away.
    engine::GameObject& object(const std::string& name) { return *controls->findChild(name); }
    bool shown(const std::string& name) { return object(name).activeSelf(); }
    // Looks at the direct children of Controls and at their own active flag, so Ground and Fly,
    // which sit one level deeper, are not counted.
    int shownCount() {
        int n = 0;
        for (const auto& child : controls->children()) n += child->activeSelf() ? 1 : 0;
        return n;
    }
    // Needs an active panel. After a build without a first-open panel the manager has none, and
    // this must not be called.
    ControlsType activeType() { return manager->ActivePanel()->GetPanelType(); }

    // Filled by the recorders in call order. Tests clear it between steps so that a comparison
    // covers one switch only.
    std::vector<std::string> events;
    // This and the pointers below stay null until build assigns them.
    engine::GameObject* controls = nullptr;
    SubPanelsController* character = nullptr;
    engine::GameObject* ground = nullptr;
    engine::GameObject* fly = nullptr;
    MenuPanelManager* menu = nullptr;
    ControlsPanelManager* manager = nullptr;
};

TEST_F(ControlPanelsTest, TheFirstPanelOpensAndEverySwitchShowsExactlyOne) {
    build();
    EXPECT_EQ(ControlsPanelManager::Instance(), manager);
    EXPECT_EQ(manager->ActivePanel(), character);
    EXPECT_TRUE(shown("Character"));
    EXPECT_EQ(shownCount(), 1);
    EXPECT_TRUE(character->GetPanelAnimator()->isOpen());

    Controls::SetControlsByType(ControlsType::Moto);
    // The list was not cleared after build, so this also shows that opening the Character set at
    // the start recorded nothing for its Ground sub-panel.
    EXPECT_EQ(events, (std::vector<std::string>{"Moto:open"}));  // the sub-panel set closes silently
    EXPECT_TRUE(shown("Moto"));
    EXPECT_EQ(shownCount(), 1);
    EXPECT_FALSE(character->GetPanelAnimator()->isOpen());
    EXPECT_TRUE(object("Moto").get<engine::PanelAnimator>()->isOpen());

    events.clear();
    Controls::SetControlsByType(ControlsType::Moto);  // shown already: neither close nor open
    EXPECT_TRUE(events.empty());
    Controls::SetControlsByType(ControlsType::CharacterIndoor);
    // The old panel is closed before the new one opens. The reverse order would fail here, since
    // the lists are compared element by element.
    EXPECT_EQ(events, (std::vector<std::string>{"Moto:close", "Indoor:open"}));
}

TEST_F(ControlPanelsTest, EachVehicleKindShowsItsPanelAndTheOthersChangeNothing) {
    build();
    struct Case {
        VehicleType vehicle;
        ControlsType shows;
    };
    // The rows share one manager and run in order. Mech is the last kind with a panel, so the rows
    // after it expect Mech to remain, and a kind that wrongly switched would show up as another
    // type.
    const Case cases[] = {
        {VehicleType::Car, ControlsType::Car},
        {VehicleType::Motorbike, ControlsType::Moto},
        {VehicleType::Bicycle, ControlsType::Bike},
        {VehicleType::Tank, ControlsType::Tank},
        {VehicleType::Copter, ControlsType::Copter},
        {VehicleType::Aircraft, ControlsType::Aircraft},
        {VehicleType::Mech, ControlsType::Mech},
        // No panel change: the last one stays.
        {VehicleType::None, ControlsType::Mech},
        {VehicleType::Any, ControlsType::Mech},
        {VehicleType::Boat, ControlsType::Mech},
        {static_cast<VehicleType>(42), ControlsType::Mech},
    };
    for (const Case& c : cases) {
        Controls::SetControlsByVehicle(c.vehicle);
        EXPECT_EQ(activeType(), c.shows) << static_cast<int>(c.vehicle);
        EXPECT_EQ(shownCount(), 1);
    }
}

TEST_F(ControlPanelsTest, ATypeWithoutAPanelFailsAndTheActivePanelStays) {
    build();
    // Moves away from the initial Character panel first. Otherwise a manager that fell back to its
    // first panel after the failure would look the same as one that kept the active panel.
    Controls::SetControlsByType(ControlsType::Car);
    try {
        // The lookup has to fail before anything is closed, since the Car panel is expected to be
        // both active and visible afterwards.
        Controls::SetControlsByType(ControlsType::Boat);
        // Reached only if nothing was thrown. The try block is used because the message is
        // compared too, not just the error's type.
        ADD_FAILURE() << "no error";
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "The given key 'Boat' was not present in the dictionary.");
    }
    EXPECT_EQ(activeType(), ControlsType::Car);
    EXPECT_TRUE(shown("Car"));
}

TEST_F(ControlPanelsTest, SubPanelsAreNeverRegistered) {
    build();
    EXPECT_EQ(manager->RegisteredPanelCount(), 9);  // the character set and the eight others
    EXPECT_EQ(manager->RegisteredPanel(ControlsType::OnFoot), nullptr);
    EXPECT_EQ(manager->RegisteredPanel(ControlsType::OnFly), nullptr);
    EXPECT_EQ(manager->GetControlPanel(ControlsType::Tank), &object("Tank").transform());
    // Asking for a panel by type gives null and logs an error, whereas switching to a missing type
    // through Controls throws.
    EXPECT_EQ(manager->GetControlPanel(ControlsType::OnFly), nullptr);
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Error, "no control panel is registered for OnFly"));
}

TEST_F(ControlPanelsTest, TheFlySubPanelShowsAfterSwitchingBackFromAVehicleAndIsKept) {
    build();
    Controls::SetControlsByType(ControlsType::Car);
    events.clear();
    // One call does two steps: the manager leaves Car for the Character set, then the set moves
    // from index 0 to 1. The recorded order follows from that, with the set itself leaving no
    // entry.
    Controls::SetControlsSubPanel(ControlsType::Character, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"Car:close", "Ground:close", "Fly:open"}));
    EXPECT_TRUE(shown("Character"));
    EXPECT_FALSE(ground->activeSelf());
    EXPECT_TRUE(fly->activeSelf());

    Controls::SetControlsByType(ControlsType::Tank);
    // A plain switch by type names no sub-panel, so the set must reopen on its stored index, 1,
    // and not go back to Ground.
    Controls::SetControlsByType(ControlsType::Character);
    EXPECT_TRUE(fly->activeSelf());  // the sub-panel last chosen
    EXPECT_EQ(character->currentPanelIndex, 1);
}

TEST_F(ControlPanelsTest, SubPanelIndicesOutsideTheSetOrTheCurrentOneChangeNothing) {
    build();
    // With two sub-panels, 0 is the one already shown, -1 lies below the range, 2 is the first
    // index past the end and 100 is far beyond it.
    for (int index : {0, -1, 2, 100}) {
        events.clear();
        character->OnOpen(index);
        EXPECT_TRUE(events.empty()) << index;
        EXPECT_TRUE(ground->activeSelf()) << index;
        EXPECT_EQ(character->currentPanelIndex, 0);
    }
    character->OnOpen(ControlsType::Car);  // the type form does nothing
    EXPECT_TRUE(ground->activeSelf());
    // Shows that the calls before it did not leave the set stuck: a valid, different index still
    // closes one sub-panel and opens the other.
    character->OnOpen(1);
    EXPECT_EQ(events, (std::vector<std::string>{"Ground:close", "Fly:open"}));
}

TEST_F(ControlPanelsTest, TwoPanelsOfOneTypeFailTheSetUp) {
    // The manager keys its panels by control type, so a second Moto object collides even though
    // its name differs.
    build([&] { recording("SecondMoto", ControlsType::Moto); });
    EXPECT_TRUE(log.has(engine::LogLevel::Exception, "An item with the same key has already been added. Key: Moto"));
    try {
        // During build the error was caught and logged. Called directly, the same set-up lets it
        // reach the caller.
        manager->SetUpPanels();
        ADD_FAILURE() << "no error";
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "An item with the same key has already been added. Key: Moto");
    }
}

TEST_F(ControlPanelsTest, TheInitialPanelIsFoundThroughNestedSwitchers) {
    // Controls -> Group (a switcher of its own) -> the Moto panel.
    build(
        [&] {
            // Group has an animator and a switcher but no control panel, so the search cannot stop
            // there and must go on through the inner switcher's own first-open reference.
            engine::GameObject& group = panelObject("Group");
            MenuPanelManager& inner = group.addComponent<MenuPanelManager>();
            // The Moto recorder already exists at this point, because build runs the callback
            // after creating the recorders.
            engine::GameObject& moto = *controls->findChild("Moto");
            inner.FirstOpen = engine::Ref<engine::PanelAnimator>(moto.get<engine::PanelAnimator>());
        },
        false);
    // Build passed false for the first-open panel, so waking found no path to a panel. The two log
    // checks below belong to that same failed start.
    EXPECT_EQ(manager->ActivePanel(), nullptr);  // no first-open panel on the outer switcher
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Error, "check Controls for a ControlPanel or MenuPanelManager"));
    EXPECT_TRUE(log.has(engine::LogLevel::Exception, "Can't find ControlPanel component or MenuPanelManager"));

    menu->FirstOpen = engine::Ref<engine::PanelAnimator>(object("Group").get<engine::PanelAnimator>());
    // The path followed is the outer switcher, then Group, then the inner switcher, then Moto,
    // where a control panel is found at last.
    EXPECT_EQ(manager->GetControlPanel(menu), object("Moto").get<ControlPanel>());

    // A switcher that leads back to itself never reaches a panel.
    MenuPanelManager& inner = *object("Group").get<MenuPanelManager>();
    // Group now names itself as its first-open panel. The search must end in an error; following
    // the references without a limit would never return.
    inner.FirstOpen = engine::Ref<engine::PanelAnimator>(object("Group").get<engine::PanelAnimator>());
    EXPECT_THROW(manager->GetControlPanel(menu), engine::Error);
}

TEST_F(ControlPanelsTest, WithoutAManagerTheSwitchesAreLoggedAndHarmless) {
    // Build is not called here, so no manager exists. Two calls and exactly two errors show that
    // each call logs once, and neither may throw.
    Controls::SetControlsByType(ControlsType::Car);
    Controls::SetControlsSubPanel(ControlsType::Character, 1);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "Controls: there is no ControlsPanelManager in the scene"));
}

// One row: the name for the real panel's object and the control type that selects which panel
// class the test creates.
struct GetOutCase {
    const char* panel;
    ControlsType type;
};

// Joins the panel fixture with a test parameter, so build and its helpers can be used for each
// row.
class GetOutButtonDelay : public ControlPanelsTest, public ::testing::WithParamInterface<GetOutCase> {};

// Swaps one recorder for the real panel class, then times its get-out button. The recorder has to
// be destroyed inside the callback: two panels of one type would make the manager's set-up fail.
TEST_P(GetOutButtonDelay, ShowsAfterTheGetInTimeAndHidesAtOnceOnClose) {
    engine::GameObject* getOut = nullptr;
    build([&] {
        engine::GameObject& o = panelObject(GetParam().panel);
        getOut = &o.createChild("GetOutButton", true);
        getOut->setActive(false);
        const engine::Ref<engine::GameObject> button(*getOut);
        if (GetParam().type == ControlsType::Bike) {
            auto& p = o.addComponent<BikeControlPanel>();
            // The get-in length is the delay before the button appears, here one second. The other
            // two branches use the same value, so the frame counts below hold for all three
            // classes.
            p.GetOutButton = button, p.GetInAnimationLength = 1.0f, p.ControlsType = ControlsType::Bike;
        } else if (GetParam().type == ControlsType::Tank) {
            auto& p = o.addComponent<TankControlPanel>();
            p.GetOutButton = button, p.GetInAnimationLength = 1.0f, p.ControlsType = ControlsType::Tank;
        } else {
            auto& p = o.addComponent<MechControlPanel>();
            p.GetOutButton = button, p.GetInAnimationLength = 1.0f, p.ControlsType = ControlsType::Mech;
        }
        // The recording panel of that type makes way for the real one.
        world().destroyNow(*controls->findChild(GetParam().type == ControlsType::Bike   ? "Bike"
                                                : GetParam().type == ControlsType::Tank ? "Tank"
                                                                                        : "Mech"));
    });
    Controls::SetControlsByType(GetParam().type);
    frames(45);  // 0.9 s
    EXPECT_FALSE(getOut->activeSelf());
    // Brings the total to 55 frames of 0.02 s, or 1.1 s, just past the one-second delay.
    frames(10);
    EXPECT_TRUE(getOut->activeSelf());

    Controls::SetControlsByType(ControlsType::Character);
    EXPECT_FALSE(getOut->activeSelf());

    // Closing does not cancel a pending call: the button shows under the closed panel.
    Controls::SetControlsByType(GetParam().type);
    // The panel is closed after 0.2 s with the call still pending. The 50 frames that follow bring
    // the total to 1.2 s, so the call has come due by then.
    frames(10);
    Controls::SetControlsByType(ControlsType::Character);
    frames(50);
    // Reads the button's own flag, which can be true while the panel above it is inactive.
    EXPECT_TRUE(getOut->activeSelf());
}

// The object names differ from those of the recorders, so looking up "Bike" in the test finds the
// recorder to remove and not the new panel.
INSTANTIATE_TEST_SUITE_P(Table, GetOutButtonDelay,
                         ::testing::Values(GetOutCase{"RealBike", ControlsType::Bike},
                                           GetOutCase{"RealTank", ControlsType::Tank},
                                           GetOutCase{"RealMech", ControlsType::Mech}));

TEST_F(ControlPanelsTest, TankAndMechPanelsAreReachedOnceTheyWoke) {
    build([&] {
        // Both recorders go first, which keeps each control type unique when the real panels take
        // their place.
        world().destroyNow(*controls->findChild("Tank"));
        world().destroyNow(*controls->findChild("Mech"));
        panel<TankControlPanel>("RealTank", ControlsType::Tank);
        MechControlPanel& mech = panel<MechControlPanel>("RealMech", ControlsType::Mech);
        for (const char* name : {"RotateLeft", "RotateRight", "GetOut"}) {
            engine::GameObject& b = mech.gameObject().createChild(name, true);
            // Starts the buttons hidden, so that seeing the rotation pair active later can only
            // come from the call that enables them.
            b.setActive(false);
        }
        mech.RotateLeft = engine::Ref<engine::GameObject>(mech.gameObject().findChild("RotateLeft"));
        mech.RotateRight = engine::Ref<engine::GameObject>(mech.gameObject().findChild("RotateRight"));
        mech.GetOutButton = engine::Ref<engine::GameObject>(mech.gameObject().findChild("GetOut"));
    });
    // The panel objects exist but have been inactive since build, so they have not woken and
    // Instance has nothing to return. It throws instead of handing out a null reference.
    try {
        TankControlPanel::Instance();
        ADD_FAILURE() << "no error";
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "TankControlPanel is not initialized");
    }
    EXPECT_THROW(MechControlPanel::Instance(), engine::Error);

    // Switching activates the panel's object, which wakes the panel and makes Instance usable from
    // here on.
    Controls::SetControlsByVehicle(VehicleType::Tank);
    EXPECT_EQ(&TankControlPanel::Instance(), object("RealTank").get<TankControlPanel>());
    Controls::SetControlsByVehicle(VehicleType::Mech);
    MechControlPanel& mech = MechControlPanel::Instance();
    mech.EnableToSideRotationButtons();
    EXPECT_TRUE(mech.RotateLeft->activeSelf());
    EXPECT_TRUE(mech.RotateRight->activeSelf());
    // Closing the Mech panel must hide the rotation buttons again, or they would still be showing
    // the next time it opens.
    Controls::SetControlsByType(ControlsType::Character);
    EXPECT_FALSE(mech.RotateLeft->activeSelf());
    EXPECT_FALSE(mech.RotateRight->activeSelf());
}

// Panels with real widgets.
class PanelWidgetsTest : public Game::testing::ControlsTest {};

// Runs one open and close cycle on a panel class that has an aim pad, a look pad and a move stick,
// without any manager. The class name goes into each failure message, as three classes share this
// code.
template <class P>
void checkCharacterPanel(engine::GameObject& root, const char* name) {
    engine::GameObject& o = root.createChild(name, true);
    P& p = o.addComponent<P>();
    p.AimJoystick = engine::Ref<JoyPad>(o.createChild("Aim", true).addComponent<JoyPad>());
    p.RotatePad = engine::Ref<TouchPad>(o.createChild("Look", true).addComponent<TouchPad>());
    p.MoveJoystick = engine::Ref<Joystick>(o.createChild("Move", true).addComponent<Joystick>());
    p.RotatePad->HorizontalAxisName = "Horizontal_R";  // the pads of one panel never share names
    p.RotatePad->VerticalAxisName = "Vertical_R";
    p.AimJoystick->HorizontalAxisName = "Horizontal_Aim";
    p.AimJoystick->VerticalAxisName = "Vertical_Aim";
    p.OnOpen();
    EXPECT_FALSE(p.AimJoystick->enabled()) << name;
    EXPECT_TRUE(p.RotatePad->enabled()) << name;
    EXPECT_TRUE(p.MoveJoystick->enabled()) << name;
    // The aim pad was off already, so closing must leave it off and not toggle it.
    p.OnClose();
    EXPECT_FALSE(p.AimJoystick->enabled()) << name;
    EXPECT_FALSE(p.RotatePad->enabled()) << name;
    EXPECT_FALSE(p.MoveJoystick->enabled()) << name;
    // Removed at once, so the pads of the next class, which use the same axis names on the same
    // canvas, do not meet these.
    root.world().destroyNow(o);
}

TEST_F(PanelWidgetsTest, CharacterPanelsTurnTheLookPadAndMoveStickOnAndTheAimPadOff) {
    checkCharacterPanel<CharacterControlPanel>(*canvas, "Character");
    checkCharacterPanel<CharacterFlyControlPanel>(*canvas, "Fly");
    // The Mech panel runs here with its rotation and get-out references unset, so opening and
    // closing must cope with that.
    checkCharacterPanel<MechControlPanel>(*canvas, "Mech");
}

TEST_F(PanelWidgetsTest, TheCarPanelSwitchesEveryStickAndPadBelowIt) {
    engine::GameObject& o = canvas->createChild("Car", true);
    CarControlPanel& car = o.addComponent<CarControlPanel>();
    engine::GameObject& hidden = o.createChild("Hidden", true);
    Joystick& stick = hidden.addComponent<Joystick>();
    JoyPad& pad = o.createChild("Pad", true).addComponent<JoyPad>();
    pad.HorizontalAxisName = "Horizontal_Aim";
    pad.VerticalAxisName = "Vertical_Aim";
    hidden.setActive(false);
    // Closing comes first to give a known off state; the true values checked further down must
    // then come from OnOpen.
    car.OnClose();
    EXPECT_FALSE(stick.enabled());
    EXPECT_FALSE(pad.enabled());
    car.OnOpen();
    EXPECT_TRUE(stick.enabled());  // inactive ones included
    EXPECT_TRUE(pad.enabled());
    // Enabling the pad also has to bring its axis back, not just set a flag.
    EXPECT_TRUE(axisExists("Horizontal_Aim"));
}

TEST_F(PanelWidgetsTest, TheBikePanelSwitchesItsSticksAndItsLeanAxis) {
    engine::GameObject& o = canvas->createChild("Bike", true);
    BikeControlPanel& bike = o.addComponent<BikeControlPanel>();
    Joystick& stick = o.createChild("Stick", true).addComponent<Joystick>();
    ControlButtonManager& lean = o.createChild("Lean", true).addComponent<ControlButtonManager>();
    lean.AxisName = "Lean";
    // The panel is handed its stick and its lean buttons by reference, whereas the car panel in
    // the test above finds its widgets by itself.
    bike.Joysticks = {engine::Ref<Joystick>(stick)};
    bike.ButtonManager = engine::Ref<ControlButtonManager>(lean);
    bike.OnClose();
    EXPECT_FALSE(axisExists("Lean"));
    // The stick's axis names are left untouched, so this is its default horizontal axis.
    EXPECT_FALSE(axisExists("Horizontal"));
    bike.OnOpen();
    EXPECT_TRUE(axisExists("Lean"));
    EXPECT_TRUE(axisExists("Horizontal"));
}

TEST_F(PanelWidgetsTest, AnInputButtonClicksItsButtonWhenTheVirtualButtonGoesDown) {
    engine::GameObject& o = makeBox(*canvas, "JumpButton", 0, 0, 100, 100);
    engine::Button& button = o.addComponent<engine::Button>();
    int clicks = 0;
    button.onClick.add([&] { ++clicks; });
    InputButton& input = o.addComponent<InputButton>();
    input.InputButtonName = "Jump";
    // The virtual button is registered by the test itself, as no on-screen widget here provides
    // it.
    engine.input().registerButton("Jump");

    frame();
    engine.input().pressButton("Jump");  // between frames: down in the next frame
    frame();
    frame();  // still held: no second click
    // Two frames passed with the button held but only the first counts, so the click follows the
    // press and not the held state.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Controls::GetButton("Jump"));
    engine.input().releaseButton("Jump");
    frame();
    EXPECT_TRUE(Controls::GetButtonUp("Jump"));

    button.setInteractable(false);  // as a tap would, a click needs an interactable button
    engine.input().pressButton("Jump");
    frame();
    // The press arrives, but the button is not interactable, so the count stays where it was.
    EXPECT_EQ(clicks, 1);

    engine::GameObject& bare = canvas->createChild("Bare", true);
    InputButton& orphan = bare.addComponent<InputButton>();
    orphan.InputButtonName = "Jump";
    // Jump is still held from the press above. It must be released, with a frame in between,
    // before pressing it again counts as going down.
    engine.input().releaseButton("Jump");
    frame();
    engine.input().pressButton("Jump");
    frame();
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "Can't find Button"));
    // With no Button on its object the component logs the error and turns itself off, so later
    // presses do not repeat it.
    EXPECT_FALSE(orphan.enabled());
}

TEST_F(PanelWidgetsTest, NamesNothingRegisteredReadZeroAndNotPressed) {
    EXPECT_EQ(Controls::GetAxis("Vertical_Heli"), 0.0f);
    EXPECT_FALSE(Controls::GetButton("SuperKick"));
    EXPECT_FALSE(Controls::GetButtonDown("SuperKick"));
    EXPECT_FALSE(Controls::GetButtonUp("SuperKick"));
    // Reading an unknown name must be silent as well as neutral, since such reads may happen each
    // frame.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
}

}  // namespace
