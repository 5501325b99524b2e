/*
 * Keeps one live mark manager reachable through a static reference and switches the quest arrow's
 * view object on and off.
 */
#include "quests/marks/UIMarkManager.hpp"

#include "engine/scene/GameObject.hpp"

namespace Game {

engine::Ref<UIMarkManager> UIMarkManager::instance;

UIMarkManager* UIMarkManager::Instance() { return instance.get(); }

bool UIMarkManager::InstanceExist() { return instance.alive(); }

void UIMarkManager::onWake() { instance = engine::Ref<UIMarkManager>(this); }

void UIMarkManager::onDestroy() {
    // If another manager woke later, the reference is already its own, so an older one must not
    // clear it when destroyed.
    if (instance.get() == this) instance = engine::Ref<UIMarkManager>();
}

void UIMarkManager::remapReferences(const engine::CloneMap& map) {
    m_StaticMark.mark = map.map(m_StaticMark.mark);
    m_StaticMark.target = map.map(m_StaticMark.target);
}

void UIMarkManager::ActivateStaticMark(bool active) {
    UIMarkViewBase* view = m_StaticMark.mark.get();
    if (view && view->gameObject().activeSelf() != active) view->gameObject().setActive(active);
}

}  // namespace Game
