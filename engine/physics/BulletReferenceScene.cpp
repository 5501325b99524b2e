/*
 * Builds a Bullet world from a layout and steps it: a triangle ground, static boxes, box cars
 * carried by ray-cast springs, and capsule characters moved by setting their velocity. Impl owns
 * the shapes and bodies, while its car and character lists hold plain pointers to those bodies.
 * Each step casts the wheel rays against the poses left by the previous one, applies the spring
 * forces and then lets Bullet advance once, so a character velocity set beforehand takes effect in
 * that step.
 */
#include "engine/physics/BulletReferenceScene.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/PhysicsInternals.hpp"

namespace engine {

using detail::fromBt;
using detail::toBt;

namespace {
// The closest hit that is not the car itself.
struct NotSelf final : btCollisionWorld::ClosestRayResultCallback {
    NotSelf(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestRayResultCallback(from, to), self_(self) {}
    // A wheel ray may cross its own chassis box, which would read as ground. The car's proxy is
    // dropped here, and the base class still applies the usual group and mask filter to the rest.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self_ && ClosestRayResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* self_;
};
}  // namespace

// Member order matters: destruction runs backwards, so bodies go before the shapes they use,
// shapes before the ground mesh and its arrays, and the world after all of these.
struct BulletReferenceScene::Impl {
    struct Car {
        btRigidBody* body = nullptr;
        ReferenceSceneLayout::Car layout;
    };

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    // Bullet's vertex array keeps pointers into these two vectors, so they must not be resized
    // once groundMesh exists.
    std::vector<float> groundVertices;
    std::vector<int> groundIndices;
    std::unique_ptr<btTriangleIndexVertexArray> groundMesh;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<Car> cars;
    std::vector<btRigidBody*> characters;

