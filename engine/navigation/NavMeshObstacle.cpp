/*
 * Keeps an obstacle's box settings and tells the Navigation module when they matter. Enabling
 * hands the obstacle over, disabling takes it back, and the setters report accepted changes
 * through changed(). The module holds the record of the cuts, which isCarving() looks up.
 */
#include "engine/navigation/NavMeshObstacle.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/navigation/Navigation.hpp"
#include "engine/navigation/NavigationInternals.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::NavMeshObstacle, "engine.NavMeshObstacle", engine::Behaviour) {}

namespace {
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void NavMeshObstacle::setCenter(Vec3 center) {
    if (!finite(center)) {
        log::warning("NavMeshObstacle center must be finite; it stays as it was.", this);
        return;
    }
    center_ = center;
    changed();
}

void NavMeshObstacle::setSize(Vec3 size) {
    if (!finite(size)) {
        log::warning("NavMeshObstacle size must be finite; it stays as it was.", this);
        return;
    }
    size_ = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
    changed();
}

void NavMeshObstacle::setCarving(bool carving) {
    if (carving == carving_) return;
    carving_ = carving;
    changed();
}

bool NavMeshObstacle::isCarving() const {
    Navigation* nav = navigationOrNull();
    if (!nav) return false;
    const detail::ObstacleRecord* r = nav->impl().record(*this);
    // `carved` is also set when the box reached no mesh, so the cuts have to be checked too.
    return r && r->carved && !r->cuts.empty();
}

void NavMeshObstacle::onEnable() {
    if (Navigation* nav = navigationOrNull()) nav->addObstacle(*this);
    else log::warning("NavMeshObstacle: the engine has no Navigation module; the obstacle does not carve.", this);
}

void NavMeshObstacle::onDisable() {
    if (Navigation* nav = navigationOrNull()) nav->removeObstacle(*this);
}

void NavMeshObstacle::changed() {
    // Without this check refreshObstacle() would add a record for a disabled obstacle; onEnable()
    // hands over the current values later.
    if (!isActiveAndEnabled()) return;
    if (Navigation* nav = navigationOrNull()) nav->refreshObstacle(*this);
}

}  // namespace engine
