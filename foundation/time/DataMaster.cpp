/*
 * Fetches the current time from a web service and stores it in the profile under a property's
 * name. SavePurchaseTime sends the request and starts the Save routine, which waits for the
 * answer, has ReadTimeAnswer turn it into a local date and passes that to Record. LoadRecordedTime
 * goes the other way, from stored text through FromBinary to a date. The list of names is kept
 * both in the live component and in the profile, and the two have to change together, since
 * deletion finds the stored times through the names.
 */
#include "foundation/time/DataMaster.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Json.hpp"
#include "engine/io/Resources.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/World.hpp"
#include "engine/web/Web.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "foundation/time/TimeServiceSettings.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::DataMaster, "Game.DataMaster", engine::Behaviour) {}

std::string DataMaster::Url;
std::string DataMaster::AuthToken;

namespace {

// --- stored values: every profile call of the property times is here ----------------
using Profile = BaseProfile;

// The key under which the profile keeps the array's length; its presence is the test for whether
// the array was stored.
std::string arrayCountKey() { return std::string(DataMaster::key_array) + std::string(Profile::ArrayLengthInteline); }

std::optional<std::string> readText(const std::string& key) {
    // Tested first so that a missing value comes back as nullopt and cannot be mistaken for a
    // stored one.
    if (!Profile::HasKey(key)) return std::nullopt;
    return Profile::ResolveValueWitoutDefault<std::string>(key);
}
void storeText(const std::string& key, const std::string& text) { Profile::StoreValue(text, key); }
void clearValue(const std::string& key) { Profile::ClearValue(key); }
bool hasNames() { return Profile::HasKey(arrayCountKey()); }
// Looked for first: reading an array that was never stored would store its count.
std::vector<std::string> readNames() {
    if (!hasNames()) return {};
    return Profile::ResolveArray<std::string>(DataMaster::key_array).value_or(std::vector<std::string>{});
}
void storeNames(const std::vector<std::string>& names) { Profile::StoreArray(names, DataMaster::key_array); }
void clearNames() { Profile::ClearArray(DataMaster::key_array); }
// ---------------------------------------------------------------------------------------

constexpr std::int64_t kLocalMask = static_cast<std::int64_t>(0x8000000000000000ULL);
// Bit 63 marks a local date and bit 62 a UTC date; with neither set the kind is unspecified.
constexpr std::int64_t kUtcMask = 0x4000000000000000LL;
// The low 62 bits, which hold the tick count.
constexpr std::int64_t kTicksMask = 0x3FFFFFFFFFFFFFFFLL;
// 2^62, one more than the tick bits can hold. ToBinary adds it to bring a negative count into
// those bits, and FromBinary subtracts it again.
constexpr std::int64_t kTicksCeiling = 0x4000000000000000LL;

const engine::WallClock& clock() { return engine::Engine::current().wallClock(); }

bool isHttps(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    // The address must be longer than the scheme, so a bare scheme with no host is refused.
    return url.size() > scheme.size() && engine::sameHeaderName(url.substr(0, scheme.size()), scheme);
}

// The settings asset's values, for the statics a build or test did not set.
void fillFromSettings() {
    // With both values set, the asset is not loaded at all. Otherwise each empty one is filled on
    // its own, so a preset address can go with a token from the settings.
    if (!DataMaster::Url.empty() && !DataMaster::AuthToken.empty()) return;
    auto* settings = engine::Engine::current().resources().load<TimeServiceSettings>(TimeServiceSettings::AssetName);
    if (!settings) return;
    if (DataMaster::Url.empty() && !settings->Host.empty()) {
        // Trailing slashes are dropped, so a host written with or without them gets exactly one
        // before the path.
        std::string host = settings->Host;
        while (!host.empty() && host.back() == '/') host.pop_back();
        DataMaster::Url = host + "/" + std::string(DataMaster::TimeRequestPath);
    }
    if (DataMaster::AuthToken.empty()) DataMaster::AuthToken = settings->AuthToken;
}

}  // namespace

DataMaster* DataMaster::Instance() { return _instance.getOrFind(); }

void DataMaster::onWake() { _listOfProperty = readNames(); }

void DataMaster::SavePurchaseTime(const std::string& propertyname) {
    _propertyName = propertyname;
    std::shared_ptr<engine::WebOperation> request = SendTimeRequest();
    if (!request) return;
    startRoutine(Save(propertyname, std::move(request)));
}

// Both parameters are taken by value because the routine outlives the call that started it. A
// reference to the caller's string could dangle by the time the answer arrives, and the copy also
// keeps overlapping requests on their own names.
engine::Routine DataMaster::Save(std::string propertyName, std::shared_ptr<engine::WebOperation> request) {
    co_await request;
    std::optional<engine::DateTime> time = ReadTimeAnswer(*request);
    if (time) Record(propertyName, *time);
}

void DataMaster::Record(const std::string& propertyName, const engine::DateTime& time) {
    // The time is written before the name check, so a repeated purchase replaces the old time and
    // leaves the stored name list alone.
    storeText(propertyName, std::to_string(ToBinary(time)));
    if (std::find(_listOfProperty.begin(), _listOfProperty.end(), propertyName) != _listOfProperty.end()) return;
    _listOfProperty.push_back(propertyName);
    storeNames(_listOfProperty);
}

void DataMaster::DeleteAllPropertys() {
    if (!hasNames()) return;
    // The names come from the profile and not from a live component, so this works without one.
    // The times go first, because once the array is cleared nothing tells which keys held them.
    for (const std::string& name : readNames()) clearValue(name);
    clearNames();
    // A live recorder would otherwise write the old names back with its next record.
    if (DataMaster* live = _instance.get()) live->_listOfProperty.clear();
}

