#pragma once
// Water volumes and a body carrying a sensor on a child object, in a real
// physics world: the body is kinematic and is moved by its transform.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"

namespace playertest {

class WaterScene : public engine::testkit::EngineTest {
protected:
    static constexpr int kWater = 4;

    // A water trigger whose object's pivot (the surface) is at `surface`;
    // the volume is `depth` deep below it and spans x and z in [-half, half]
    // around `centre`.
    engine::BoxCollider& lake(std::string name, float surface, engine::Vec3 centre = {}, float half = 10.0f,
                              float depth = 4.0f) {
        engine::GameObject& o = object(std::move(name));
        o.setLayer(kWater);
        o.transform().setPosition({centre.x, surface, centre.z});
        engine::BoxCollider& box = o.addComponent<engine::BoxCollider>();
        box.setCenter({0.0f, -depth * 0.5f, 0.0f});
        box.setSize({2.0f * half, depth, 2.0f * half});
        box.setIsTrigger(true);
        return box;
    }

    // A static box whose top face is at `top`.
    engine::GameObject& slab(std::string name, float top, engine::Vec3 centre = {}, float thickness = 1.0f,
                             int layer = 0) {
        engine::GameObject& o = object(std::move(name));
        o.setLayer(layer);
        o.transform().setPosition({centre.x, top - thickness * 0.5f, centre.z});
        o.addComponent<engine::BoxCollider>().setSize({4.0f, thickness, 4.0f});
        return o;
    }

    // A kinematic body at `at` with a child "Sensor" holding a small trigger
    // sphere and the sensor component S, which is returned. An inactive body
    // lets a test set scene data before the sensor wakes.
    template <class S>
    S& sensorBody(engine::Vec3 at, std::string name = "Body", bool active = true) {
        engine::GameObject& o = object(std::move(name));
        o.setActive(active);
        o.transform().setPosition(at);
        o.addComponent<engine::Rigidbody>().setIsKinematic(true);
        body = &o;
        engine::GameObject& child = o.createChild("Sensor");
        engine::SphereCollider& sphere = child.addComponent<engine::SphereCollider>();
        sphere.setRadius(0.25f);
        sphere.setIsTrigger(true);
        return child.addComponent<S>();
    }

    // Moves the body and runs two physics steps: the triggers report after
    // the first step's simulation, and the sensors check in the next step.
    void moveBodyTo(engine::Vec3 at) {
        body->transform().setPosition(at);
        frame();
        frame();
    }

    engine::GameObject* body = nullptr;
};

}  // namespace playertest
