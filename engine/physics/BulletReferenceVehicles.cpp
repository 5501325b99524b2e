/*
 * Builds a Bullet world with a flat ground and one four-wheeled btRaycastVehicle per start point,
 * then drives them all with one set of controls. The cars share a chassis box, a raycaster and a
 * tuning, while each has its own compound shape, motion state and body. setControls() only stores
 * values; step() hands them to the vehicles, which the world then updates as actions within its
 * single step.
 */
#include "engine/physics/BulletReferenceVehicles.hpp"

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

namespace engine {

struct BulletReferenceVehicles::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btTriangleMesh groundMesh;
    std::unique_ptr<btBvhTriangleMeshShape> groundShape;
    std::unique_ptr<btDefaultMotionState> groundMotion;
    std::unique_ptr<btRigidBody> groundBody;
    std::unique_ptr<btBoxShape> chassisShape;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
    std::vector<std::unique_ptr<btCompoundShape>> shapes;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> chassis;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    float engineForce = 0.0f;
    float topSpeedKmh = 0.0f;
    float steerRadians = 0.0f;

    // This body runs before any member is destroyed, so the world drops its vehicles and bodies
    // while they are still alive. The ground is checked because it is null until the constructor
    // has made it.
    ~Impl() {
        for (auto& v : vehicles) world.removeAction(v.get());
        for (auto& b : chassis) world.removeRigidBody(b.get());
        if (groundBody) world.removeRigidBody(groundBody.get());
    }
};

BulletReferenceVehicles::BulletReferenceVehicles(const ReferenceVehicleLayout& layout)
    : impl_(std::make_unique<Impl>()) {
    Impl& s = *impl_;
    s.world.setGravity({0.0f, -9.81f, 0.0f});
    const float h = layout.groundHalfSize;
    s.groundMesh.addTriangle({-h, 0, -h}, {-h, 0, h}, {h, 0, h});
    s.groundMesh.addTriangle({-h, 0, -h}, {h, 0, h}, {h, 0, -h});
    s.groundShape = std::make_unique<btBvhTriangleMeshShape>(&s.groundMesh, true);
    s.groundMotion = std::make_unique<btDefaultMotionState>();
    s.groundBody = std::make_unique<btRigidBody>(0.0f, s.groundMotion.get(), s.groundShape.get());
    s.world.addRigidBody(s.groundBody.get());
    s.raycaster = std::make_unique<btDefaultVehicleRaycaster>(&s.world);

    const Vec3 e = layout.chassisHalfExtents;
    s.chassisShape = std::make_unique<btBoxShape>(btVector3(e.x, e.y, e.z));
    // Bullet's suspension figures are per kilogram of the chassis; four wheels share it.
    s.tuning.m_suspensionStiffness = layout.spring / (layout.mass * 0.25f);
    s.tuning.m_suspensionDamping = layout.damper / (layout.mass * 0.25f);
    // Bullet damps compression and rebound by separate figures; the layout has one damper, so both
    // get the same value.
    s.tuning.m_suspensionCompression = s.tuning.m_suspensionDamping;
    // Metres to centimetres: 0.3 becomes 30.
    s.tuning.m_maxSuspensionTravelCm = layout.suspensionDistance * 100.0f;
    s.tuning.m_frictionSlip = 1.0f;
    s.tuning.m_maxSuspensionForce = 1e6f;
    const float x = layout.track * 0.5f;
    const float z = layout.wheelBase * 0.5f;
    const float y = layout.wheelHeight;
    // The +z pair comes first, so wheels 0 and 1 are the front ones that step() steers. By default
    // wheel 0 sits at (-0.8, 0.5, 1.3).
    const btVector3 corners[4] = {{-x, y, z}, {x, y, z}, {-x, y, -z}, {x, y, -z}};
    for (const Vec3& start : layout.starts) {
        // A btBoxShape is centred on its own origin. The compound lifts it by chassisCentreY,
        // which leaves the body's origin, its centre of mass, below the middle of the box.
        auto shape = std::make_unique<btCompoundShape>();
        btTransform local;
        local.setIdentity();
        local.setOrigin({0.0f, layout.chassisCentreY, 0.0f});
        shape->addChildShape(local, s.chassisShape.get());
        btVector3 inertia;
        shape->calculateLocalInertia(layout.mass, inertia);
        btTransform at;
        at.setIdentity();
        at.setOrigin({start.x, start.y, start.z});
        auto motion = std::make_unique<btDefaultMotionState>(at);
        auto body = std::make_unique<btRigidBody>(layout.mass, motion.get(), shape.get(), inertia);
        // A car at rest must not fall asleep, since step() wakes no body before applying the
        // engine force.
        body->setActivationState(DISABLE_DEACTIVATION);
        s.world.addRigidBody(body.get());
        auto vehicle = std::make_unique<btRaycastVehicle>(s.tuning, body.get(), s.raycaster.get());
        // Right is x, up is y and forward is z, matching the corner positions above.
        vehicle->setCoordinateSystem(0, 1, 2);
        // Each wheel's ray points down from its corner and covers suspension length plus radius,
        // 0.3 + 0.4 = 0.7 by default.
        for (int w = 0; w < 4; ++w)
            vehicle->addWheel(corners[w], {0, -1, 0}, {-1, 0, 0}, layout.suspensionDistance, layout.wheelRadius,
                              s.tuning, w < 2);
        s.world.addAction(vehicle.get());
        // Only the owning pointers move here; the addresses that the world and vehicle already
        // hold stay good.
        s.shapes.push_back(std::move(shape));
        s.motions.push_back(std::move(motion));
        s.chassis.push_back(std::move(body));
        s.vehicles.push_back(std::move(vehicle));
    }
}

BulletReferenceVehicles::~BulletReferenceVehicles() = default;

void BulletReferenceVehicles::setControls(float engineForce, float topSpeedKmh, float steerDegrees) {
    impl_->engineForce = engineForce;
    impl_->topSpeedKmh = topSpeedKmh;
    impl_->steerRadians = steerDegrees * SIMD_RADS_PER_DEG;
}

void BulletReferenceVehicles::step(float dt) {
    Impl& s = *impl_;
    for (auto& v : s.vehicles) {
        // A wheel keeps its last engine force, so zero has to be written once the car reaches the
        // top speed; leaving the call out would keep it accelerating.
        const float force = v->getCurrentSpeedKmHour() < s.topSpeedKmh ? s.engineForce : 0.0f;
        for (int w = 0; w < 4; ++w) v->applyEngineForce(force, w);
        v->setSteeringValue(s.steerRadians, 0);
        v->setSteeringValue(s.steerRadians, 1);
    }
    s.world.stepSimulation(dt, 0, dt);
}

std::size_t BulletReferenceVehicles::count() const { return impl_->vehicles.size(); }

float BulletReferenceVehicles::speedKmh(std::size_t i) const {
    // The index is not checked: i must be below count(). The speed is the one Bullet worked out in
    // its last vehicle update.
    return impl_->vehicles[i]->getCurrentSpeedKmHour();
}

}  // namespace engine
