/*
 * Collects tab observers in call order, one entry per call, so adding the same background,
 * transform and object twice stores two entries.
 */
#include "ui/TabViewController.hpp"

#include "engine/scene/Transform.hpp"
#include "engine/ui/Image.hpp"

namespace Game {

void TabViewController::AddTabObserver(engine::Image* background, engine::Transform* transform,
                                       engine::Object* observed) {
    tabs.push_back({engine::Ref<engine::Image>(background), engine::Ref<engine::Transform>(transform),
                    engine::Ref<engine::Object>(observed)});
}

}  // namespace Game
