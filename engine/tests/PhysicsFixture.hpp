#pragma once
// A fresh engine with a physics world, and builders for the small scenes the
// physics tests step: a static ground, boxes and spheres, bodies.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"

namespace engine::testkit {

class PhysicsTest : public EngineTest {
protected:
    // Uses the host's physics world when it has one, else adds one.
    explicit PhysicsTest(const std::vector<std::string>& extraScenes = {}) : EngineTest(extraScenes) {
        world_ = engine.module<PhysicsWorld>();
        if (world_) return;
        auto module = std::make_unique<PhysicsWorld>(engine.settings());
        world_ = module.get();
        engine.addModule(std::move(module));
    }

    PhysicsWorld& physics() { return *world_; }

    // Frames of one physics step each.
    void steps(int n) { frames(n, 0.02f); }

    // A static box whose top face is at `top`, 40 m square.
    GameObject& ground(float top = 0.0f) {
        GameObject& g = object("Ground");
        g.transform().setPosition({0.0f, top - 0.5f, 0.0f});
        g.addComponent<BoxCollider>().setSize({40.0f, 1.0f, 40.0f});
        return g;
    }

    GameObject& staticBox(std::string name, Vec3 position, Vec3 size = {1.0f, 1.0f, 1.0f}) {
        GameObject& o = object(std::move(name));
        o.transform().setPosition(position);
        o.addComponent<BoxCollider>().setSize(size);
        return o;
    }

    // A box with a body; `gravity` false for tests that look at one force at a time.
    Rigidbody& bodyBox(std::string name, Vec3 position, float mass = 1.0f, bool gravity = true,
                       Vec3 size = {1.0f, 1.0f, 1.0f}) {
        GameObject& o = object(std::move(name));
        o.transform().setPosition(position);
        o.addComponent<BoxCollider>().setSize(size);
        Rigidbody& body = o.addComponent<Rigidbody>();
        body.setMass(mass);
        body.setUseGravity(gravity);
        return body;
    }

    Rigidbody& bodySphere(std::string name, Vec3 position, float radius = 0.5f, float mass = 1.0f) {
        GameObject& o = object(std::move(name));
        o.transform().setPosition(position);
        o.addComponent<SphereCollider>().setRadius(radius);
        Rigidbody& body = o.addComponent<Rigidbody>();
        body.setMass(mass);
        return body;
    }

private:
    PhysicsWorld* world_ = nullptr;
};

// Vectors within a tolerance, with a readable failure.
inline ::testing::AssertionResult near(Vec3 actual, Vec3 expected, float tolerance) {
    const Vec3 d = actual - expected;
    if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance && std::fabs(d.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") is not within " << tolerance << " of (" << expected.x << ", "
                                         << expected.y << ", " << expected.z << ")";
}

}  // namespace engine::testkit
