#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Text.hpp"
#include "services/debug/DebugUnit.hpp"

namespace Game {

// The debug overlay's panel of one full-screen ad kind (interstitial, rewarded
// or app-open): a row for the mediation SDK and one for the second ad network,
// the panel's source, info, revenue and paid-impression lines, and a free text
// line where the ads facade writes the outcome of each interstitial request.
class DebugFullScreenAdsManager : public engine::Behaviour {
public:
    enum class FORMAT { MEDIATION = 0, NETWORK2 = 1 };
    static std::string_view Name(FORMAT source);

    engine::Ref<engine::Text> sourceText;
    engine::Ref<engine::Text> revText;
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::Text> impressionText;
    engine::Ref<engine::Text> debugText;
    std::array<DebugUnit1, 2> unit;
    int impression = 0;
    double totalRev = 0.0;

    // Every row to its defaults; source "----", revenue "Total revenue: 0$",
    // info and impressions "----".
    void Init();
    void Load(FORMAT source, std::string_view sub);
    void Loaded(FORMAT source, std::string_view unitDescription, std::string_view info);
    void LoadFail(FORMAT source, std::string_view sub, std::string_view info);
    void DisplayFail(FORMAT source, std::string_view sub, std::string_view info);
    void Dismissed(FORMAT source, std::string_view sub, std::string_view info);
    void TimeOut(FORMAT source, std::string_view sub);
    // A paid impression: the row shows as displayed and both totals grow
    // (the panel's in the paid currency, the row's in "$").
    void UpdateRev(FORMAT source, double revenue, std::string_view currency);
    // Puts `text` into the panel's text line (nothing when the line is not set).
    void UpdateDebugText(const std::string& text);

private:
    DebugUnit1& row(FORMAT source) { return unit[static_cast<std::size_t>(source) % unit.size()]; }
    void setRow(FORMAT source, ADS_STATUS status, std::string_view sub, std::string_view info);
};

}  // namespace Game
