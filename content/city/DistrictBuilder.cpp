/*
 * Turns a finished DistrictLayout into scene objects under one root: solid boxes, triggers and
 * empty markers. Builder first resolves the layer and area numbers, then walks the layout once for
 * each group of objects, taking positions and sizes from it, so the geometry is decided by the
 * generator. BuildGameDistrict adds the steps around this for the game: it loads parameters,
 * generates, builds, and then hands the finished root to the navigation mesh and traffic light
 * steps.
 */
#include "content/city/DistrictBuilder.hpp"

#include <string>

#include <fmt/format.h>

#include "content/city/District.hpp"
#include "content/city/DistrictGenerator.hpp"
#include "content/city/DistrictNavMesh.hpp"
#include "content/city/DistrictTraffic.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Resources.hpp"
#include "engine/math/Quat.hpp"
#include "engine/navigation/NavMeshModifier.hpp"
#include "engine/navigation/Navigation.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "player/sensors/DontGoTrowBuilding.hpp"

namespace content::city {
namespace {

using engine::GameObject;
using engine::Vec3;

// The switch has no default, so a value outside the listed kinds falls through to the plain name
// at the end.
const char* groundName(GroundKind kind) {
    switch (kind) {
        case GroundKind::Roadway: return "Roadway";
        case GroundKind::Margin: return "Margin";
        case GroundKind::Sidewalk: return "Sidewalk";
        case GroundKind::Yard: return "Yard";
        case GroundKind::Plaza: return "Plaza";
        case GroundKind::Park: return "Park";
        case GroundKind::PoolFloor: return "PoolFloor";
    }
    return "Ground";
}

// Serves one build call: it keeps a reference to the layout, not a copy, so the layout must
// outlive it. BuildDistrict ensures this with a temporary that ends with the call.
class Builder {
public:
    explicit Builder(const DistrictLayout& layout) : layout_(layout) {
        const engine::ProjectSettings& settings = engine::Engine::current().settings();
        ground_ = layer(settings, DistrictLayers::Ground);
        building_ = layer(settings, DistrictLayers::Building);
        obstacle_ = layer(settings, DistrictLayers::Obstacle);
        water_ = layer(settings, DistrictLayers::Water);
        guard_ = layer(settings, DistrictLayers::Guard);
        const engine::Navigation* navigation = engine::navigationOrNull();
        // Without a navigation module the name is looked up in default-constructed settings
        // instead. A negative result is kept here and becomes area 0 in pool().
        waterArea_ =
            navigation ? navigation->areaFromName("Water") : engine::NavigationSettings{}.areaFromName("Water");
    }

    GameObject& build(engine::Scene& scene) {
        GameObject& root = scene.createObject(std::string(DistrictNames::Root));
        // The component gets its own copy of the layout, so readers of District do not depend on
        // the caller's object staying alive.
        root.addComponent<District>().Layout = layout_;
        groundPieces(root.createChild("Ground"));
        buildings(root.createChild("Buildings"));
        obstacles(root.createChild("Obstacles"));
        pool(root.createChild("Water"));
        points(root.createChild("Points"));
        return root;
    }

private:
    static int layer(const engine::ProjectSettings& settings, std::string_view name) {
        // A negative number means the name is unknown; it becomes 0 below, so setLayer is not
        // given a negative number.
        const int number = settings.layerFromName(name);
        if (number < 0) {
            engine::log::error(
                fmt::format("District: the project settings have no layer \"{}\"; its objects stay on "
                            "the default layer.",
                            name));
            return 0;
        }
        return number;
    }

    // A static box collider filling `box`, on its own object placed at the box's centre.
    static GameObject& solid(GameObject& parent, std::string name, const Box& box, int layer) {
        GameObject& o = parent.createChild(std::move(name));
        o.setLayer(layer);
        // The centre is in layout coordinates, not an offset from the parent, even where the
        // parent itself has been moved, as each building's object has.
        o.transform().setPosition(box.center());
        o.addComponent<engine::BoxCollider>().setSize(box.size());
        return o;
    }

    void groundPieces(GameObject& parent) {
        // One counter runs over all kinds, so the number is the piece's index in layout_.ground:
        // four margins followed by a roadway give Margin 0 to Margin 3, then Roadway 4.
        int index = 0;
        for (const GroundPiece& piece : layout_.ground)
            solid(parent, fmt::format("{} {}", groundName(piece.kind), index++), piece.box, ground_);
    }

