#pragma once
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/event/Event.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/common/SceneInstance.hpp"
#include "foundation/update/SlowUpdateProc.hpp"

namespace Game::GlobalComponent {

// The city as a square grid of square sectors centred on this component's
// object. It keeps the sectors around the viewer active (the viewer's sector
// and its neighbours, plus the block one sector ahead while the viewer moves
// faster than 15 m/s) and tells listeners which sectors became active and
// which inactive. Re-evaluated from the physics step every
// SectorUpdateTime / (0.2 * speed + 1) seconds: 2 s standing, 0.5 s at 15 m/s.
//
// Sector index = column + row * SectorLineCount; columns count along x and
// rows along z from the grid's start corner (position - extent / 2). Height
// is ignored. -1 is "outside the grid".
//
// Main thread only; the events are raised synchronously inside the physics
// step, with spans that are valid only during the call. A re-evaluation
// allocates nothing.
class SectorManager final : public engine::Behaviour {
public:
    static constexpr float VelocityEpsilon = 0.1f;          // m/s; slower counts as standing
    static constexpr float ExtraSectorsAtVelocity = 15.0f;  // m/s; faster looks ahead

    // Listeners get the sector indices that changed.
    using SectorStatusChange = engine::Event<std::span<const int>>;

    struct SectorCoords {
        int column = 0;  // along x
        int row = 0;     // along z
    };

    // The live manager; throws engine::Error("SectorManager is not initialized")
    // when none has woken or the last one was destroyed.
    static SectorManager& Instance();
    // The live manager, or nullptr (no error) when there is none.
    static SectorManager* InstanceOrNull();

    // --- tunables (scene data) -----------------------------------------------------
    float SectorUpdateTime = 2.0f;             // s, the interval standing still
    float SectorUpdateTimeSpeedFactor = 0.2f;  // how much speed shortens it
    float SectorSize = 100.0f;                 // m, edge of one sector
    int SectorLineCount = 10;                  // sectors per grid edge
    bool IsDebug = false;                      // keeps the last announced sets
    // The viewer; when none is set at first use, the main camera (the first
    // active object tagged "MainCamera").
    engine::Ref<engine::Transform> dynamicWorldCenter;

    // --- queries -----------------------------------------------------------------------
    // The viewer's position (finding the main camera on first use).
    engine::Vec3 DynamicWorldCenter();
    // SectorSize, doubled while extra sectors are in use.
    float DynamicSectorSize() const { return IsExtraSectors() ? SectorSize * 2.0f : SectorSize; }
    // Whether the speed estimate exceeds 15 m/s.
    bool IsExtraSectors() const { return dynamicCenterVelocity.magnitude() > ExtraSectorsAtVelocity; }
    float SectorCount() const { return static_cast<float>(SectorLineCount) * static_cast<float>(SectorLineCount); }

    // The sector of a position; -1 outside the grid. A position beyond the
    // grid's corners logs "Out of sector net for Position: (x, y, z)"; one
    // exactly on the far edge gives -1 without a message.
    int GetSector(engine::Vec3 pos) const;
    // x + z * SectorLineCount, or -1 when either lies outside [0, SectorLineCount).
    int SectorByCoords(int x, int z) const;
    SectorCoords GetSectorCoords(int sector) const;
    engine::Vec3 GetSectorCenter(int sector) const;
    // Distance between the sectors' column/row coordinates, in sectors.
    float DistanceInSectors(int sector1, int sector2) const;
    // The existing neighbours (column offset -1, 0, +1 outer; row offset -1, 0,
    // +1 inner; centre skipped), then the centre last: 4 at a corner, 6 on an
    // edge, 9 inside; empty for an index outside the grid.
    std::vector<int> GetAroundSectors(int centerSector) const;
    // The same into `out` (cleared first), without allocating once it has room for 9.
    void GetAroundSectors(int centerSector, std::vector<int>& out) const;
    // The viewer's sector or one of the active sectors.
    bool IsInActiveSector(engine::Vec3 pos) const;
    // The active sectors, then the viewer's sector (so it is listed twice).
    std::vector<int> GetAllActiveSectors() const;
    // Appends the same to `listToFil`, without clearing it.
    void GetAllActiveSectorsNonAlloc(std::vector<int>& listToFil) const;

    int ViewerSector() const { return viewerSector; }
    std::span<const int> ActiveSectors() const { return activeSectors; }
    engine::Vec3 DynamicCenterVelocity() const { return dynamicCenterVelocity; }
    // The interval until the next re-evaluation.
    float CurrentUpdateInterval() const { return sectorUpdateProc ? sectorUpdateProc->UpdateTime() : 0.0f; }

    // With IsDebug: the last announced sets.
    const std::vector<int>& DebugActiveSectors() const { return debugActiveSectors; }
    const std::vector<int>& DebugDeactiveSectors() const { return debugDeactiveSectors; }

    // --- listeners -----------------------------------------------------------------------
    // There is no removal; a listener bound to a component is dropped when
    // that component is destroyed.
    template <class... L>
    void AddOnActivateListener(L&&... onChange) {
        activateSectors.add(std::forward<L>(onChange)...);
    }
    template <class... L>
    void AddOnDeactivateListener(L&&... onChange) {
        deactivateSectors.add(std::forward<L>(onChange)...);
    }

    // After the player's death: at the next re-evaluation every active sector
    // is announced inactive, and at the one after that active again.
    void PlayerDieEvent() { refreshSectors = true; }

    SectorManager();
    SectorManager(const SectorManager&) = delete;

    void onWake() override;
    void onPhysicsStep() override;

private:
    engine::Vec3 StartCorner() const;
    engine::Vec3 EndCorner() const;
    void Reevaluate();
    // Adds the sector to the insertion-ordered set unless present.
    static void addUnique(std::vector<int>& set, int sector);
    static bool contains(std::span<const int> set, int sector);

    static inline SceneInstance<SectorManager> instance{"SectorManager"};

    SectorStatusChange activateSectors;
    SectorStatusChange deactivateSectors;
    std::optional<SlowUpdateProc> sectorUpdateProc;
    int viewerSector = -1;
    std::vector<int> activeSectors;
    std::vector<int> debugActiveSectors;
    std::vector<int> debugDeactiveSectors;
    engine::Vec3 dynamicCenterVelocity{};  // previous minus current position, per second; y is 0
    engine::Vec3 dynamicWorldCenterOld{};
    bool missingViewerLogged = false;
    bool refreshSectors = false;
    bool initialised = false;

    // Scratch sets of a re-evaluation, kept for their capacity.
    std::vector<int> newSet;
    std::vector<int> aheadSet;
    std::vector<int> activated;
    std::vector<int> deactivated;
    std::vector<int> previous;
};

}  // namespace Game::GlobalComponent
