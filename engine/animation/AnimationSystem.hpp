#pragma once
// The engine module that runs animation in the frame:
//   - inside each physics step (onPhysicsAnimate), the animators in
//     AnimatePhysics mode update on the fixed step;
//   - in the animation phase before the late update (onAnimate), the
//     animators in Normal mode update on the scaled frame time (0 while the
//     time scale is 0), those in UnscaledTime mode on the unscaled frame
//     time, and the legacy clip players on the scaled frame time.
// Animators and players join when they are enabled and leave when disabled,
// and update in the order they joined.
//
// Add it to the host: engine.addModule(std::make_unique<AnimationSystem>()).
// It registers the animation asset loaders (clips, controllers, avatars) with
// the host's resources. Physics-rate animators must run before the
// simulation, so add this module before the physics module.
#include <cstddef>
#include <vector>

#include "engine/host/EngineModule.hpp"

namespace engine {

class Animation;
class Animator;
class Engine;

class AnimationSystem final : public EngineModule {
public:
    // Registers the asset loaders with the current host's resources, when there is a host.
    AnimationSystem();
    explicit AnimationSystem(Engine& engine);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // The module of the current host; null when there is no host or it has none.
    static AnimationSystem* current();

    void onPhysicsAnimate(Engine& engine) override;
    void onAnimate(Engine& engine) override;

    // Joined animators and players (the enabled ones on active objects).
    std::size_t animatorCount() const;
    std::size_t clipPlayerCount() const;

private:
    friend class Animator;
    friend class Animation;

    // The joined members, in joining order. Members that leave during a pass
    // leave a hole, closed after it; members that join during a pass wait for the next.
    template <class T>
    struct Members {
        std::vector<T*> list;
        std::vector<T*> joining;
        bool running = false;
        bool holes = false;
        void add(T& member);
        void remove(T& member);
        std::size_t size() const;
        template <class Fn>
        void run(Fn&& fn);
    };

    void add(Animator& animator);
    void remove(Animator& animator);
    void add(Animation& player);
    void remove(Animation& player);

    Members<Animator> animators_;
    Members<Animation> players_;
};

}  // namespace engine
