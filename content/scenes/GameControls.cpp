#include "content/scenes/GameControls.hpp"

#include <string>

#include "camera/controls/ButtonHandler.hpp"
#include "camera/controls/Joystick.hpp"
#include "camera/controls/TouchPad.hpp"
#include "camera/panels/ControlsPanelManager.hpp"
#include "camera/panels/SubPanelsController.hpp"
#include "engine/host/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelAnimator.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/Text.hpp"
#include "player/abilities/SuperKick.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "ui/MenuPanelManager.hpp"
#include "ui/SubCharacterPanel.hpp"
#include "weapons/holder/WeaponController.hpp"

namespace content {
namespace {

engine::RectTransform& rectOf(engine::GameObject& o) { return static_cast<engine::RectTransform&>(o.transform()); }

// A child covering the whole of its parent.
engine::GameObject& fill(engine::GameObject& parent, const char* name) {
    engine::GameObject& o = parent.createChild(name, true);
    engine::RectTransform& rt = rectOf(o);
    rt.setAnchorMin({0.0f, 0.0f});
    rt.setAnchorMax({1.0f, 1.0f});
    rt.setSizeDelta({0.0f, 0.0f});
    return o;
}

// A child anchored at `anchor` (0..1 of the parent), centred `offset` pixels
// from it, of `size` pixels.
engine::GameObject& place(engine::GameObject& parent, const char* name, engine::Vec2 anchor, engine::Vec2 offset,
                          engine::Vec2 size) {
    engine::GameObject& o = parent.createChild(name, true);
    engine::RectTransform& rt = rectOf(o);
    rt.setAnchorMin(anchor);
    rt.setAnchorMax(anchor);
    rt.setPivot({0.5f, 0.5f});
    rt.setAnchoredPosition(offset);
    rt.setSizeDelta(size);
    return o;
}

struct ButtonLayout {
    const char* object;
    const char* button;
    engine::Vec2 offset;  // from the lower-right corner
    bool inFlight;        // on the flight sub-panel too
};

// Two rows of buttons by the lower-right corner, the most used nearest it.
constexpr ButtonLayout kButtons[] = {
    {"JumpButton", "Jump", {-110.0f, 110.0f}, false},      {"SprintButton", "Sprint", {-250.0f, 110.0f}, true},
    {"FireButton", "Fire", {-110.0f, 250.0f}, true},       {"AimButton", "Aim", {-250.0f, 250.0f}, true},
    {"FlyButton", "Fly", {-390.0f, 110.0f}, true},         {"RopeButton", "ShootRope", {-390.0f, 250.0f}, false},
    {"KickButton", "SuperKick", {-530.0f, 110.0f}, false},
};
constexpr engine::Vec2 kButtonSize{120.0f, 120.0f};

void addButton(engine::GameObject& panel, const ButtonLayout& layout) {
    engine::GameObject& o = place(panel, layout.object, {1.0f, 0.0f}, layout.offset, kButtonSize);
    o.addComponent<engine::Image>();
    Game::ButtonHandler& handler = o.addComponent<Game::ButtonHandler>();
    handler.Name = layout.button;
    engine::EventTrigger& trigger = o.addComponent<engine::EventTrigger>();
    const engine::Ref<engine::Component> target(&handler);
    trigger.entry(engine::PointerEventType::Down).addStored(target, "SetDownState");
    trigger.entry(engine::PointerEventType::Up).addStored(target, "SetUpState");
    engine::Input& input = engine::Engine::current().input();
    if (!input.buttonExists(layout.button)) input.registerButton(layout.button);
}

// Under everything else on its sub-panel, so the buttons on it take their own touches.
Game::TouchPad& addLookPad(engine::GameObject& panel) {
    engine::GameObject& look = panel.createChild("LookPad", true);
    engine::RectTransform& rt = rectOf(look);
    rt.setAnchorMin({0.5f, 0.0f});
    rt.setAnchorMax({1.0f, 1.0f});
    rt.setSizeDelta({0.0f, 0.0f});
    look.addComponent<engine::Image>();
    Game::TouchPad& pad = look.addComponent<Game::TouchPad>();
    pad.HorizontalAxisName = "Horizontal_R";
    pad.VerticalAxisName = "Vertical_R";
    return pad;
}

Game::Joystick& addMoveStick(engine::GameObject& panel) {
    engine::GameObject& stick = place(panel, "MoveStick", {0.0f, 0.0f}, {180.0f, 180.0f}, {260.0f, 260.0f});
    stick.addComponent<engine::Image>();
    engine::GameObject& base = place(stick, "Base", {0.5f, 0.5f}, {0.0f, 0.0f}, {220.0f, 220.0f});
    engine::GameObject& thumb = place(stick, "Thumb", {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f});
    Game::Joystick& joystick = stick.addComponent<Game::Joystick>();
    joystick.StaticPosition = true;
    joystick.MovementRange = 100;
    joystick.Base = engine::Ref<engine::GameObject>(&base);
    joystick.Thumb = engine::Ref<engine::GameObject>(&thumb);
    return joystick;
}

// One sub-panel of the character panel: its look pad, move stick and buttons,
// which it switches as it is shown and hidden.
engine::GameObject& addSubPanel(engine::GameObject& character, const char* name, bool inFlight) {
    engine::GameObject& panel = fill(character, name);
    Game::SubCharacterPanel& sub = panel.addComponent<Game::SubCharacterPanel>();
    sub.ControlsType = inFlight ? Game::ControlsType::OnFly : Game::ControlsType::OnFoot;
    sub.RotatePad = engine::Ref<Game::TouchPad>(&addLookPad(panel));
    sub.MoveJoystick = engine::Ref<Game::Joystick>(&addMoveStick(panel));
    for (const ButtonLayout& layout : kButtons)
        if (!inFlight || layout.inFlight) addButton(panel, layout);
    return panel;
}

// The control panels: the manager and its switcher on "Controls", the
// character panel opened first with the on-foot sub-panel shown.
void addControlPanels(engine::GameObject& game) {
    engine::GameObject& controls = fill(game, "Controls");
    engine::GameObject& character = fill(controls, "Character");
    engine::PanelAnimator& opened = character.addComponent<engine::PanelAnimator>();
    Game::SubPanelsController& set = character.addComponent<Game::SubPanelsController>();
    set.ControlsType = Game::ControlsType::Character;
    engine::GameObject& ground = addSubPanel(character, "OnGroundControls", false);
    engine::GameObject& flight = addSubPanel(character, "FlyControls", true);
    flight.setActive(false);
    set.ControlPanels = {engine::Ref<engine::GameObject>(&ground), engine::Ref<engine::GameObject>(&flight)};

    // The manager wakes after its panels are in place; it finds the first
    // panel through the switcher.
    controls.addComponent<Game::MenuPanelManager>().FirstOpen = engine::Ref<engine::PanelAnimator>(&opened);
    controls.addComponent<Game::ControlsPanelManager>();
}

// The heads-up display over the controls: the crosshair in the centre, the
// ammunition counter and the weapon icon at the top right.
void addHud(engine::GameObject& game) {
    engine::GameObject& hud = fill(game, "HUD");
    place(hud, "CrosshairStart", {0.5f, 0.5f}, {0.0f, 0.0f}, {64.0f, 64.0f});
    place(hud, "Crosshair", {0.5f, 0.5f}, {0.0f, 0.0f}, {64.0f, 64.0f}).addComponent<engine::Image>().raycastTarget =
        false;
    // Shown by the weapon holder while a firearm is in hand.
    engine::GameObject& ammo = place(hud, "AmmoText", {1.0f, 1.0f}, {-140.0f, -60.0f}, {200.0f, 60.0f});
    ammo.addComponent<engine::Text>().raycastTarget = false;
    ammo.setActive(false);
    place(hud, "WeaponImage", {1.0f, 1.0f}, {-140.0f, -150.0f}, {160.0f, 100.0f})
        .addComponent<engine::Image>()
        .raycastTarget = false;
}

engine::Ref<engine::GameObject> objectAt(engine::GameObject& ui, std::string_view panel, const char* name) {
    return engine::Ref<engine::GameObject>(ui.findPath(std::string(panel) + "/" + name));
}

template <class T>
engine::Ref<T> widget(engine::GameObject& ui, const char* name) {
    engine::GameObject* o = objectAt(ui, kHudPath, name).get();
    return engine::Ref<T>(o ? o->get<T>() : nullptr);
}

}  // namespace

void connectHeroControls(engine::GameObject& ui, engine::GameObject& hero) {
    if (auto* driver = hero.get<Game::Character::CharacterController::AnimationController>()) {
        driver->SprintButton = objectAt(ui, kGroundControlsPath, "SprintButton");
        driver->ShootRopeButtons = {objectAt(ui, kGroundControlsPath, "RopeButton")};
        driver->FlyInputs = {objectAt(ui, kGroundControlsPath, "FlyButton"),
                             objectAt(ui, kFlyControlsPath, "FlyButton")};
    }
    // The kick's button shows while there is something to kick.
    if (Game::SuperKick* kick = hero.getInChildren<Game::SuperKick>(true))
        kick->SuperKickButton = objectAt(ui, kGroundControlsPath, "KickButton");
    if (Game::WeaponController* holder = hero.get<Game::WeaponController>()) {
        holder->AmmoText = widget<engine::Text>(ui, "AmmoText");
        holder->WeaponImage = widget<engine::Image>(ui, "WeaponImage");
    }
}

engine::GameObject& buildGameControls(engine::Scene& scene) {
    engine::GameObject& ui = scene.createObject("UI", true);
    engine::GameObject& canvas = ui.createChild("Canvas", true);
    canvas.addComponent<engine::Canvas>();
    engine::GameObject& game = fill(canvas, "Game");
    addControlPanels(game);
    addHud(game);
    return ui;
}

}  // namespace content
