#include "content/scenes/GameControls.hpp"

#include <string>

#include "camera/controls/ButtonHandler.hpp"
#include "camera/controls/Joystick.hpp"
#include "camera/controls/TouchPad.hpp"
#include "engine/host/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/Text.hpp"
#include "player/abilities/SuperKick.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "weapons/holder/WeaponController.hpp"

namespace content {
namespace {

engine::RectTransform& rectOf(engine::GameObject& o) { return static_cast<engine::RectTransform&>(o.transform()); }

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
};

// Two rows of buttons by the lower-right corner, the most used nearest it.
constexpr ButtonLayout kButtons[] = {
    {"JumpButton", "Jump", {-110.0f, 110.0f}},      {"SprintButton", "Sprint", {-250.0f, 110.0f}},
    {"FireButton", "Fire", {-110.0f, 250.0f}},      {"AimButton", "Aim", {-250.0f, 250.0f}},
    {"FlyButton", "Fly", {-390.0f, 110.0f}},        {"RopeButton", "ShootRope", {-390.0f, 250.0f}},
    {"KickButton", "SuperKick", {-530.0f, 110.0f}},
};
constexpr engine::Vec2 kButtonSize{120.0f, 120.0f};

void addButton(engine::GameObject& controls, const ButtonLayout& layout) {
    engine::GameObject& o = place(controls, layout.object, {1.0f, 0.0f}, layout.offset, kButtonSize);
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

// The heads-up display over the controls: the crosshair in the centre, the
// ammunition counter and the weapon icon at the top right.
void addHud(engine::GameObject& ui) {
    engine::GameObject& hud = ui.createChild("HUD", true);
    engine::RectTransform& all = rectOf(hud);
    all.setAnchorMin({0.0f, 0.0f});
    all.setAnchorMax({1.0f, 1.0f});
    all.setSizeDelta({0.0f, 0.0f});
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

template <class T>
engine::Ref<T> widget(engine::GameObject& ui, const char* path) {
    engine::GameObject* o = ui.findPath(path);
    return engine::Ref<T>(o ? o->get<T>() : nullptr);
}

}  // namespace

void connectHeroControls(engine::GameObject& ui, engine::GameObject& hero) {
    const auto button = [&ui](const char* path) { return engine::Ref<engine::GameObject>(ui.findPath(path)); };
    if (auto* driver = hero.get<Game::Character::CharacterController::AnimationController>()) {
        driver->SprintButton = button("Controls/SprintButton");
        driver->ShootRopeButtons = {button("Controls/RopeButton")};
        driver->FlyInputs = {button("Controls/FlyButton")};
    }
    // The kick's button shows while there is something to kick.
    if (Game::SuperKick* kick = hero.getInChildren<Game::SuperKick>(true))
        kick->SuperKickButton = button("Controls/KickButton");
    if (Game::WeaponController* holder = hero.get<Game::WeaponController>()) {
        holder->AmmoText = widget<engine::Text>(ui, "HUD/AmmoText");
        holder->WeaponImage = widget<engine::Image>(ui, "HUD/WeaponImage");
    }
}

engine::GameObject& buildGameControls(engine::Scene& scene) {
    engine::GameObject& ui = scene.createObject("UI", true);
    ui.addComponent<engine::Canvas>();
    engine::GameObject& controls = ui.createChild("Controls", true);
    engine::RectTransform& all = rectOf(controls);
    all.setAnchorMin({0.0f, 0.0f});
    all.setAnchorMax({1.0f, 1.0f});
    all.setSizeDelta({0.0f, 0.0f});

    // Under everything else, so the buttons on it take their own touches.
    engine::GameObject& look = controls.createChild("LookPad", true);
    engine::RectTransform& lookRect = rectOf(look);
    lookRect.setAnchorMin({0.5f, 0.0f});
    lookRect.setAnchorMax({1.0f, 1.0f});
    lookRect.setSizeDelta({0.0f, 0.0f});
    look.addComponent<engine::Image>();
    Game::TouchPad& pad = look.addComponent<Game::TouchPad>();
    pad.HorizontalAxisName = "Horizontal_R";
    pad.VerticalAxisName = "Vertical_R";

    engine::GameObject& stick = place(controls, "MoveStick", {0.0f, 0.0f}, {180.0f, 180.0f}, {260.0f, 260.0f});
    stick.addComponent<engine::Image>();
    engine::GameObject& base = place(stick, "Base", {0.5f, 0.5f}, {0.0f, 0.0f}, {220.0f, 220.0f});
    engine::GameObject& thumb = place(stick, "Thumb", {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f});
    Game::Joystick& joystick = stick.addComponent<Game::Joystick>();
    joystick.StaticPosition = true;
    joystick.MovementRange = 100;
    joystick.Base = engine::Ref<engine::GameObject>(&base);
    joystick.Thumb = engine::Ref<engine::GameObject>(&thumb);

    for (const ButtonLayout& layout : kButtons) addButton(controls, layout);
    addHud(ui);
    return ui;
}

}  // namespace content
