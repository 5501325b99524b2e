#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "services/debug/DebugUnit.hpp"

namespace engine {
class Text;
}

namespace Game {

// What the banner and the native panels of the debug overlay share: one row
// per ad source, the panel's source, info and revenue lines, and the paid
// revenue counted over all rows. The panels name the rows by their FORMAT;
// a row the panel does not have is ignored.
class DebugRowsPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> sourceText;
    engine::Ref<engine::Text> impressionText;
    engine::Ref<engine::Text> revText;
    engine::Ref<engine::Text> infoText;
    std::vector<DebugUnit0> unit;
    double totalRev = 0.0;
    int impression = 0;

    // Every row to its defaults; source "----", revenue "Total revenue: 0$", info "----".
    void Init();

protected:
    void LoadRow(std::size_t row, std::string_view sub, std::string_view info);
    void LoadedRow(std::size_t row, std::string_view unitDescription, std::string_view info);
    void LoadFailRow(std::size_t row, std::string_view sub, std::string_view info);
    void ShowRow(std::size_t row, std::string_view sourceName, std::string_view sub);
    void HideRow(std::size_t row);
    // The panel's revenue line ends in the row's currency, or in "$" when
    // `panelInDollars`.
    void UpdateRevRow(std::size_t row, double revenue, std::string_view currency, bool panelInDollars);
    void SetCheckToggleRow(std::size_t row, bool on);

    DebugUnit0* rowAt(std::size_t row) { return row < unit.size() ? &unit[row] : nullptr; }
};

}  // namespace Game
