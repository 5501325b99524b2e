#pragma once
#include <string>
#include <string_view>
#include <tuple>

#include "engine/core/TypeRegistry.hpp"
#include "engine/io/Json.hpp"
#include "engine/io/JsonFields.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// The JSON re-serialisation check of the test scene: a text is valid for a
// record type when reading it into the record and writing the record again
// gives the same token tree as the text itself.
class Test : public engine::Behaviour {
    ENGINE_TYPE(Test)

    struct MyStruct {
        std::string Field1;
        int Field2 = 0;
        static constexpr auto fields() {
            return std::tuple{ENGINE_FIELD(MyStruct, Field1), ENGINE_FIELD(MyStruct, Field2)};
        }
    };

    // The three sample texts, each checked and logged when the scene starts.
    static constexpr std::string_view Samples[] = {
        R"({"Field1": "value1", "Field2": 42})",
        R"({"Field1": "value1", "Field2": "invalid"})",
        R"({"Field1": "value1", "Field2": 42, "Field3": "extra"})",
    };

    // Whether the text survives a round trip through T unchanged; false for a
    // text that is not a JSON object.
    template <class T>
    static bool IsValidJson(std::string_view text) {
        try {
            const engine::Json parsed = engine::Json::parse(text);
            if (!parsed.is_object()) return false;
            const engine::Json printed = engine::Json::parse(parsed.dump());
            T record{};
            engine::JsonReader reader("Test");
            if (!engine::JsonCodec<T>::read(printed, record, reader)) return false;
            return engine::toJson(record) == printed;
        } catch (const engine::Json::exception&) {
            return false;
        }
    }

    void onStart() override;
};

}  // namespace Game
