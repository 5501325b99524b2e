#pragma once
#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Transform.hpp"

namespace Game {

// The view of one target mark on the screen.
//
// Built so far: the object the manager shows and hides; following the target
// on the screen comes with the target marks.
class UIMarkViewBase : public engine::Behaviour {};

// One placed mark: its view and the world object it points at.
struct MarkContainer {
    engine::Ref<UIMarkViewBase> mark;
    engine::Ref<engine::Transform> target;
    float MinDistanceView = 3.0f;  // hidden when the target is nearer; 0 or less never hides
    engine::Vec3 offset;

    engine::Ref<engine::Transform> Target() const { return target; }
};

// The target marks of the game interface: the quest arrow (the static mark)
// and the marks of the target searches.
//
// Built so far: the quest arrow's target and whether its view is shown, which
// the quest hub sets. Placing the marks on the screen, the dynamic marks and
// their kinds come with the target marks.
class UIMarkManager : public engine::Behaviour {
public:
    MarkContainer m_StaticMark;

    // The manager, or nullptr.
    static UIMarkManager* Instance();
    static bool InstanceExist();

    engine::Ref<engine::Transform> TargetStaticMark() const { return m_StaticMark.target; }
    void SetTargetStaticMark(engine::Ref<engine::Transform> target) { m_StaticMark.target = target; }
    // Activates or deactivates the quest arrow's view object, only when that changes it.
    void ActivateStaticMark(bool active);

    void onWake() override;
    void onDestroy() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    static engine::Ref<UIMarkManager> instance;
};

}  // namespace Game