    // Each part is solid; inside it, shrunk by the guard inset, the guard's trigger.
    void buildings(GameObject& parent) {
        const float inset = layout_.parameters.guardInset;
        for (std::size_t i = 0; i < layout_.buildings.size(); ++i) {
            const Building& b = layout_.buildings[i];
            GameObject& o = parent.createChild(fmt::format("Building {}", i));
            o.transform().setPosition({b.footprint.centerX(), layout_.parameters.curbHeight, b.footprint.centerZ()});
            solid(o, "Foundation", b.foundation, building_);
            for (std::size_t k = 0; k < b.parts.size(); ++k) {
                const Box& part = b.parts[k];
                // The parts are ordered from the bottom up: a single part is the whole body, and
                // of two the first is the podium.
                const char* name = b.parts.size() == 1 ? "Body" : (k == 0 ? "Podium" : "Tower");
                GameObject& solidPart = solid(o, name, part, building_);
                // The inset comes off both sides of each axis: a part of 10 by 7 by 10 with an
                // inset of 0.5 leaves a trigger of 9 by 6 by 9. A part too thin for that keeps its
                // solid box and gets no guard.
                const Vec3 inner = part.size() - Vec3(2.0f * inset, 2.0f * inset, 2.0f * inset);
                if (inner.x <= 0.0f || inner.y <= 0.0f || inner.z <= 0.0f) continue;
                GameObject& guard = solidPart.createChild("Guard");
                guard.setLayer(guard_);
                engine::BoxCollider& trigger = guard.addComponent<engine::BoxCollider>();
                trigger.setSize(inner);
                trigger.setIsTrigger(true);
                guard.addComponent<Game::DontGoTrowBuilding>();
            }
        }
    }

    void obstacles(GameObject& parent) {
        for (std::size_t i = 0; i < layout_.obstacles.size(); ++i) {
            const ObstaclePiece& piece = layout_.obstacles[i];
            const char* kind = piece.kind == ObstacleKind::Low ? "Low" : "Medium";
            solid(parent, fmt::format("Obstacle {} {}", kind, i), piece.box, obstacle_);
        }
    }

    // The water: a trigger whose object sits at the surface, reaching down to
    // the floor; the bake marks the floor under it as water.
    void pool(GameObject& parent) {
        const WaterPool& p = layout_.pool;
        const float depth = p.surfaceHeight - p.floorHeight;
        GameObject& o = parent.createChild("Pool");
        o.setLayer(water_);
        o.transform().setPosition({p.basin.centerX(), p.surfaceHeight, p.basin.centerZ()});
        engine::BoxCollider& volume = o.addComponent<engine::BoxCollider>();
        // The box hangs below the object's origin: with the surface at -0.3 and the floor at -2.3
        // the depth is 2, the centre lies 1 below the surface and the box ends at the floor.
        volume.setCenter({0.0f, -depth * 0.5f, 0.0f});
        volume.setSize({p.basin.width(), depth, p.basin.depth()});
        volume.setIsTrigger(true);
        engine::NavMeshModifier& modifier = o.addComponent<engine::NavMeshModifier>();
        modifier.overrideArea = true;
        modifier.area = waterArea_ < 0 ? 0 : waterArea_;
        modifier.volume = true;
    }

    void points(GameObject& parent) {
        GameObject& spawn = parent.createChild("PlayerSpawn");
        spawn.transform().setPosition(layout_.spawn.position);
        spawn.transform().setRotation(engine::Quat::fromEuler(0.0f, layout_.spawn.yaw, 0.0f));

        GameObject& targets = parent.createChild("Targets");
        for (std::size_t i = 0; i < layout_.targets.size(); ++i)
            targets.createChild(fmt::format("Target {}", i)).transform().setPosition(layout_.targets[i].position);

        GameObject& anchors = parent.createChild("RopeAnchors");
        for (std::size_t i = 0; i < layout_.ropeAnchors.size(); ++i) {
            const RopeAnchor& a = layout_.ropeAnchors[i];
            GameObject& o = anchors.createChild(fmt::format("RopeAnchor {}", i));
            o.transform().setPosition(a.point);
            o.transform().setRotation(engine::Quat::lookRotation(a.normal));
        }
    }

    const DistrictLayout& layout_;
    int ground_ = 0, building_ = 0, obstacle_ = 0, water_ = 0, guard_ = 0;
    int waterArea_ = 0;
};

}  // namespace

GameObject& BuildDistrict(engine::Scene& scene, const DistrictLayout& layout) { return Builder(layout).build(scene); }

GameObject& BuildGameDistrict(engine::Scene& scene) {
    engine::Resources& resources = engine::Engine::current().resources();
    // On a null result the default parameters are used. Either way GenerateDistrict clamps its own
    // copy, so the loaded resource is left unchanged.
    const DistrictParameters* loaded = resources.load<DistrictParameters>(DistrictParameters::ResourcePath);
    const DistrictLayout layout = GenerateDistrict(loaded ? *loaded : DistrictParameters{});
    GameObject& root = BuildDistrict(scene, layout);
    LoadDistrictNavMesh(root, scene);
    PlaceDistrictTrafficLights(root, layout);
    return root;
}

}  // namespace content::city
