/*
 * Adapts the shared rows panel to a single native ad source. Each report turns its FORMAT into a
 * row index and goes to the matching base method, which does the work; this class adds only the
 * source label and the choice of currency.
 */
#pragma once
#include <string_view>

#include "services/debug/DebugRowsPanel.hpp"

namespace Game {

// The debug overlay's native ad panel: one row, the second network's native ad.
class DebugNativeManager : public DebugRowsPanel {
public:
    enum class FORMAT { NA_NETWORK2 = 0 };
    static std::string_view Name(FORMAT) { return "NA_NETWORK2"; }

    // The base ignores an index beyond the vector, so without this row every report would be
    // dropped.
    DebugNativeManager() { unit.resize(1); }

    void Load(FORMAT source, std::string_view sub, std::string_view info) { LoadRow(row(source), sub, info); }
    void Loaded(FORMAT source, std::string_view unitDescription, std::string_view info) {
        LoadedRow(row(source), unitDescription, info);
    }
    void LoadFail(FORMAT source, std::string_view sub, std::string_view info) { LoadFailRow(row(source), sub, info); }
    void Show(FORMAT source, std::string_view sub) { ShowRow(row(source), Name(source), sub); }
    void Hide(FORMAT source) { HideRow(row(source)); }
    // Panel and row totals in the paid currency.
    void UpdateRev(FORMAT source, double revenue, std::string_view currency) {
        UpdateRevRow(row(source), revenue, currency, false);
    }
    void SetCheckToggle(FORMAT source, bool on) { SetCheckToggleRow(row(source), on); }

private:
    // The enumerator's value is the index into `unit`, so the two must stay in step.
    static std::size_t row(FORMAT source) { return static_cast<std::size_t>(source); }
};

}  // namespace Game
