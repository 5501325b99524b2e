#pragma once
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/math/Vec3.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// Scene-object helpers of the camera framework. Each ignores a null object.
class Debug {
public:
    static void SetActive(engine::GameObject* object, bool active);
    // The object's own active flag; false for null.
    static bool IsActive(const engine::GameObject* object);
    // Every child depth first, then the object itself.
    static void SetActiveRecursively(engine::GameObject* object, bool active);
    // Enables or disables every mesh renderer and skinned mesh renderer at and
    // below the object (those under inactive objects only with includeInactive).
    static void SetVisible(engine::GameObject* object, bool visible, bool includeInactive);
    // Enables or disables every collider at and below the object.
    static void EnableCollider(engine::GameObject* object, bool enable);
    // The mean of the bounds centres of the mesh renderers at and below the
    // object (on active objects); else the centre of the first skinned
    // renderer; else the object's position. Zero for null.
    static engine::Vec3 GetCentroid(const engine::GameObject* object);
    // Destroys at the end of the frame (the game is always playing here).
    static void Destroy(engine::GameObject* object, bool allowDestroyingAssets = false);
    // When the condition is false, logs "Assert! " + message as an error.
    static void Assert(bool condition, std::string_view message);
    // A log line.
    static void Log(std::string_view message);
    // A formatted log line ("{}" placeholders).
    template <class A, class... As>
    static void Log(fmt::format_string<A, As...> format, A&& arg, As&&... args) {
        Log(std::string_view(fmt::format(format, std::forward<A>(arg), std::forward<As>(args)...)));
    }
    // Nothing: there is no console to clear.
    static void ClearLog() {}
};

}  // namespace Game
