#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeRegistry.hpp"
#include "engine/event/CallbackList.hpp"
#include "engine/event/ListenerId.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/ui/PointerEventData.hpp"

namespace engine {
class Canvas;
class GameObject;
class Image;
class RectTransform;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace KX_Library::Common {

// Small stateless helpers for interface code.
class Master {
public:
    using TriggerCallback = std::function<void(engine::PointerEventData&)>;

    // ---- event-trigger listeners

    // Adds the callback to the trigger's first entry of that kind, appending a
    // new entry when there is none. Returns the token that removes it.
    static engine::ListenerId AddEventTriggerListener(engine::EventTrigger& trigger, engine::PointerEventType kind,
                                                      TriggerCallback callback);
    // Removes the callback from the first entry of that kind; no entry, or no
    // such callback: nothing (false).
    static bool RemoveEventTriggerListener(engine::EventTrigger& trigger, engine::PointerEventType kind,
                                           engine::ListenerId callback);
    // Removes every entry of that kind, scene-wired ones included.
    static void RemoveAllEventTriggerListener(engine::EventTrigger& trigger, engine::PointerEventType kind);

    // ---- lookups

    // The first of the parent and its descendants (inactive ones included, in
    // depth-first order, the parent first) whose name is exactly `name`; nullptr when none.
    static engine::GameObject* GetChildByName(engine::GameObject& parent, std::string_view name);
    // Every T under the active scene's roots, in root order, inactive objects included.
    template <class T>
    static std::vector<T*> FindAllObjectsOfType() {
        return engine::Engine::current().world().findAll<T>();
    }
    // The canvas farthest up from the component's object (the root canvas), or nullptr.
    static engine::Canvas* GetTopmostCanvas(const engine::Component& component);
    // The first canvas walking up from the component's object, or nullptr.
    static engine::Canvas* GetNearestCanvas(const engine::Component& component);

    // ---- time texts (whole seconds or minutes; a negative count reads as 0)

    // 07; 02:05; 01:02:05; 1d 01:01:01 (from one full day on).
    static std::string ConvertSecond(int seconds);
    // Minutes and seconds of what lies below one hour: 3725 gives 02:05.
    static std::string ConvertSecond2(int seconds);
    // 7s; 02m 05s; 01h 02m 05s; "> 2 days" from one full day on.
    static std::string ConvertSecondWithPara(int seconds);
    // 45m; 2h 5m (2h); 1d 1h 5m (1d), parts that are 0 left out.
    static std::string ConvertMinute(int minutes);

    // ---- appearance

    // Sets the colour's alpha, keeping red, green and blue.
    static void ChangeAlpha(engine::Image& image, float a);
    static void ChangeAlpha(engine::SpriteRenderer& sprite, float a);
    static void ChangeAlpha(engine::Text& text, float a);
    // "<color=#" + hexaColor + ">" + text + "</color>"; hexaColor has no '#'.
    static std::string ColorRichText(std::string_view text, std::string_view hexaColor);
    // Changes the pivot without moving the rectangle on screen.
    static void SetPivot(engine::RectTransform& rect, engine::Vec2 pivot);

    // ---- platform

    // True on Android, and in the editor on Windows.
    static bool IsAndroid();
    // The screen is narrower than it is tall (a square one is not portrait).
    static bool IsPortrait();
    // The primary pointer is held down right now (the first touch, or the left mouse button).
    static bool HasTouchScreen();

    // ---- the listener check of scene-wired events

    // A registered type has exactly this full name ("Game.LoadSceneController").
    static bool ClassExist(std::string_view className);
    // The target's type (or a base) has a public by-name method of that name,
    // static or instance.
    static bool FunctionExistAsPublicInTarget(const engine::Component& target, std::string_view name);
    // The target's type (or a base) has a non-public by-name instance method of that name.
    static bool FunctionExistAsPrivateInTarget(const engine::Component& target, std::string_view name);
    // Indices of the scene-wired entries, in order, whose target is gone, whose
    // type is unknown, or whose method the target's type does not have.
    template <class... Args>
    static std::vector<int> DetectEventBindingError(const engine::CallbackList<Args...>& event) {
        std::vector<int> broken;
        const auto& entries = event.stored();
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (!bindingIsSound(entries[i].target.get(), entries[i].method)) broken.push_back(static_cast<int>(i));
        return broken;
    }

private:
    static bool bindingIsSound(const engine::Component* target, std::string_view method);
};

}  // namespace KX_Library::Common
