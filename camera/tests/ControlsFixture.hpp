#pragma once
// A fresh engine with a 1000 x 500 screen and an overlay canvas, plus
// builders for interface rectangles placed in screen pixels and helpers that
// drive fingers through the device, so the interface module hit-tests and
// dispatches them as it would for a player.
#include <string>

#include "engine/host/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiSystem.hpp"

namespace Game::testing {

inline engine::RectTransform& rectOf(engine::GameObject& o) {
    return static_cast<engine::RectTransform&>(o.transform());
}

class ControlsTest : public engine::testkit::EngineTest {
protected:
    ControlsTest() {
        ui = engine.module<engine::UiSystem>();
        if (!ui) {
            auto module = std::make_unique<engine::UiSystem>();
            ui = module.get();
            engine.addModule(std::move(module));
        }
        ui->screen().setResolution(1000, 500, true);
        canvas = &scene->createObject("Canvas", true);
        canvas->addComponent<engine::Canvas>();
    }

    // A child placed by its lower-left corner (x, y) and size, in pixels from
    // the parent's lower-left corner.
    engine::GameObject& makeRect(engine::GameObject& parent, const std::string& name, float x, float y, float w,
                                 float h) {
        engine::GameObject& o = parent.createChild(name, true);
        engine::RectTransform& rt = rectOf(o);
        rt.setAnchorMin({0.0f, 0.0f});
        rt.setAnchorMax({0.0f, 0.0f});
        rt.setPivot({0.0f, 0.0f});
        rt.setAnchoredPosition({x, y});
        rt.setSizeDelta({w, h});
        return o;
    }
    // The same with an image, so the hit test finds it.
    engine::GameObject& makeBox(engine::GameObject& parent, const std::string& name, float x, float y, float w,
                                float h) {
        engine::GameObject& o = makeRect(parent, name, x, y, w, h);
        o.addComponent<engine::Image>();
        return o;
    }
    // A child centred in its parent, of the given size (a stick's thumb or base).
    engine::GameObject& makeCentred(engine::GameObject& parent, const std::string& name, float size) {
        engine::GameObject& o = parent.createChild(name, true);
        engine::RectTransform& rt = rectOf(o);
        rt.setAnchorMin({0.5f, 0.5f});
        rt.setAnchorMax({0.5f, 0.5f});
        rt.setPivot({0.5f, 0.5f});
        rt.setAnchoredPosition({0.0f, 0.0f});
        rt.setSizeDelta({size, size});
        return o;
    }

    // Fingers, each followed by one frame.
    void touchDown(int id, engine::Vec2 at) {
        engine.device().touchBegin(id, at);
        frame();
    }
    void touchMove(int id, engine::Vec2 to) {
        engine.device().touchMove(id, to);
        frame();
    }
    void touchUp(int id) {
        engine.device().touchEnd(id);
        frame();
    }

    float axis(std::string_view name) const { return engine.input().getAxis(name); }
    bool axisExists(std::string_view name) const { return engine.input().axisExists(name); }
    bool held(std::string_view name) const { return engine.input().getButton(name); }

    engine::UiSystem* ui = nullptr;
    engine::GameObject* canvas = nullptr;
};

}  // namespace Game::testing
