/*
 * Runs the stored start steps in the order they were added, then copies the figures to the
 * measurements after an update.
 */
#include "content/scenes/SceneProbe.hpp"

#include "foundation/testscenes/SceneMeasurements.hpp"

ENGINE_REGISTER_TYPE(content::SceneProbe, "content.SceneProbe", engine::Behaviour) {}

namespace content {

void SceneProbe::onStart() {
    for (const auto& step : starts_) step();
}

void SceneProbe::onPostUpdate() {
    Game::SceneMeasurements* m = Game::SceneMeasurements::Find();
    // Without a measurements object no figure is evaluated.
    if (!m) return;
    for (const auto& [name, figure] : figures_) m->Set(name, figure());
}

}  // namespace content
