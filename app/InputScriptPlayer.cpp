#include "app/InputScriptPlayer.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

#include "app/EchoedText.hpp"

#include "engine/host/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/UiTestHelpers.hpp"

namespace app {
namespace {

// Times within this of each other count as equal (float clocks drift).
constexpr float kTimeSlack = 1e-4f;

// The widget an event names: a path with "/" through the world's search of
// active objects, else the first active object of that name in the active
// scene, then in the objects kept across scenes (pre-order); only interface
// objects (with a rectangle) count.
engine::GameObject* findWidget(engine::Engine& game, const std::string& name) {
    engine::GameObject* found = nullptr;
    auto search = [&](const engine::Scene* scene) {
        if (!scene) return;
        for (const auto& root : scene->roots()) {
            root->forEachInTree([&](engine::GameObject& o) {
                if (!found && o.activeInHierarchy() && o.name() == name) found = &o;
            });
            if (found) return;
        }
    };
    if (name.find('/') != std::string::npos) {
        found = game.world().find(name);
    } else {
        search(game.scenes().activeScene());
        if (!found) search(&game.world().persistentScene());
    }
    if (found && !dynamic_cast<const engine::RectTransform*>(&found->transform())) return nullptr;
    return found;
}

// The names of the active interface objects of the active scene and of the
// objects kept across scenes, each once, in the order of the search above;
// cut after a readable number.
std::string widgetNames(engine::Engine& game) {
    constexpr std::size_t kMaxNames = 40;
    std::vector<std::string> names;
    std::size_t more = 0;
    auto collect = [&](const engine::Scene* scene) {
        if (!scene) return;
        for (const auto& root : scene->roots())
            root->forEachInTree([&](engine::GameObject& o) {
                if (!o.activeInHierarchy() || !dynamic_cast<const engine::RectTransform*>(&o.transform())) return;
                const std::string name(o.name());
                if (std::find(names.begin(), names.end(), name) != names.end()) return;
                if (names.size() < kMaxNames) names.push_back(name);
                else ++more;
            });
    };
    collect(game.scenes().activeScene());
    collect(&game.world().persistentScene());
    if (names.empty()) return "it has none";
    std::string out = "it has ";
    for (std::size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + echoed(names[i]);
    if (more > 0) out += " and " + std::to_string(more) + " more";
    return out;
}

// The key a button event names when no virtual button has that name: a key
// spelt as the engine spells it ("L", "Escape", "Alpha1"), or "Back" for the
// device's back key.
std::optional<engine::KeyCode> keyNamed(std::string_view name) {
    if (name == "Back") return engine::kBackKey;
    const std::optional<engine::KeyCode> key = engine::keyFromName(name);
    if (key && engine::isKey(*key)) return key;
    return std::nullopt;
}

}  // namespace

InputScriptPlayer::InputScriptPlayer(InputScript script) : script_(std::move(script)) {
    // Room for every event held at once, so pressing during play allocates nothing.
    held_.reserve(script_.events.size());
}

int InputScriptPlayer::freeTouchId() const {
    int id = 0;
    while (std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.touchId == id; })) ++id;
    return id;
}

bool InputScriptPlayer::afterFrame(engine::Engine& game, InputScriptFault& fault) {
    const engine::Scene* active = game.scenes().activeScene();
    if (!started_) {
        if (!active || active->name() != script_.scene) return true;
        started_ = true;
        origin_ = game.time().real();
    }
    time_ = game.time().real() - origin_;

    for (Held& h : held_) {
        ++h.framesDown;
        if (h.dragPending && h.framesDown >= 1) {
            game.device().touchMove(h.touchId, h.centre + *h.event->drag);
            h.dragPending = false;
            h.framesDown = 0;
        }
    }
    for (auto it = held_.begin(); it != held_.end();) {
        const InputScriptEvent& e = *it->event;
        const bool due = time_ + kTimeSlack >= e.at + e.hold.value_or(0.0f);
        if (!it->dragPending && it->framesDown >= 1 && due) {
            release(game, *it);
            it = held_.erase(it);
        } else {
            ++it;
        }
    }

    while (next_ < script_.events.size() && script_.events[next_].at <= time_ + kTimeSlack) {
        if (!apply(game, script_.events[next_], fault)) {
            next_ = script_.events.size();
            return false;
        }
        ++next_;
    }
    return true;
}

bool InputScriptPlayer::apply(engine::Engine& game, const InputScriptEvent& e, InputScriptFault& fault) {
    auto refuse = [&](std::string problem) {
        fault = {e.line, e.member, std::move(problem)};
        return false;
    };
    Held held;
    held.event = &e;
    switch (e.kind) {
        case InputScriptEvent::Kind::Touch: {
            engine::GameObject* widget = findWidget(game, e.name);
            if (!widget)
                return refuse("no active interface object named '" + echoed(e.name) + "' in the scene " +
                              script_.scene + " (" + widgetNames(game) + ")");
            held.centre = engine::uitest::screenCenter(game, *widget);
            if (!engine::uitest::hits(game, *widget, held.centre))
                std::fprintf(stderr, "game: input script line %d: the touch on '%s' lands on something else\n", e.line,
                             echoed(e.name).c_str());
            held.touchId = freeTouchId();
            held.dragPending = e.drag.has_value();
            game.device().touchBegin(held.touchId, held.centre);
            break;
        }
        case InputScriptEvent::Kind::Axis:
            if (!game.input().axisExists(e.name))
                return refuse("no virtual axis named '" + echoed(e.name) + "' is registered");
            game.input().setAxis(e.name, e.value);
            if (!e.hold) return true;  // the value stays
            break;
        case InputScriptEvent::Kind::Button:
            if (game.input().buttonExists(e.name)) {
                game.input().pressButton(e.name);
            } else if (const std::optional<engine::KeyCode> key = keyNamed(e.name)) {
                held.key = *key;
                game.device().keyDown(*key);
            } else {
                return refuse("no virtual button is registered and no key is named '" + echoed(e.name) +
                              "' (keys are spelt A, Alpha1, Escape, F1, ...; \"Back\" is the back key)");
            }
            break;
    }
    held_.push_back(held);
    return true;
}

void InputScriptPlayer::release(engine::Engine& game, Held& held) {
    const InputScriptEvent& e = *held.event;
    switch (e.kind) {
        case InputScriptEvent::Kind::Touch: game.device().touchEnd(held.touchId); break;
        case InputScriptEvent::Kind::Axis: game.input().setAxis(e.name, 0.0f); break;
        case InputScriptEvent::Kind::Button:
            if (held.key) game.device().keyUp(*held.key);
            else game.input().releaseButton(e.name);
            break;
    }
}

}  // namespace app
