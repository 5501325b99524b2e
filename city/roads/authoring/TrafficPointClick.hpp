#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// Authoring aid for placing road nodes by clicking (the placing itself is
// the editor's): its settings, the last placed node of each network, and
// undoing the last placed node. One per scene.
class TrafficPointClick : public engine::Behaviour {
    ENGINE_TYPE(TrafficPointClick)

public:
    // The containers of the two networks.
    static constexpr const char* VehicleNodesName = "VehicleNodes";
    static constexpr const char* PedestrianNodesName = "PedestrianNodes";

    // The editor's settings.
    static inline bool SelectCarTraffic = false;
    static inline bool SelectPedestrianTraffic = false;
    static inline bool SelectPedestrianNodeNet = false;
    static inline int netLenth = 5;
    static inline float distanceBetweenNodes = 10.0f;
    static inline bool connectNextNode = true;
    static inline bool DrawCursor = false;
    static inline engine::Vec3 CursorPosition;

    // The last placed car node and sidewalk node.
    engine::Ref<engine::GameObject> CarsNode;
    engine::Ref<engine::GameObject> PedestrainNode;
    bool CarTrafficSelected = false;
    bool PedestrianTrafficSelected = false;
    bool PedestrianNodeNetSelected = false;
    bool DrawCursorSelected = false;
    int NodeNetLenth = 5;
    float DistanceBetweenNodes = 5.0f;
    bool ConnectNextNode = true;
    std::string DeleteLastPoint;
    std::string ClearLastPoint;
    // The placed node objects, in placing order.
    std::vector<engine::Ref<engine::GameObject>> tmpArray;
    std::vector<engine::Ref<engine::GameObject>> pedestrianList;
    bool selectCarTrafficCurrState = false;
    bool selectPedestrainTrafficCurrState = false;
    bool selectPedestrianNodeNetCurrState = false;

    TrafficPointClick() = default;
    TrafficPointClick(const TrafficPointClick&) = default;

    // The scene's component, looked up on first use (and again once it is
    // gone); when there is none, logs the error "TrafficManagerBCKP/
    // TrafficPointClick отсутствует на сцене" and returns nullptr.
    static TrafficPointClick* Instance();

    // Destroys the last placed node at once and forgets it; the new last
    // one becomes CarsNode or PedestrainNode by its container. Nothing
    // when nothing was placed.
    void CtrlZ();
    // Empties the links of the last placed node.
    void ClearLastLinks();

private:
    static inline engine::Ref<TrafficPointClick> instance;
};

}  // namespace Game
