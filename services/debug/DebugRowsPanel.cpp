/*
 * Turns ad reports into row texts and panel totals for the panels that derive from it. Each row
 * method looks its row up first and returns when there is none, so an unknown index changes
 * neither the row nor the totals. LoadedRow stores the unit description, which ShowRow later puts
 * on the panel and back on the row.
 */
#include "services/debug/DebugRowsPanel.hpp"

#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

namespace Game {

void DebugRowsPanel::Init() {
    for (DebugUnit0& row : unit) row.SetDefault();
    SetDebugText(sourceText, "----");
    SetDebugText(revText, "Total revenue: 0$");
    SetDebugText(infoText, "----");
    totalRev = 0.0;
    impression = 0;
}

void DebugRowsPanel::LoadRow(std::size_t index, std::string_view sub, std::string_view info) {
    DebugUnit0* row = rowAt(index);
    if (!row) return;
    row->SetStatus(ADS_STATUS::LOADING);
    row->SetSub(sub);
    row->SetInfo(info);
}

void DebugRowsPanel::LoadedRow(std::size_t index, std::string_view unitDescription, std::string_view info) {
    DebugUnit0* row = rowAt(index);
    if (!row) return;
    row->SetStatus(ADS_STATUS::LOADED);
    // Kept apart from the sub line, which LoadRow, LoadFailRow and HideRow overwrite.
    row->info = unitDescription;
    row->SetSub(unitDescription);
    row->SetInfo(info);
}

void DebugRowsPanel::LoadFailRow(std::size_t index, std::string_view sub, std::string_view info) {
    DebugUnit0* row = rowAt(index);
    if (!row) return;
    row->SetStatus(ADS_STATUS::LOADFAIL);
    row->SetSub(sub);
    row->SetInfo(info);
}

// The row's sub line takes the stored description, so the `sub` argument goes to its info line
// instead. Before the first load that description is empty.
void DebugRowsPanel::ShowRow(std::size_t index, std::string_view sourceName, std::string_view sub) {
    DebugUnit0* row = rowAt(index);
    if (!row) return;
    SetDebugText(sourceText, sourceName);
    SetDebugText(infoText, row->info);
    row->SetStatus(ADS_STATUS::SHOWING);
    row->SetSub(row->info);
    row->SetInfo(sub);
}

void DebugRowsPanel::HideRow(std::size_t index) {
    DebugUnit0* row = rowAt(index);
    if (!row) return;
    row->SetStatus(ADS_STATUS::HIDE);
    // Only the visible texts are emptied; the stored description survives, so the next ShowRow can
    // still use it.
    row->SetSub("");
    row->SetInfo("");
}

// After Init, payments of 0.25 and 0.5 in "EUR" to one row with `panelInDollars` set give "Total
// revenue: 0.75$" and "Paid rev count: 2" on the panel, and "Total revenue: 0.75EUR | Count: 2" on
// the row.
void DebugRowsPanel::UpdateRevRow(std::size_t index, double revenue, std::string_view currency,
                                  bool panelInDollars) {
    DebugUnit0* row = rowAt(index);
    if (!row) return;
    totalRev += revenue;
    SetDebugText(revText, "Total revenue: " + DebugNumber(totalRev) + (panelInDollars ? "$" : std::string(currency)));
    ++impression;
    SetDebugText(impressionText, "Paid rev count: " + std::to_string(impression));
    row->totalValue += revenue;
    ++row->impression;
    row->SetTotalRev("Total revenue: " + DebugNumber(row->totalValue) + std::string(currency) +
                     " | Count: " + std::to_string(row->impression));
}

void DebugRowsPanel::SetCheckToggleRow(std::size_t index, bool on) {
    DebugUnit0* row = rowAt(index);
    if (!row) return;
    if (engine::Toggle* toggle = row->checkToggle.get()) toggle->setIsOn(on);
}

}  // namespace Game
