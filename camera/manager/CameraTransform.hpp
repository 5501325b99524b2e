#pragma once
#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"

namespace engine {
class Camera;
}

namespace Game {

class MultiCamera;

// The pose of the camera while it blends from the old camera mode into the
// new one: the stored pose is pulled towards where the new mode put the
// camera, and put on the camera, each frame until the two agree.
struct CameraTransform {
    engine::Vec3 pos;
    engine::Quat rot;
    float fov = 60.0f;  // degrees
    engine::Vec3 posVel;
    engine::Vec3 rotVel;  // per-axis angular velocities, degrees per second
    float fovVel = 0.0f;
    float timeout = 0.0f;     // seconds since the blend began
    float speedRatio = 1.0f;  // share of the smoothing time still in force

    CameraTransform() = default;
    // The camera's pose and field of view, at rest.
    explicit CameraTransform(const MultiCamera& camera);
    explicit CameraTransform(const engine::Camera& camera);

    // One blend step of the frame: smooths the stored pose towards the
    // camera's (smoothing time speedRatio * speed, shrinking to 0 over
    // timeMax seconds, so the blend always converges) and puts it on the
    // camera. True while the two still differ.
    bool Interpolate(MultiCamera& camera, float speed, float timeMax);
    bool Interpolate(engine::Camera& camera, float speed, float timeMax);

private:
    // The step on plain values: the camera's pose and field of view in,
    // the blended ones out (written back by the caller).
    bool step(engine::Vec3& cameraPos, engine::Quat& cameraRot, float& cameraFov, float speed, float timeMax);
};

}  // namespace Game
