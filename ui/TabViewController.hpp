#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Image;
class Object;
class Transform;
}  // namespace engine

namespace Game {

// Keeps the tabs of a row of tab buttons and which of them is the current
// one. The screen that owns the row registers each tab's background and
// transform and sets m_CurrentTab when the player picks a tab.
//
// Here: the registry and the current index; the look of the highlight is left
// to the screens' own art.
class TabViewController : public engine::Behaviour {
public:
    struct TabObserver {
        engine::Ref<engine::Image> background;
        engine::Ref<engine::Transform> transform;
        engine::Ref<engine::Object> observed;  // may be empty
    };

    int m_CurrentTab = 0;

    // Forgets every registered tab.
    void Clear() { tabs.clear(); }
    // Registers one tab (observed may be empty).
    void AddTabObserver(engine::Image* background, engine::Transform* transform, engine::Object* observed = nullptr);
    const std::vector<TabObserver>& Tabs() const { return tabs; }

private:
    std::vector<TabObserver> tabs;
};

}  // namespace Game
