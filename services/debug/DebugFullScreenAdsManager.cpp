/*
 * Writes what the sources of one full-screen ad kind report into the row picked by FORMAT, and
 * keeps the panel's summary lines. The outcome calls share setRow, while Loaded also stores the
 * unit description that UpdateRev shows again later. Revenue and paid counts run from the last
 * Init, once for the panel and once for each row.
 */
#include "services/debug/DebugFullScreenAdsManager.hpp"

namespace Game {

std::string_view DebugFullScreenAdsManager::Name(FORMAT source) {
    return source == FORMAT::MEDIATION ? "MEDIATION" : "NETWORK2";
}

void DebugFullScreenAdsManager::Init() {
    for (DebugUnit1& r : unit) r.SetDefault();
    SetDebugText(sourceText, "----");
    SetDebugText(revText, "Total revenue: 0$");
    SetDebugText(infoText, "----");
    SetDebugText(impressionText, "----");
    impression = 0;
    totalRev = 0.0;
}

void DebugFullScreenAdsManager::setRow(FORMAT source, ADS_STATUS status, std::string_view sub, std::string_view info) {
    DebugUnit1& r = row(source);
    r.SetStatus(status);
    r.SetSub(sub);
    r.SetInfo(info);
}

// Does not go through setRow, because there is no info text to write: the row's info line keeps
// what it had.
void DebugFullScreenAdsManager::Load(FORMAT source, std::string_view sub) {
    DebugUnit1& r = row(source);
    r.SetStatus(ADS_STATUS::LOADING);
    r.SetSub(sub);
}

void DebugFullScreenAdsManager::Loaded(FORMAT source, std::string_view unitDescription, std::string_view info) {
    // Stored besides being shown, since a later load, failure or dismissal overwrites the sub line
    // and UpdateRev needs the description back.
    row(source).info = unitDescription;
    setRow(source, ADS_STATUS::LOADED, unitDescription, info);
}

void DebugFullScreenAdsManager::LoadFail(FORMAT source, std::string_view sub, std::string_view info) {
    setRow(source, ADS_STATUS::LOADFAIL, sub, info);
}

void DebugFullScreenAdsManager::DisplayFail(FORMAT source, std::string_view sub, std::string_view info) {
    setRow(source, ADS_STATUS::DISPLAYFAIL, sub, info);
}

void DebugFullScreenAdsManager::Dismissed(FORMAT source, std::string_view sub, std::string_view info) {
    setRow(source, ADS_STATUS::DISMISSED, sub, info);
}

// Only the sub line changes; the row keeps its last status.
void DebugFullScreenAdsManager::TimeOut(FORMAT source, std::string_view sub) { row(source).SetSub(sub); }

// After Init, payments of 0.25 and 0.5 in "USD" for one row leave "Total revenue: 0.75USD" on the
// panel, "Total revenue: 0.75$" on the row and "Paid rev count: 2" on both.
void DebugFullScreenAdsManager::UpdateRev(FORMAT source, double revenue, std::string_view currency) {
    DebugUnit1& r = row(source);
    SetDebugText(sourceText, Name(source));
    SetDebugText(infoText, r.info);
    ++impression;
    SetDebugText(impressionText, "Paid rev count: " + std::to_string(impression));
    r.SetStatus(ADS_STATUS::DISPLAYED);
    r.SetSub(r.info);
    ++r.impression;
    r.SetImpression("Paid rev count: " + std::to_string(r.impression));
    totalRev += revenue;
    SetDebugText(revText, "Total revenue: " + DebugNumber(totalRev) + std::string(currency));
    r.totalRev += revenue;
    r.SetTotalRev("Total revenue: " + DebugNumber(r.totalRev) + "$");
}

void DebugFullScreenAdsManager::UpdateDebugText(const std::string& text) { SetDebugText(debugText, text); }

}  // namespace Game
