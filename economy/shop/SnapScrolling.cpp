/*
 * Brings a scrolled row to rest on one of its panels. Init spaces the panels and records the
 * content position that belongs to each; onUpdate then compares the content's position with those
 * records to pick the nearest panel, scale the row and, when the drag is over and the view is
 * slow, pull the content towards the pick. Nothing moves before Init, and DeInit stops the work
 * without clearing the layout.
 */
#include "economy/shop/SnapScrolling.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/ScrollRect.hpp"

ENGINE_REGISTER_TYPE(Game::SnapScrolling, "Game.SnapScrolling", engine::Behaviour) {
    t.method("Scrolling", &Game::SnapScrolling::Scrolling);
    t.method("Init", &Game::SnapScrolling::Init);
    t.method("DeInit", &Game::SnapScrolling::DeInit);
}

namespace Game {
namespace {

engine::RectTransform* RectOf(engine::GameObject* o) {
    return o ? dynamic_cast<engine::RectTransform*>(&o->transform()) : nullptr;
}

}  // namespace

// Callers pass the current value as a, which makes this an easing step: at speed 10 and a step of
// 0.02, t is 0.2 and s is 0.104, about a tenth of the remaining gap.
float SnapScrolling::SmoothStep(float a, float b, float t) {
    const float u = std::clamp(t, 0.0f, 1.0f);
    const float s = 3.0f * u * u - 2.0f * u * u * u;
    return b * s + a * (1.0f - s);
}

void SnapScrolling::Init() {
    contentRect = engine::Ref<engine::RectTransform>(RectOf(&gameObject()));
    const std::size_t count = panCount > 0 ? static_cast<std::size_t>(panCount) : 0;
    pansPos.assign(count, {});
    // Scales start at zero, so after Init the panels grow towards their targets.
    pansScale.assign(count, {});
    const engine::RectTransform* prefabRect = RectOf(panPrefab.get());
    const float width = prefabRect ? prefabRect->rect().width : 0.0f;
    for (std::size_t i = 1; i < count && i < instPans.size(); ++i) {
        engine::GameObject* previous = instPans[i - 1].get();
        engine::GameObject* panel = instPans[i].get();
        if (!previous || !panel) continue;
        const engine::Vec3 own = panel->transform().localPosition();
        const engine::Vec3 placed{previous->transform().localPosition().x + width + static_cast<float>(panOffset),
                                  own.y, 0.0f};
        panel->transform().setLocalPosition(placed);
        // Negated because the content must move left to bring a panel on its right into place: a
        // panel at x 520 needs the content at -520.
        pansPos[i] = {-placed.x, -placed.y};
    }
    isInited = true;
}

void SnapScrolling::Scrolling(bool scroll) {
    isScrolling = scroll;
    if (scroll && scrollRect) scrollRect->inertia = true;
}

void SnapScrolling::onUpdate() {
    engine::RectTransform* content = contentRect.get();
    if (!isInited || !content || pansPos.empty()) return;
    const float dt = engine::Engine::current().time().fixedStep();
    const float x = content->anchoredPosition().x;
    engine::ScrollRect* view = scrollRect.get();

    if ((x >= pansPos.front().x || x <= pansPos.back().x) && !isScrolling && view) view->inertia = false;

    float nearest = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < pansPos.size(); ++i) {
        const float d = std::fabs(x - pansPos[i].x);
        // The strict comparison keeps the lower index when two panels are equally near.
        if (d < nearest) {
            nearest = d;
            selectedPanId = static_cast<int>(i);
        }
        // With panOffset 100 and scaleOffset 1, a panel 125 away gets 0.8 + 0.3 = 1.1, while one
        // 400 away is held at 0.5 + 0.3 = 0.8.
        const float target = std::min(1.0f, std::max(0.5f, scaleOffset * static_cast<float>(panOffset) / d)) + 0.3f;
        pansScale[i].x = SmoothStep(pansScale[i].x, target, scaleSpeed * dt);
        pansScale[i].y = SmoothStep(pansScale[i].y, target, scaleSpeed * dt);
        if (i < instPans.size())
            if (engine::GameObject* panel = instPans[i].get())
                panel->transform().setLocalScale({pansScale[i].x, pansScale[i].y, 0.0f});
    }

    const float speed = view ? std::fabs(view->velocity().x) : 0.0f;
    if (speed < kSnapVelocity && !isScrolling && view) view->inertia = false;
    // Selection and scaling above also run during a drag; only the glide below waits for the
    // release.
    if (speed > kSnapVelocity || isScrolling) return;

    contentVector.x = SmoothStep(x, pansPos[static_cast<std::size_t>(selectedPanId)].x, snapSpeed * dt);
    content->setAnchoredPosition({contentVector.x, contentVector.y});
}

void SnapScrolling::remapReferences(const engine::CloneMap& map) {
    panPrefab = map.map(panPrefab);
    scrollRect = map.map(scrollRect);
    for (engine::Ref<engine::GameObject>& pan : instPans) pan = map.map(pan);
    contentRect = map.map(contentRect);
}

}  // namespace Game
