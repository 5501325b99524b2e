#include "app/InputScriptPlayer.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/host/Engine.hpp"
#include "engine/input/Input.hpp"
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
                return refuse("no active interface object named '" + e.name + "' in the scene " + script_.scene);
            held.centre = engine::uitest::screenCenter(game, *widget);
            if (!engine::uitest::hits(game, *widget, held.centre))
                std::fprintf(stderr, "game: input script line %d: the touch on '%s' lands on something else\n", e.line,
                             e.name.c_str());
            held.touchId = freeTouchId();
            held.dragPending = e.drag.has_value();
            game.device().touchBegin(held.touchId, held.centre);
            break;
        }
        case InputScriptEvent::Kind::Axis:
            if (!game.input().axisExists(e.name)) return refuse("no virtual axis named '" + e.name + "' is registered");
            game.input().setAxis(e.name, e.value);
            if (!e.hold) return true;  // the value stays
            break;
        case InputScriptEvent::Kind::Button:
            if (!game.input().buttonExists(e.name))
                return refuse("no virtual button named '" + e.name + "' is registered");
            game.input().pressButton(e.name);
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
        case InputScriptEvent::Kind::Button: game.input().releaseButton(e.name); break;
    }
}

}  // namespace app