    // Zero mass leaves the inertia at zero, which Bullet treats as a static body. The returned
    // pointer stays valid while `objects` holds the body, since growing that vector moves only the
    // unique_ptrs.
    btRigidBody* addBody(btCollisionShape* shape, float mass, Vec3 position) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(toBt<btVector3>(position));
        info.m_linearSleepingThreshold = 0.1f;
        info.m_angularSleepingThreshold = 0.1f;
        auto body = std::make_unique<btRigidBody>(info);
        btRigidBody* raw = body.get();
        world.addRigidBody(raw);
        objects.push_back(std::move(body));
        return raw;
    }
};

BulletReferenceScene::BulletReferenceScene(const ReferenceSceneLayout& layout) : impl_(std::make_unique<Impl>()) {
    (void)detail::bulletHeapInstalled();  // the same heap as the layer's worlds
    Impl& s = *impl_;
    s.world.setGravity(toBt<btVector3>(layout.gravity));
    // Static objects sleep and are not re-bounded every step, so they settle
    // in the broadphase's tree of static objects, as the layer keeps them.
    // Rebuilding that tree once they have settled (optimizeBroadphase) makes
    // Bullet's own rays cheaper; for the layer's ray walk the tree as built
    // by insertion is the cheaper one, so the layer does not rebuild it.
    s.world.setForceUpdateAllAabbs(false);
    const float h = layout.groundHalfSize;
    // Both triangles are wound so that their normals point up: for the first, (0, 0, 2h) x (2h, 0,
    // 2h) gives +y.
    s.groundVertices = {-h, 0, -h, -h, 0, h, h, 0, h, h, 0, -h};
    s.groundIndices = {0, 1, 2, 0, 2, 3};
    s.groundMesh = std::make_unique<btTriangleIndexVertexArray>(2, s.groundIndices.data(), 3 * sizeof(int), 4,
                                                                s.groundVertices.data(), 3 * sizeof(float));
    s.shapes.push_back(std::make_unique<btBvhTriangleMeshShape>(s.groundMesh.get(), true));
    auto ground = std::make_unique<btCollisionObject>();
    ground->setCollisionShape(s.shapes.back().get());
    ground->forceActivationState(ISLAND_SLEEPING);
    s.world.addCollisionObject(ground.get());
    s.objects.push_back(std::move(ground));

    for (const auto& box : layout.statics) {
        s.shapes.push_back(std::make_unique<btBoxShape>(toBt<btVector3>(box.halfExtents)));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(s.shapes.back().get());
        object->getWorldTransform().setOrigin(toBt<btVector3>(box.position));
        object->forceActivationState(ISLAND_SLEEPING);
        s.world.addCollisionObject(object.get());
        s.objects.push_back(std::move(object));
    }
    for (const auto& car : layout.cars) {
        s.shapes.push_back(std::make_unique<btBoxShape>(toBt<btVector3>(car.halfExtents)));
        btRigidBody* body = s.addBody(s.shapes.back().get(), car.mass, car.position);
        s.cars.push_back({body, car});
    }
    for (const auto& c : layout.characters) {
        // Bullet measures a capsule between its sphere centres, so the end caps come off: 1.8 - 2
        // * 0.4 = 1.0. A height below the diameter gives 0, in effect a sphere.
        s.shapes.push_back(std::make_unique<btCapsuleShape>(c.radius, std::max(0.0f, c.height - 2.0f * c.radius)));
        btRigidBody* body = s.addBody(s.shapes.back().get(), c.mass, c.position);
        // No rotation on any axis, so contacts cannot tip the capsule over.
        body->setAngularFactor(btVector3(0, 0, 0));
        s.characters.push_back(body);
    }
}

void BulletReferenceScene::optimizeBroadphase() { impl_->broadphase.optimize(); }

BulletReferenceScene::~BulletReferenceScene() {
    // The world must let go of the objects while they still exist: they are destroyed before it,
    // and its destructor visits whatever is still registered.
    for (auto& object : impl_->objects) impl_->world.removeCollisionObject(object.get());
}

void BulletReferenceScene::setCharacterVelocity(std::size_t i, Vec3 horizontal) {
    btRigidBody* body = impl_->characters.at(i);
    // Keeping the vertical part lets a fall continue to build up although the velocity is written
    // anew.
    const btScalar vy = body->getLinearVelocity().y();
    body->setLinearVelocity(btVector3(horizontal.x, vy, horizontal.z));
    // Setting a velocity does not wake a sleeping body, and Bullet would not move it.
    body->activate(true);
}

int BulletReferenceScene::castDownRays(std::span<const Vec3> origins, float length) const {
    int hits = 0;
    for (const Vec3& o : origins) {
        const btVector3 from = toBt<btVector3>(o);
        const btVector3 to = from - btVector3(0, length, 0);
        btCollisionWorld::ClosestRayResultCallback ray(from, to);
        impl_->world.rayTest(from, to, ray);
        hits += ray.hasHit() ? 1 : 0;
    }
    return hits;
}

void BulletReferenceScene::step(float dt) {
    Impl& s = *impl_;
    for (Impl::Car& car : s.cars) {
        btRigidBody& body = *car.body;
        const btTransform& t = body.getWorldTransform();
        const btVector3 up = t.getBasis().getColumn(1);
        const ReferenceSceneLayout::Car& c = car.layout;
        const float reach = c.suspensionDistance + c.wheelRadius;
        // Each wheel's equal share of the mass: 1000 / 4 = 250 kg. The lower bound of 1 avoids
        // dividing by zero for a car without wheels.
        const float sprung = c.mass / static_cast<float>(std::max<std::size_t>(c.wheels.size(), 1));
        for (const Vec3& local : c.wheels) {
            const btVector3 from = t * toBt<btVector3>(local);
            const btVector3 to = from - up * reach;
            NotSelf ray(from, to, &body);
            s.world.rayTest(from, to, ray);
            if (!ray.hasHit()) continue;
            // What is left of the ray past the hit is how far the spring is pushed in. With a
            // reach of 0.3 + 0.4 = 0.7, a hit at fraction 0.8 gives 0.14; the clamp stops at full
            // travel.
            const float compression = std::clamp(reach * (1.0f - ray.m_closestHitFraction), 0.0f, c.suspensionDistance);
            const btVector3 relative = ray.m_hitPointWorld - t.getOrigin();
            // Positive while this point of the body sinks along its up axis, so the damper adds
            // load in compression and takes it away on rebound.
            const float speed = -body.getVelocityInLocalPoint(relative).dot(up);
            // At the target compression of 0.5 * 0.3 = 0.15 the spring term vanishes and the wheel
            // carries just its share, 250 * 9.81 = 2452.5 N. At 0.14 and no speed it carries 350 N
            // less. The lower bound of zero keeps the spring from pulling the car down.
            const float load =
                std::max(0.0f, sprung * 9.81f + c.spring * (compression - c.targetPosition * c.suspensionDistance) +
                                   c.damper * speed);
            body.applyForce(up * load, relative);
        }
        // Forces alone do not wake a body, so a car that fell asleep would ignore its suspension.
        body.activate(true);
    }
    // With zero substeps Bullet takes one step of exactly dt, without storing leftover time or
    // interpolating, and clears the applied forces afterwards.
    s.world.stepSimulation(dt, 0, dt);
}

Vec3 BulletReferenceScene::carPosition(std::size_t i) const {
    return fromBt(impl_->cars.at(i).body->getWorldTransform().getOrigin());
}

Vec3 BulletReferenceScene::characterPosition(std::size_t i) const {
    return fromBt(impl_->characters.at(i)->getWorldTransform().getOrigin());
}

}  // namespace engine