std::optional<engine::DateTime> DataMaster::UnixTimeStampToDateTime(double unixTimeStamp) {
    // NaN would slip through the range test below, as every comparison with it is false, and
    // converting it to an integer is undefined.
    if (!std::isfinite(unixTimeStamp)) return std::nullopt;
    // Half goes away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    const double ms = unixTimeStamp < 0 ? std::ceil(unixTimeStamp - 0.5) : std::floor(unixTimeStamp + 0.5);
    constexpr double kMinMs = -static_cast<double>(engine::DateTime::kTicksTo1970 / 10'000);
    constexpr double kMaxMs =
        static_cast<double>((engine::DateTime::kMaxTicks - engine::DateTime::kTicksTo1970) / 10'000);
    // Checked while still a double, so the conversion to integer and the multiplication below
    // cannot overflow.
    if (ms < kMinMs || ms > kMaxMs) return std::nullopt;
    // A millisecond is 10,000 ticks, so 1,000 ms lands 10,000,000 ticks after the start of 1970.
    const engine::DateTime utc{engine::DateTime::kTicksTo1970 + static_cast<std::int64_t>(ms) * 10'000,
                               engine::DateKind::Utc};
    return clock().toLocal(utc);
}

std::shared_ptr<engine::WebOperation> DataMaster::SendTimeRequest() {
    engine::Web* web = engine::Web::find();
    if (!web) {
        engine::log::warning("DataMaster: no web module is running; the time request is not sent");
        return nullptr;
    }
    fillFromSettings();
    if (Url.empty() || AuthToken.empty()) {
        engine::log::warning("DataMaster: the time service address or token is not set; the time request is not sent");
        return nullptr;
    }
    // Checked after the settings are filled in, so the rule covers an address from either source.
    if (!isHttps(Url)) {
        // The token would travel in clear text.
        engine::log::error("DataMaster: the time service address must use https; the time request is not sent");
        return nullptr;
    }
    return web->send(engine::WebRequest::get(Url)
                         .header("Content-Type", "application/x-www-form-urlencoded")
                         .header("Auth-Token", AuthToken));
}

std::optional<engine::DateTime> DataMaster::ReadTimeAnswer(const engine::WebOperation& request) {
    if (!request.succeeded()) {
        engine::log::warning("DataMaster: the time request failed: " + request.error());
        return std::nullopt;
    }
    engine::JsonParseResult parsed = engine::tryParseJson(request.text());
    if (!parsed || !parsed.value->is_object() || !parsed.value->contains("message")) {
        engine::log::warning("DataMaster: the time answer is not a JSON object with a message");
        return std::nullopt;
    }
    RequestPrototype answer;
    engine::JsonReader reader("the time answer");
    if (!engine::JsonCodec<std::int64_t>::read((*parsed.value)["message"], answer.message, reader))
        return std::nullopt;  // the reader logged why
    // The conversion to double is exact for dates within the calendar: their millisecond counts
    // stay near 2.5e14 at most, far below 2^53.
    std::optional<engine::DateTime> time = UnixTimeStampToDateTime(static_cast<double>(answer.message));
    if (!time) engine::log::warning("DataMaster: the time answer " + std::to_string(answer.message) + " is not a date");
    return time;
}

std::int64_t DataMaster::ToBinary(const engine::DateTime& date) {
    switch (date.kind) {
        case engine::DateKind::Local: {
            std::int64_t ticks = clock().toUtc(date).ticks;
            // A local time in the first hours of the calendar can fall before tick 0 in UTC. Two
            // hours before, for example, is -72,000,000,000; adding 2^62 keeps its sign bits from
            // being read as kind flags.
            if (ticks < 0) ticks += kTicksCeiling;
            // Setting bit 63 makes the number negative, so the stored text of a local date starts
            // with a minus sign.
            return ticks | kLocalMask;
        }
        case engine::DateKind::Utc: return date.ticks | kUtcMask;
        case engine::DateKind::Unspecified: break;
    }
    return date.ticks;
}

std::optional<engine::DateTime> DataMaster::FromBinary(std::int64_t data) {
    std::int64_t ticks = data & kTicksMask;
    engine::DateKind kind = engine::DateKind::Unspecified;
    if ((data & kLocalMask) != 0) {
        // Counts within a day of 2^62 are read as the wrapped negative ones from ToBinary.
        if (ticks > kTicksCeiling - engine::DateTime::kTicksPerDay) ticks -= kTicksCeiling;
        kind = engine::DateKind::Utc;  // the stored instant is UTC; shown as local below
    } else if ((data & kUtcMask) != 0) {
        kind = engine::DateKind::Utc;
    }
    const engine::DateTime date{ticks, kind};
    if (!date.valid()) return std::nullopt;
    // Ticks of unspecified kind are taken as local time already and get no offset; the other kinds
    // are converted from UTC.
    return kind == engine::DateKind::Unspecified ? engine::DateTime{ticks, engine::DateKind::Local}
                                                 : clock().toLocal(date);
}

std::optional<engine::DateTime> DataMaster::LoadRecordedTime(const std::string& propertyName) {
    std::optional<std::string> text = readText(propertyName);
    if (!text) return std::nullopt;
    std::int64_t data = 0;
    const char* end = text->data() + text->size();
    auto [ptr, ec] = std::from_chars(text->data(), end, data);
    std::optional<engine::DateTime> time;
    // The whole text has to be the number: "12x" parses as 12 but stops before the end, so it is
    // refused.
    if (ec == std::errc() && ptr == end) time = FromBinary(data);
    if (!time) engine::log::warning("DataMaster: the time stored for '" + propertyName + "' is not a date");
    return time;
}

}  // namespace Game
