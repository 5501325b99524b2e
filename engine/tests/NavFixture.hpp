#pragma once
// A fresh engine with a navigation module, and builders for the small
// scenes the navigation tests bake: floors, walls and boxes of static colliders.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/navigation/Navigation.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/testing/MathAssertions.hpp"

namespace engine::testkit {

inline constexpr int kWalkableLayer = 8;
inline constexpr int kDefaultLayer = 0;

class NavTest : public EngineTest {
protected:
    explicit NavTest(NavigationSettings settings = {}, const std::vector<std::string>& extraScenes = {})
        : EngineTest(extraScenes) {
        auto module = std::make_unique<Navigation>(std::move(settings));
        nav_ = module.get();
        engine.addModule(std::move(module));
    }

    Navigation& nav() { return *nav_; }

    // A static box collider centred at `center`.
    GameObject& box(std::string name, Vec3 center, Vec3 size, int layer) {
        GameObject& o = object(std::move(name));
        o.setLayer(layer);
        o.transform().setPosition(center);
        o.addComponent<BoxCollider>().setSize(size);
        return o;
    }
    // A walkable slab whose top is at y = 0, spanning [x0, x1] x [z0, z1].
    GameObject& floor(float x0, float x1, float z0, float z1, std::string name = "Floor") {
        return box(std::move(name), {(x0 + x1) * 0.5f, -0.5f, (z0 + z1) * 0.5f}, {x1 - x0, 1.0f, z1 - z0},
                   kWalkableLayer);
    }
    // A blocking wall from (x0, z0) to (x1, z1) on the floor, 3 m high.
    GameObject& wall(float x0, float x1, float z0, float z1, std::string name = "Wall") {
        return box(std::move(name), {(x0 + x1) * 0.5f, 1.5f, (z0 + z1) * 0.5f}, {x1 - x0, 3.0f, z1 - z0},
                   kDefaultLayer);
    }
    // Two rooms side by side, x in [-10, 10], z in [-5, 5], parted at x = 0
    // by a 0.4 m wall with a 2 m door at z in [-1, 1].
    void twoRooms() {
        floor(-10.0f, 10.0f, -5.0f, 5.0f);
        wall(-0.2f, 0.2f, -5.0f, -1.0f, "WallSouth");
        wall(-0.2f, 0.2f, 1.0f, 5.0f, "WallNorth");
    }

    // Bakes the test scene and loads the mesh; returns its id (0: failed).
    int bakeAndLoad() {
        auto data = nav().bake(*scene);
        if (!data) return 0;
        return nav().addNavMesh(std::move(*data));
    }

private:
    Navigation* nav_ = nullptr;
};

}  // namespace engine::testkit
