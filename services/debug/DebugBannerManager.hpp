#pragma once
#include <string_view>

#include "services/debug/DebugRowsPanel.hpp"

namespace Game {

// The debug overlay's banner panel: the mediation banner, the second
// network's native banner and its collapsible banner, one row each.
class DebugBannerManager : public DebugRowsPanel {
public:
    enum class FORMAT { BN_MEDIATION = 0, NA_NETWORK2 = 1, CO_NETWORK2 = 2 };
    static std::string_view Name(FORMAT source);

    DebugBannerManager() { unit.resize(3); }

    void Load(FORMAT source, std::string_view sub, std::string_view info) { LoadRow(row(source), sub, info); }
    void Loaded(FORMAT source, std::string_view unitDescription, std::string_view info) {
        LoadedRow(row(source), unitDescription, info);
    }
    void LoadFail(FORMAT source, std::string_view sub, std::string_view info) { LoadFailRow(row(source), sub, info); }
    void Show(FORMAT source, std::string_view sub) { ShowRow(row(source), Name(source), sub); }
    void Hide(FORMAT source) { HideRow(row(source)); }
    // Panel total in "$", the row's in its currency.
    void UpdateRev(FORMAT source, double revenue, std::string_view currency) {
        UpdateRevRow(row(source), revenue, currency, true);
    }
    void SetCheckToggle(FORMAT source, bool on) { SetCheckToggleRow(row(source), on); }

private:
    static std::size_t row(FORMAT source) { return static_cast<std::size_t>(source); }
};

}  // namespace Game
