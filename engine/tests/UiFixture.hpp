#pragma once
// A fresh engine with the interface module and a 1000 x 500 screen, plus
// builders for canvases and boxes placed in screen pixels.
#include <memory>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine::uitestkit {

inline RectTransform& rectOf(GameObject& o) { return static_cast<RectTransform&>(o.transform()); }

class UiTest : public testkit::EngineTest {
protected:
    UiTest() {
        auto module = std::make_unique<UiSystem>();
        ui = module.get();
        engine.addModule(std::move(module));
        ui->screen().setResolution(1000, 500, true);
    }

    GameObject& makeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject& o = scene->createObject(name, true);
        o.addComponent<Canvas>().sortingOrder = sortingOrder;
        return o;
    }

    // A child placed by its lower-left corner (x, y) and size in the parent's
    // rectangle, measured from the parent's lower-left corner.
    GameObject& makeRect(GameObject& parent, const std::string& name, float x, float y, float w, float h) {
        GameObject& o = parent.createChild(name, true);
        RectTransform& rt = rectOf(o);
        rt.setAnchorMin({0.0f, 0.0f});
        rt.setAnchorMax({0.0f, 0.0f});
        rt.setPivot({0.0f, 0.0f});
        rt.setAnchoredPosition({x, y});
        rt.setSizeDelta({w, h});
        return o;
    }

    GameObject& makeBox(GameObject& parent, const std::string& name, float x, float y, float w, float h) {
        GameObject& o = makeRect(parent, name, x, y, w, h);
        o.addComponent<Image>();
        return o;
    }

    // The name of the topmost object under the point, or "".
    std::string hitName(Vec2 p) {
        const std::optional<RaycastResult> hit = ui->raycast(p);
        return hit && hit->gameObject ? std::string(hit->gameObject->name()) : std::string();
    }

    UiSystem* ui = nullptr;
};

// Records every pointer event it gets as "<object>:<event>".
class EventLog : public Behaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
public:
    explicit EventLog(std::vector<std::string>* sink) : sink_(sink) {}
    void onPointerEnter(PointerEventData& d) override { note("enter", d); }
    void onPointerExit(PointerEventData& d) override { note("exit", d); }
    void onPointerDown(PointerEventData& d) override { note("down", d); }
    void onPointerUp(PointerEventData& d) override { note("up", d); }
    void onPointerClick(PointerEventData& d) override { note("click", d); }
    void onBeginDrag(PointerEventData& d) override { note("beginDrag", d); }
    void onDrag(PointerEventData& d) override { note("drag", d); }
    void onEndDrag(PointerEventData& d) override { note("endDrag", d); }
    void onDrop(PointerEventData& d) override { note("drop", d); }

    std::vector<PointerEventData> seen;  // copies of the data at each event

private:
    void note(const char* what, PointerEventData& d) {
        sink_->push_back(std::string(gameObject().name()) + ":" + what);
        seen.push_back(d);
    }
    std::vector<std::string>* sink_;
};

}  // namespace engine::uitestkit
