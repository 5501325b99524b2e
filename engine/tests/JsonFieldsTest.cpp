#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/io/Json.hpp"
#include "engine/io/JsonFields.hpp"
#include "engine/math/Vec3.hpp"

using namespace engine;

namespace {

enum class Kind : std::int32_t { None = 0, Car = 5, Tank = 6, Copter = 10 };
enum class Tiny : std::uint8_t { A = 0, B = 200 };

struct Wheel {
    float radius = 0.35f;
    bool powered = false;
    static constexpr auto fields() { return std::tuple{ENGINE_FIELD(Wheel, radius), ENGINE_FIELD(Wheel, powered)}; }
    bool operator==(const Wheel&) const = default;
};

struct Vehicle {
    std::string name = "car";
    int id = 1;
    std::int64_t price = 5000000000LL;
    double mass = 1200.5;
    Kind kind = Kind::Car;
    Tiny tiny = Tiny::A;
    Vec3 centerOfMass{0.0f, -0.5f, 0.1f};
    Wheel spare;
    std::vector<Wheel> wheels = {Wheel{}, Wheel{}};
    std::vector<int> gears = {1, 2, 3};
    std::vector<Kind> allowed;
    std::vector<std::vector<float>> curves;
    std::map<std::string, int, std::less<>> seats;
    std::vector<bool> lights;

    static constexpr auto fields() {
        using V = Vehicle;
        return std::tuple{ENGINE_FIELD(V, name),         ENGINE_FIELD(V, id),      ENGINE_FIELD(V, price),
                          ENGINE_FIELD(V, mass),         ENGINE_FIELD(V, kind),    ENGINE_FIELD(V, tiny),
                          ENGINE_FIELD(V, centerOfMass), ENGINE_FIELD(V, spare),   ENGINE_FIELD(V, wheels),
                          ENGINE_FIELD(V, gears),        ENGINE_FIELD(V, allowed), ENGINE_FIELD(V, curves),
                          ENGINE_FIELD(V, seats),        ENGINE_FIELD(V, lights)};
    }
    bool operator==(const Vehicle&) const = default;
};

// A derived record lists its base's fields first.
struct Truck : Vehicle {
    float load = 0.0f;
    static constexpr auto fields() { return std::tuple_cat(Vehicle::fields(), std::tuple{ENGINE_FIELD(Truck, load)}); }
};

Vehicle read(const std::string& text) {
    Vehicle v;
    EXPECT_TRUE(fromJson(parseJson(text), v, "test.json"));
    return v;
}

}  // namespace

TEST(JsonFields, ANestedRecordRoundTripsThroughText) {
    Vehicle v;
    v.name = "Танк";
    v.id = -7;
    v.price = -9000000000LL;
    v.mass = 0.1;
    v.kind = Kind::Copter;
    v.tiny = Tiny::B;
    v.centerOfMass = {1.5f, -2.25f, 0.1f};
    v.spare = {0.5f, true};
    v.wheels = {{0.4f, true}, {0.45f, false}, {0.3f, true}};
    v.gears = {};
    v.allowed = {Kind::Tank, Kind::None};
    v.curves = {{0.0f, 1.0f}, {}, {0.3f}};
    v.seats = {{"driver", 1}, {"gunner", 2}};
    v.lights = {true, false, true};

    Vehicle back;
    LogCapture capture;
    ASSERT_TRUE(fromJson(parseJson(compactJson(toJson(v))), back));
    EXPECT_EQ(back, v);
    EXPECT_EQ(capture.entries().size(), 0u);
}

TEST(JsonFields, WritingGivesOneMemberPerFieldWithEnumsAsNumbers) {
    Vehicle v;
    v.kind = Kind::Tank;
    v.allowed = {Kind::Copter};
    const Json j = toJson(v);
    EXPECT_EQ(j.size(), 14u);
    EXPECT_EQ(j["kind"], 6);
    EXPECT_EQ(j["allowed"], Json::array({10}));
    EXPECT_EQ(j["centerOfMass"], parseJson(R"({"x":0,"y":-0.5,"z":0.1})"));
    EXPECT_EQ(j["wheels"][0], parseJson(R"({"radius":0.35,"powered":false})"));
    // Floats are written by their shortest decimal text, not as widened doubles.
    EXPECT_NE(compactJson(j).find("\"radius\":0.35}"), std::string::npos) << compactJson(j);
}

TEST(JsonFields, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    LogCapture capture;
    const Vehicle v = read(R"({"id": 9, "unknown": [1, 2], "spare": {"powered": true, "extra": 1}})");
    Vehicle expected;
    expected.id = 9;
    expected.spare.powered = true;
    EXPECT_EQ(v, expected);
    EXPECT_EQ(capture.entries().size(), 0u);
}

