/*
 * Holds what the view tests share: sorting colliders into classes, reading distance parameters and
 * turning a list of hits into a camera distance. A test casts its rays and passes the hits to
 * walkHits, which classifies each collider, takes the nearest blocker and reports see-through
 * objects to the transparency manager.
 */
#include "camera/collision/ViewCollision.hpp"

#include "camera/collision/IgnoreCollision.hpp"
#include "camera/collision/TransparencyManager.hpp"
#include "camera/collision/TransparentCollision.hpp"
#include "camera/config/Config.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/GameObject.hpp"

namespace Game {

namespace {
constexpr std::string_view kDefaultIgnoreTag = "Player";
constexpr std::string_view kDefaultTransparentTag = "CameraTransparent";
}  // namespace

ViewCollision::CollisionClass ViewCollision::GetCollisionClass(const engine::Collider& collider,
                                                               std::string_view ignoreTag,
                                                               std::string_view transparentTag) {
    if (collider.isTrigger()) return CollisionClass::Trigger;
    const engine::GameObject& object = collider.gameObject();
    // A mark that does not work in the current mode decides nothing; the tags below still do.
    if (const IgnoreCollision* ignore = object.get<IgnoreCollision>(); ignore && ignore->IsWorkingForCurrentCamera())
        return CollisionClass::Ignore;
    const std::string& tag = object.tag();
    // Tested before the see-through check, so an object that matches both is left alone and does
    // not fade.
    if (tag == ignoreTag) return CollisionClass::Ignore;
    if (object.get<TransparentCollision>() || tag == transparentTag) return CollisionClass::IgnoreTransparent;
    return CollisionClass::Collision;
}

void ViewCollision::UpdateTransparency(const engine::Collider& collider) {
    TransparencyManager::Instance().UpdateObject(collider.gameObject());
}

float ViewCollision::param(std::string_view key, float fallback) const {
    // Config::GetFloat throws for a key it does not hold, hence the IsFloat test first.
    return config && config->IsFloat(key) ? config->GetFloat(key) : fallback;
}

float ViewCollision::walkHits(std::span<const engine::RaycastHit> hits, float wantedDistance, float kept) const {
    // The default tags apply only without a configuration; with one, a tag key missing from both
    // the current mode and "Default" makes GetString throw.
    const std::string_view ignoreTag = config ? config->GetString("IgnoreCollisionTag") : kDefaultIgnoreTag;
    const std::string_view transparentTag =
        config ? config->GetString("TransparentCollisionTag") : kDefaultTransparentTag;
    float result = wantedDistance;
    float nearest = engine::kInfinity;
    for (const engine::RaycastHit& hit : hits) {
        const engine::Collider* collider = hit.collider.get();
        if (!collider) continue;
        switch (GetCollisionClass(*collider, ignoreTag, transparentTag)) {
            case CollisionClass::Collision:
                // Comparing distances keeps the result right even if the hits arrive out of order.
                if (hit.distance < nearest) {
                    nearest = hit.distance;
                    result = hit.distance - kept;
                }
                break;
            case CollisionClass::IgnoreTransparent: UpdateTransparency(*collider); break;
            case CollisionClass::Trigger:
            case CollisionClass::Ignore: break;
        }
    }
    // A close wall cannot push the camera into the target: a hit at 0.7 with 0.5 kept gives 0.2,
    // which is raised to a "MinDistance" of 0.5.
    return engine::mathf::clamp(result, param("MinDistance", 0.5f), wantedDistance);
}

}  // namespace Game
