#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/io/JsonFields.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/time/WallClock.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace engine {
class WebOperation;
}

namespace Game {

// The time service's answer, read by member name; other members are ignored.
struct RequestPrototype {
    std::int32_t code = 0;     // the service's status; not consulted
    std::int64_t message = 0;  // now, as Unix time in milliseconds (UTC)

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(RequestPrototype, code), ENGINE_FIELD(RequestPrototype, message)};
    }
};

// Records, per property, the server time of its last purchase or collection
// in the profile: under the property's name the instant as the decimal text of
// its 64-bit binary form (UTC ticks with the local-time bit set), and the names
// of all recorded properties in the text array "SavedPropertyArray".
//
// The time request is a GET over TLS to Url with the headers "Content-Type"
// (an empty form's) and "Auth-Token"; one exchange, no retries. A failed or
// timed-out request, or an answer that is not a JSON object with an integer
// `message`, stores nothing (logged as a warning).
class DataMaster : public engine::Behaviour {
    ENGINE_TYPE(DataMaster)

    // The cached instance, or else the first DataMaster in the loaded scenes,
    // which is then cached; null when there is none.
    static DataMaster* Instance();

    // Reads the recorded names (an empty list when none are stored).
    void onWake() override;

    // Sends the time request and records its answer under `propertyname`.
    // Several may be pending; each answer goes to its own property.
    void SavePurchaseTime(const std::string& propertyname);

    // When the array is stored: deletes the recorded time of every name in it,
    // then clears the array. With nothing stored it changes nothing. Part of
    // the new-game reset of the profile.
    static void DeleteAllPropertys();

    // Unix milliseconds (rounded to whole milliseconds, half away from zero)
    // as the device's local time; nullopt when outside the calendar.
    static std::optional<engine::DateTime> UnixTimeStampToDateTime(double unixTimeStamp);

    // --- the request both time components send ---------------------------------
    // The full address: the settings' host + "/getTime_1_0" unless set here.
    static std::string Url;
    // The access token: the settings' unless set here. Never logged.
    static std::string AuthToken;
    static constexpr std::string_view TimeRequestPath = "getTime_1_0";

    // Sends the time request; null (logged) when there is no web module, no
    // address or token, or the address is not https.
    static std::shared_ptr<engine::WebOperation> SendTimeRequest();
    // The answer's time in local time, or nullopt (logged) when the request
    // failed or the answer holds no time.
    static std::optional<engine::DateTime> ReadTimeAnswer(const engine::WebOperation& request);

    // --- the stored form ----------------------------------------------------------
    // The binary form of a date: UTC ticks with the local bit for local dates.
    static std::int64_t ToBinary(const engine::DateTime& date);
    // A date from its binary form, as local time; nullopt when out of range.
    static std::optional<engine::DateTime> FromBinary(std::int64_t data);
    // The time recorded under the name, as local time; nullopt when none is
    // stored or it cannot be read (logged).
    static std::optional<engine::DateTime> LoadRecordedTime(const std::string& propertyName);

    std::vector<std::string> _listOfProperty;
    // The stored text array of the names of every property with a recorded time.
    static constexpr std::string_view key_array = "SavedPropertyArray";
    std::string _propertyName;

private:
    engine::Routine Save(std::string propertyName, std::shared_ptr<engine::WebOperation> request);
    void Record(const std::string& propertyName, const engine::DateTime& time);

    static inline SceneInstance<DataMaster> _instance{"DataMaster"};
};

}  // namespace Game
