/*
 * Checks the support code under the camera: finding or making the camera root, helpers for scene
 * objects, direction and easing maths, text files, stopwatches, the debug ring and the editing
 * widgets. Tests that need a world, a log or files run on the engine fixture, while the pure
 * maths, the stopwatches and the ring geometry are called directly. For the widgets, a small
 * editor component redraws its controls on each GUI pass and stores what they returned. Those
 * tests queue scripted input, step a frame so that the pass consumes it, and then read the
 * editor's fields, in that order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "camera/framework/CameraInstance.hpp"
#include "camera/framework/Debug.hpp"
#include "camera/framework/GUIUtils.hpp"
#include "camera/framework/IO.hpp"
#include "camera/framework/Interpolation.hpp"
#include "camera/framework/Math.hpp"
#include "camera/framework/Popup.hpp"
#include "camera/framework/Profiler.hpp"
#include "camera/framework/RingPrimitive.hpp"
#include "camera/tests/ControlsFixture.hpp"
#include "engine/io/Files.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/testing/MathAssertions.hpp"

using namespace Game;
using engine::Vec2;
using engine::Vec3;
using engine::testkit::nearVec;

namespace {

class CameraFrameworkTest : public engine::testkit::EngineTest {};

// ---- camera root ---------------------------------------------------------

class Service : public engine::Behaviour {};

TEST_F(CameraFrameworkTest, TheCameraRootIsFoundOrMadeAndServicesAreMadeOnce) {
    engine::GameObject& authored = object("GameCamera");
    // A root already placed in the scene is found by its name, so no second one is made beside it.
    EXPECT_EQ(&CameraInstance::GetCameraRoot(), &authored);
    Service& first = CameraInstance::CreateInstance<Service>("Service");
    EXPECT_EQ(&CameraInstance::CreateInstance<Service>("Service"), &first);
    EXPECT_EQ(first.gameObject().parent(), &authored);
    first.gameObject().setActive(false);  // an inactive service is still found
    // The lookup goes by component type: the different name is ignored because a Service already
    // exists.
    EXPECT_EQ(&CameraInstance::CreateInstance<Service>("Other"), &first);

    // The immediate destroy matters here, since a deferred one would leave the old root to be
    // found by the next call.
    world().destroyNow(authored);
    engine::GameObject& made = CameraInstance::GetCameraRoot();
    EXPECT_EQ(made.name(), "GameCamera");
    EXPECT_EQ(world().find("GameCamera"), &made);
}

// ---- scene-object helpers ------------------------------------------------

TEST_F(CameraFrameworkTest, DebugHelpersActOnTheHierarchyAndIgnoreNull) {
    engine::GameObject& root = object("Root");
    engine::GameObject& child = root.createChild("Child");
    engine::GameObject& grandChild = child.createChild("GrandChild");
    Debug::SetActiveRecursively(&root, false);
    // The test reads each object's own flag. With a check of the state in the hierarchy, switching
    // off the root alone would pass as well.
    EXPECT_FALSE(root.activeSelf());
    EXPECT_FALSE(child.activeSelf());
    EXPECT_FALSE(grandChild.activeSelf());
    Debug::SetActiveRecursively(&root, true);
    EXPECT_TRUE(grandChild.activeInHierarchy());
    // Leaves an inactive object between the root and the grandchild, which the visibility and
    // collider checks below need.
    Debug::SetActive(&child, false);
    EXPECT_FALSE(Debug::IsActive(&child));
    EXPECT_TRUE(Debug::IsActive(&root));

    auto& mesh = root.addComponent<engine::MeshRenderer>();
    auto& skinned = grandChild.addComponent<engine::SkinnedMeshRenderer>();
    auto& box = grandChild.addComponent<engine::BoxCollider>();
    // The last argument decides whether renderers under inactive objects are included: false stops
    // at the inactive child, true reaches the skinned mesh below it.
    Debug::SetVisible(&root, false, false);
    EXPECT_FALSE(mesh.enabled());
    EXPECT_TRUE(skinned.enabled());  // under the inactive child
    Debug::SetVisible(&root, false, true);
    EXPECT_FALSE(skinned.enabled());
    // Takes no such flag and still reaches the collider under the inactive child.
    Debug::EnableCollider(&root, false);
    EXPECT_FALSE(box.enabled());

    // Each helper must accept null and do nothing; the two that return a value answer false and
    // the zero vector.
    Debug::SetActive(nullptr, true);
    Debug::SetActiveRecursively(nullptr, true);
    Debug::SetVisible(nullptr, true, true);
    Debug::EnableCollider(nullptr, true);
    Debug::Destroy(nullptr);
    EXPECT_FALSE(Debug::IsActive(nullptr));
    EXPECT_EQ(Debug::GetCentroid(nullptr), Vec3::zero());

    Debug::Destroy(&root);
    EXPECT_TRUE(root.activeSelf());  // until the end of the frame
    // The handle is taken while the object still exists. After the frame the plain reference
    // refers to a destroyed object, so the handle alone may be asked.
    const engine::Ref<engine::GameObject> handle(root);
    frame();
    EXPECT_FALSE(handle.alive());
}

TEST_F(CameraFrameworkTest, TheCentroidIsTheMeanOfTheMeshesElseTheSkinElseThePosition) {
    engine::GameObject& body = object("Body");
    body.transform().setPosition({7, 8, 9});
    // With no renderer below it, the object's own position is the answer.
    EXPECT_EQ(Debug::GetCentroid(&body), (Vec3{7, 8, 9}));

    engine::GameObject& skin = body.createChild("Skin");
    auto& skinned = skin.addComponent<engine::SkinnedMeshRenderer>();
    skinned.setLocalBounds(engine::Bounds({0, 1, 0}, {1, 1, 1}));
    // The skin's bounds centre is expected in world space, so it includes the body's position and
    // not just the local centre (0, 1, 0).
    EXPECT_TRUE(nearVec(Debug::GetCentroid(&body), skinned.bounds().center, 1e-5f));

    // The parts are placed in world space, so the body's (7, 8, 9) plays no part: x is (0 + 4 + 2)
    // / 3 = 2 and y is (0 + 0 + 6) / 3 = 2. The skin is still there but no longer counts once
    // there are meshes.
    for (const Vec3 at : {Vec3{0, 0, 0}, Vec3{4, 0, 0}, Vec3{2, 6, 0}}) {
        engine::GameObject& part = body.createChild("Part");
        part.transform().setPosition(at);
        part.addComponent<engine::MeshFilter>().setSharedMesh(engine::Mesh::createCube());
        part.addComponent<engine::MeshRenderer>();
    }
    EXPECT_TRUE(nearVec(Debug::GetCentroid(&body), {2, 2, 0}, 1e-5f));
}

TEST_F(CameraFrameworkTest, AFailedAssertIsLogged) {
    Debug::Assert(true, "fine");
    Debug::Assert(false, "camera lost its target");
    // The count of one also shows that the assert that held wrote nothing.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "Assert! camera lost its target"));
    Debug::Log("distance {} of {}", 3, 5);
    EXPECT_TRUE(log.has(engine::LogLevel::Info, "distance 3 of 5"));
}

// ---- maths ------------------------------------------------------------------

TEST(CameraMath, SphericalAndBackGivesTheNormalisedDirection) {
    // The directions have mixed signs and lengths, as the way back must give a unit vector in the
    // right octant. None is zero, since a zero vector has no direction to recover.
    for (const Vec3 d : {Vec3{1, 0, 0}, Vec3{0, 0, 2}, Vec3{-3, 4, 5}, Vec3{0.5f, -2, -0.5f}, Vec3{1, 1, 1}}) {
        float yaw = 0, elevation = 0;
        Math::ToSpherical(d, yaw, elevation);
        Vec3 back;
        Math::ToCartesian(yaw, elevation, back);
        EXPECT_TRUE(nearVec(back, d.normalized(), 1e-5f)) << d.x << " " << d.y << " " << d.z;
    }
    float yaw = 0, elevation = 0;
    Math::ToSpherical({1, 0, 0}, yaw, elevation);
    // The angles are in radians: +x is a quarter turn of yaw with no elevation.
    EXPECT_NEAR(yaw, engine::kPi / 2, 1e-6f);
    EXPECT_EQ(elevation, 0.0f);
}

TEST(CameraMath, VectorXZDropsHeightAndIsZeroWhenTooShort) {
    // Without the height (3, 4) has length 5, which gives 0.6 and 0.8.
    EXPECT_TRUE(nearVec(Math::VectorXZ({3, 7, 4}), {0.6f, 0, 0.8f}, 1e-6f));
    EXPECT_EQ(Math::VectorXZ({0, 5, 0}), Vec3::zero());
    // The flat length is about 0.000007 and counts as zero, while 0.00002 on the next line is
    // still normalised. The cut-off lies between the two, and keeps noise from being blown up into
    // a full-length direction.
    EXPECT_TRUE(engine::exactlyEqual(Math::VectorXZ({0.000005f, 1, 0.000005f}), Vec3::zero()));
    EXPECT_TRUE(nearVec(Math::VectorXZ({0.00002f, 1, 0}), {1, 0, 0}, 1e-5f));
}

TEST(CameraMath, CorrectRotationUpRemovesTheRoll) {
    engine::Quat q = engine::Quat::fromEuler(20, 30, 40);
    // The function changes the rotation in place, so the view direction has to be saved first.
    const Vec3 forward = q * Vec3::forward();
    Math::CorrectRotationUp(q);
    EXPECT_TRUE(nearVec(q * Vec3::forward(), forward, 1e-5f));
    EXPECT_NEAR(q.eulerAngles().z, 0.0f, 1e-3f);
}

TEST(CameraInterpolation, TheEasedLerpsRunInTheirOrder) {
    EXPECT_EQ(Interpolation::LerpS2(0.0f, 1.0f, 1.0f), 1.0f);
    EXPECT_EQ(Interpolation::LerpS2(0.0f, 1.0f, 0.0f), 0.0f);
    // Half way the first curve has covered 0.625 of the distance. The second runs from b to a, so
    // at the same point it gives 1 - 0.625 = 0.375.
    EXPECT_NEAR(Interpolation::LerpS2(0.0f, 1.0f, 0.5f), 0.625f, 1e-6f);
    EXPECT_EQ(Interpolation::LerpS3(0.0f, 1.0f, 0.0f), 1.0f);  // from b at 0 ...
    EXPECT_EQ(Interpolation::LerpS3(0.0f, 1.0f, 1.0f), 0.0f);  // ... to a at 1
    EXPECT_NEAR(Interpolation::LerpS3(0.0f, 1.0f, 0.5f), 0.375f, 1e-6f);
    // Vectors are eased with the same weight in every component: 2, 4 and 8 times 0.625 give 1.25,
    // 2.5 and 5.
    EXPECT_TRUE(nearVec(Interpolation::LerpS2(Vec3{0, 0, 0}, Vec3{2, 4, 8}, 0.5f), {1.25f, 2.5f, 5}, 1e-5f));
    EXPECT_TRUE(nearVec(Interpolation::LerpS3(Vec2{0, 0}, Vec2{2, 4}, 0.5f), {0.75f, 1.5f}, 1e-5f));
    // A weight above 1 runs past the end: 2 + 2 * 1.5 = 5.
    EXPECT_EQ(Interpolation::Lerp(2.0f, 4.0f, 1.5f), 5.0f);  // not clamped
}

// ---- files ---------------------------------------------------------------

TEST_F(CameraFrameworkTest, TextFilesRoundTripAndBadPathsReadEmpty) {
    // A missing file reads as an empty string, so from the text alone a caller cannot tell it from
    // an empty file.
    EXPECT_EQ(IO::ReadTextFile("Config/ThirdPersonConfig.json"), "");
    EXPECT_TRUE(engine.files().createDirectories("Config"));
    EXPECT_TRUE(IO::WriteTextFile("Config/ThirdPersonConfig.json", "{\"Default\":{}}"));
    EXPECT_EQ(IO::ReadTextFile("Config/ThirdPersonConfig.json"), "{\"Default\":{}}");
    EXPECT_TRUE(IO::WriteTextFile("Config/ThirdPersonConfig.json", "{}"));  // replaced
    EXPECT_EQ(IO::ReadTextFile("Config/ThirdPersonConfig.json"), "{}");

    // A path that climbs out of the file root and an absolute path are both refused: reading gives
    // an empty string and writing gives false.
    EXPECT_EQ(IO::ReadTextFile("../outside.json"), "");
    EXPECT_FALSE(IO::WriteTextFile("/tmp/outside.json", "x"));
    // A lower bound, because the test does not fix whether the earlier read of a missing file is
    // logged too.
    EXPECT_GE(log.count(engine::LogLevel::Error), 2u);
}

// ---- stopwatches -------------------------------------------------------------

TEST(CameraProfiler, ReportsEachKeyInMillisecondsAndMicroseconds) {
    // The stopwatches are shared by the whole process, so the test clears them before and after to
    // stay independent of others.
    Profiler::Clear();
    Profiler::Start("collision");
    // This one is never stopped, yet the report must still list it, after the first key and with
    // its running time.
    Profiler::Start("blend");
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    Profiler::Stop("collision");
    Profiler::Stop("unknown");  // nothing
    const std::string first = Profiler::GetResults();
    const std::regex line(
        "collision ([0-9]+) \\[ms\\] \\| ([0-9]+) \\[us\\]\nblend [0-9]+ \\[ms\\] \\| [0-9]+ \\[us\\]\n");
    std::smatch m;
    // The pattern has to match the whole text, so an extra line, for instance one for the unknown
    // key, would fail.
    ASSERT_TRUE(std::regex_match(first, m, line)) << first;
    const long ms = std::stol(m[1]), us = std::stol(m[2]);
    EXPECT_GE(us, 3000);
    // Milliseconds are the whole part of the microseconds: 3456 us is reported as 3 ms.
    EXPECT_EQ(ms, us / 1000);

    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Just the first line is compared, as the other stopwatch is still running and its line may
    // have changed.
    EXPECT_EQ(Profiler::GetResults().substr(0, first.find('\n')), first.substr(0, first.find('\n')));  // stopped
    Profiler::Start("collision");  // restarts from zero
    Profiler::Stop("collision");
    const std::string again = Profiler::GetResults();
    ASSERT_TRUE(std::regex_search(again, m, std::regex("collision ([0-9]+) \\[ms\\] \\| ([0-9]+)")));
    // Had the second run been added to the first, the value could not be below the old one.
    EXPECT_LT(std::stol(m[2]), us);
    Profiler::Clear();
    EXPECT_EQ(Profiler::GetResults(), "");
}

// ---- debug ring ------------------------------------------------------------------

TEST(CameraRing, TheRingHasTwoVerticesAndTwoUpFacingTrianglesPerSegment) {
    struct Case {
        float a, b, thickness;
        int segments, expectedSegments;
        float expectedA, expectedInnerB;
    };
    // The cases cover an ordinary ring, then the limits: 1 segment is raised to 3, 500 are cut to
    // 100, a radius of 200 is cut to 100, and a thickness of -1 counts as 0. The inner radius is
    // the outer less the thickness, as in 3 - 0.1 = 2.9.
    for (const Case c : {Case{3, 3, 0.1f, 50, 50, 3, 2.9f}, Case{2, 1, 0.5f, 1, 3, 2, 0.5f},
                         Case{200, 5, 1, 500, 100, 100, 4}, Case{1, 1, -1, 4, 4, 1, 1}}) {
        engine::Mesh mesh;
        RingPrimitive::GenerateGeometry(mesh, c.a, c.b, c.thickness, c.segments);
        ASSERT_EQ(mesh.vertexCount(), 2 * c.expectedSegments);
        ASSERT_EQ(mesh.triangles().size(), static_cast<std::size_t>(6 * c.expectedSegments));
        // Vertices come in pairs, the outer one first and the inner one after it, and the first
        // pair lies on +z.
        EXPECT_TRUE(nearVec(mesh.vertices()[0], {0, 0, c.b > 100 ? 100 : c.b}, 1e-4f));
        EXPECT_TRUE(nearVec(mesh.vertices()[1], {0, 0, c.expectedInnerB}, 1e-4f));
        // The outer vertex a quarter turn on, when the segments land there.
        if (c.expectedSegments % 4 == 0) {
            // A quarter turn is a quarter of the segments, and with two vertices per segment the
            // outer index is half the segment count: with 100 segments it is segment 25, vertex
            // 50.
            EXPECT_TRUE(
                nearVec(mesh.vertices()[static_cast<std::size_t>(c.expectedSegments / 2)], {c.expectedA, 0, 0}, 1e-3f));
        }
        const std::vector<int>& t = mesh.triangles();
        for (std::size_t i = 0; i < t.size(); i += 3) {
            const Vec3 p0 = mesh.vertices()[static_cast<std::size_t>(t[i])];
            const Vec3 n = engine::cross(mesh.vertices()[static_cast<std::size_t>(t[i + 1])] - p0,
                                         mesh.vertices()[static_cast<std::size_t>(t[i + 2])] - p0);
            // With no thickness the inner and outer vertices coincide and the triangles have no
            // area, so there is no facing to check.
            if (n.magnitude() > 1e-6f) {
                EXPECT_GT(n.y, 0.0f) << "triangle " << i / 3;
            }
        }
        // The last segment closes back to the first pair.
        EXPECT_EQ(t[t.size() - 5], 0);
        for (const Vec3 normal : mesh.normals()) EXPECT_EQ(normal, Vec3::up());
        for (const Vec2 uv : mesh.uv()) EXPECT_LE(uv.magnitude(), 1.0f + 1e-5f);
    }
}

TEST_F(CameraFrameworkTest, ARingObjectCarriesItsMeshAndAColouredVertexLitMaterial) {
    engine::GameObject& ring = RingPrimitive::Create(3, 3, 0.1f, 50, engine::Color::red());
    EXPECT_EQ(ring.name(), "DebugRing");
    ASSERT_NE(ring.get<engine::MeshFilter>(), nullptr);
    // Two vertices for each of the 50 segments.
    EXPECT_EQ(ring.get<engine::MeshFilter>()->sharedMesh()->vertexCount(), 100);
    const auto material = ring.get<engine::MeshRenderer>()->sharedMaterial();
    ASSERT_NE(material, nullptr);
    ASSERT_NE(material->shader(), nullptr);
    EXPECT_EQ(material->shader()->name(), "VertexLit");
    EXPECT_EQ(material->color(), engine::Color::red());
    // The geometry itself faces up, but the object is turned over, so its up axis points down in
    // the world.
    EXPECT_TRUE(nearVec(ring.transform().rotation() * Vec3::up(), Vec3::down(), 1e-5f));

    RingPrimitive::Generate(ring, 1, 1, 0.2f, 8);
    // Generating again on the same object replaces the mesh: 2 * 8 = 16 vertices, with none of the
    // old 100 left.
    EXPECT_EQ(ring.get<engine::MeshFilter>()->sharedMesh()->vertexCount(), 16);
}

// ---- editing widgets -----------------------------------------------------------

// Draws a small configuration editor every developer-GUI pass.
class Editor : public engine::Behaviour {
public:
    void onDevGui() override {
        GUIUtils::BeginArea({10, 10, 400, 300});
        // The list is emptied on each pass, so it describes the latest pass alone. A result's
        // index is its position in the order of the calls below, from 0 for the slider to 6 for
        // the separator.
        changes.clear();
        changes.push_back(GUIUtils::SliderEdit("Distance", 1, 10, distance));
        changes.push_back(GUIUtils::Toggle("Collision", collision));
        changes.push_back(GUIUtils::Selection("Mode", {"Default", "Aim", "SuperFly"}, mode));
        changes.push_back(GUIUtils::String("Name", name));
        changes.push_back(GUIUtils::Vector3("Offset", offset));
        changes.push_back(GUIUtils::Vector2("Pivot", pivot));
        changes.push_back(GUIUtils::Separator("Transitions", 23));
        // The popup changes showList and entry in place, returns whether it closed in this pass,
        // and calls back through the captured component.
        closed = Popup::List({10, 200, 100, 20}, showList, entry, "Presets", {"Near", "Far"}, [this] { ++callbacks; });
    }
    // Has more decimals than a text field is likely to show, so an edit that wrote rounded text
    // back would be noticed.
    float distance = 4.123456f;
    bool collision = false;
    int mode = 0;
    std::string name = "Default";
    Vec3 offset{0, 1.5f, 0};
    Vec2 pivot{0.5f, 0.5f};
    std::vector<bool> changes;
    bool showList = false;
    int entry = 0;
    bool closed = false;
    int callbacks = 0;
};

TEST_F(CameraFrameworkTest, EditingWidgetsReportOnlyTheValuesTheUserChanged) {
    Editor& editor = object("Editor").addComponent<Editor>();
    engine::DevGui& gui = engine.module<engine::UiSystem>()->devGui();
    frame();
    EXPECT_EQ(editor.changes, std::vector<bool>(7, false));
    EXPECT_EQ(editor.distance, 4.123456f);  // an untouched field keeps the exact value

    // Scripted input does not act at once; it waits for the GUI pass of the next frame.
    gui.scriptSlider("Distance", 20);  // clamped into [1, 10]
    gui.scriptToggle("Collision", true);
    gui.scriptSelect("Mode", 2);
    gui.scriptText("Name", "Aim");
    // One component is edited, so the other two must keep their values.
    gui.scriptText("Offset.y", "2.5");
    gui.scriptText("Pivot.x", "left");  // not a number: ignored
    frame();
    // The pivot reports no change because its text was rejected, and the separator has no value to
    // change.
    EXPECT_EQ(editor.changes, (std::vector<bool>{true, true, true, true, true, false, false}));
    EXPECT_EQ(editor.distance, 10.0f);
    EXPECT_TRUE(editor.collision);
    EXPECT_EQ(editor.mode, 2);
    EXPECT_EQ(editor.name, "Aim");
    EXPECT_EQ(editor.offset, (Vec3{0, 2.5f, 0}));
    EXPECT_EQ(editor.pivot, (Vec2{0.5f, 0.5f}));

    // The slider also has a text field, addressed with the suffix .value, that edits the same
    // number.
    gui.scriptText("Distance.value", "3");
    frame();
    EXPECT_EQ(editor.distance, 3.0f);
    EXPECT_TRUE(editor.changes[0]);
}

TEST_F(CameraFrameworkTest, APopupListOpensOnItsButtonAndClosesWithItsCallback) {
    Editor& editor = object("Editor").addComponent<Editor>();
    engine::DevGui& gui = engine.module<engine::UiSystem>()->devGui();
    frame();
    EXPECT_FALSE(editor.showList);
    gui.scriptClick("Presets");
    frame();
    EXPECT_TRUE(editor.showList);
    EXPECT_EQ(editor.callbacks, 0);
    // The click opens the list during one pass, and the grid is there to be found after the next,
    // hence this extra frame.
    frame();
    ASSERT_NE(gui.find(engine::DevGuiControl::SelectionGrid, "Presets.list"), nullptr);
    EXPECT_EQ(gui.find(engine::DevGuiControl::SelectionGrid, "Presets.list")->rect.height, 40.0f);  // 20 per entry
    // Picks the second entry, index 1. The same pass stores it, closes the list and calls back
    // once.
    gui.scriptSelect("Presets.list", 1);
    frame();
    EXPECT_TRUE(editor.closed);
    EXPECT_FALSE(editor.showList);
    EXPECT_EQ(editor.entry, 1);
    EXPECT_EQ(editor.callbacks, 1);
}

}  // namespace
