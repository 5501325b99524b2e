#pragma once
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

// A ribbon left behind a moving object. Once per frame (the render pass),
// while emitting, the object's world position is added as a new point when it
// lies at least minVertexDistance from the newest point; points older than
// `time` seconds of game time fade out and are dropped.
class TrailRenderer : public Renderer {
    ENGINE_TYPE(TrailRenderer)
    TrailRenderer() = default;
    TrailRenderer(const TrailRenderer& other);

    // Seconds a point lives.
    float time = 5.0f;
    float minVertexDistance = 0.1f;
    // While false no new points are added; the existing ones still age.
    bool emitting = true;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    // Removes every point.
    void clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    // World position of point `index`, oldest first; zero (error log) outside [0, positionCount()).
    Vec3 getPosition(int index) const;
    Bounds bounds() const override;

    // The render pass of a frame `delta` seconds of game time long: drops old
    // points, then adds the object's position.
    void record(float now, float delta);

    void onEnable() override;
    void onDisable() override;

private:
    struct Point {
        Vec3 position;
        float born = 0.0f;
    };
    // Makes room for every point the trail can hold at one point per frame of
    // `delta` seconds, so a trail reaches its full length with one allocation
    // and a reused trail (its points cleared) with none.
    void reserveFor(float delta);

    std::vector<Point> points_;
};

}  // namespace engine