TEST(JsonFields, DerivedRecordsReadBaseAndOwnFields) {
    Truck t;
    ASSERT_TRUE(fromJson(parseJson(R"({"id": 3, "load": 2.5})"), t));
    EXPECT_EQ(t.id, 3);
    EXPECT_EQ(t.load, 2.5f);
    EXPECT_EQ(toJson(t)["load"], 2.5);
}

// Each row: a document with one bad member. That field keeps its default, the
// warning names the file and the field, and the good member next to it loads.
TEST(JsonFields, AWrongTypeKeepsThatFieldsDefaultWithAWarning) {
    struct Row {
        const char* member;  // JSON member text, placed next to "id": 42
        const char* path;    // field path the warning must name
    };
    const Row rows[] = {
        {R"("name": 5)", "name"},
        {R"("name": null)", "name"},
        {R"("id": "7")", "id"},
        {R"("price": 1.5)", "price"},
        {R"("tiny": 300)", "tiny"},
        {R"("tiny": -1)", "tiny"},
        {R"("kind": "Tank")", "kind"},
        {R"("kind": 1e10)", "kind"},
        {R"("mass": true)", "mass"},
        {R"("centerOfMass": [1, 2, 3])", "centerOfMass"},
        {R"("centerOfMass": {"x": 1, "y": "up"})", "centerOfMass.y"},
        {R"("spare": {"radius": 1e300})", "spare.radius"},
        {R"("spare": 3)", "spare"},
        {R"("wheels": {"radius": 1})", "wheels"},
        {R"("wheels": [{"radius": 0.5}, {"powered": 1}])", "wheels[1].powered"},
        {R"("wheels": [{"radius": 0.5}, 7])", "wheels[1]"},
        {R"("gears": [4, "five", 6])", "gears[1]"},
        {R"("gears": [4, 5.5])", "gears[1]"},
        {R"("curves": [[0.5], [1, "x"]])", "curves[1][1]"},
        {R"("seats": {"driver": "front"})", "seats.driver"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.member);
        LogCapture capture;
        Vehicle v;
        ASSERT_TRUE(fromJson(parseJson("{" + std::string(row.member) + R"(, "allowed": [6]})"), v, "test.json"));
        ASSERT_EQ(capture.count(LogLevel::Warning), 1u);
        const std::string warning = capture.texts(LogLevel::Warning)[0];
        EXPECT_NE(warning.find("test.json: field '" + std::string(row.path) + "' expects"), std::string::npos)
            << warning;
        EXPECT_NE(warning.find("keeps its default"), std::string::npos) << warning;

        Vehicle expected;
        expected.allowed = {Kind::Tank};
        // A bad member inside a record element or a Vec3 spoils only that member.
        if (std::string(row.path) == "wheels[1].powered") expected.wheels = {{0.5f, false}, Wheel{}};
        if (std::string(row.path) == "centerOfMass.y") expected.centerOfMass.x = 1.0f;
        EXPECT_EQ(v, expected);
    }
}

TEST(JsonFields, IntegersAcceptWholeFloatsAndStayInRange) {
    LogCapture capture;
    const Vehicle v = read(R"({"id": 3.0, "price": 9007199254740993, "tiny": 200, "kind": 10})");
    EXPECT_EQ(v.id, 3);
    EXPECT_EQ(v.price, 9007199254740993LL);  // exact: read as an integer, not through a double
    EXPECT_EQ(v.tiny, Tiny::B);
    EXPECT_EQ(v.kind, Kind::Copter);
    EXPECT_EQ(capture.count(LogLevel::Warning), 0u);

    Vehicle big;
    EXPECT_TRUE(fromJson(parseJson(R"({"id": 2147483648})"), big));
    EXPECT_EQ(big.id, 1);
    EXPECT_TRUE(capture.hasContaining(LogLevel::Warning, "an integer from -2147483648 to 2147483647"));
}

TEST(JsonFields, ADocumentThatIsNotAnObjectChangesNothing) {
    for (const char* text : {"[1, 2]", "3", "\"text\"", "null"}) {
        SCOPED_TRACE(text);
        LogCapture capture;
        Vehicle v;
        v.id = 77;
        EXPECT_FALSE(fromJson(parseJson(text), v, "remote config"));
        EXPECT_EQ(v.id, 77);
        EXPECT_TRUE(capture.hasContaining(LogLevel::Warning, "remote config: expects an object"));
    }
}
