/*
 * Exercises how BrelmSerializier writes and reads object graphs whose members point at each other,
 * cycles and derived kinds included. Small probe types list their members through fields(), the
 * fixture builds a graph of two chains, and the tests either compare its text with a fixed string
 * or read text back and look at the resulting pointers. An object is written in full where it
 * first occurs and as a $ref after that, so a reader has to meet an $id before the $ref that uses
 * it. Damaged input is expected to give a warning and a default while the rest still loads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/profile/BrelmSerializier.hpp"

using Game::GlobalComponent::BrelmSerializier;

namespace SharedProbe {

// A small graph of the shape quest lists have: steps owned by a chain, linked
// to each other by non-owning fields, some of a derived kind.
struct Step {
    std::string Text;
    // Weak, so a ring such as s1 -> s2 -> s3 -> s1 keeps nothing alive by itself; a step lives as
    // long as an owning pointer, such as an entry of Chain::Steps, holds it.
    std::weak_ptr<Step> Next;
    std::weak_ptr<Step> Back;
    // Makes the type polymorphic, which the dynamic_cast checks on read steps need.
    virtual ~Step() = default;
    static constexpr std::string_view TypeFullName = "Game.Probe.Step";
    static constexpr auto fields() {
        // The tuple's order is the order of the members in the text, so reordering it changes the
        // strings the tests expect.
        return std::tuple{ENGINE_FIELD(Step, Text), ENGINE_FIELD(Step, Next), ENGINE_FIELD(Step, Back)};
    }
};

struct GoTo : Step {
    engine::Vec3 Where;
    // Graph() leaves this unset, so the 2.0 in the expected text comes from here.
    float Radius = 2.0f;
    static constexpr std::string_view TypeFullName = "Game.Probe.GoTo";
    static constexpr auto fields() {
        // Base fields go first: a GoTo is written as Text, Next, Back, Where, Radius, and $type
        // follows them.
        return std::tuple_cat(Step::fields(), std::tuple{ENGINE_FIELD(GoTo, Where), ENGINE_FIELD(GoTo, Radius)});
    }
};

// Derived, but never registered: writing one is a programming error.
struct Unlisted : Step {
    static constexpr std::string_view TypeFullName = "Game.Probe.Unlisted";
};

struct Chain {
    std::string Name;
    std::vector<std::shared_ptr<Step>> Steps;
    std::weak_ptr<Chain> Parent;
    // Holds no ownership: a child chain must also be held elsewhere, as the outer list does for
    // "B", or the entry expires.
    std::vector<std::weak_ptr<Chain>> Children;
    engine::Quat Turn;
    engine::Ref<engine::GameObject> Marker;  // found at run time, never stored
    virtual ~Chain() = default;
    static constexpr std::string_view TypeFullName = "Game.Probe.Chain";
    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(Chain, Name),     ENGINE_FIELD(Chain, Steps), ENGINE_FIELD(Chain, Parent),
                          ENGINE_FIELD(Chain, Children), ENGINE_FIELD(Chain, Turn),  ENGINE_FIELD(Chain, Marker)};
    }
};

}  // namespace SharedProbe

// Lets a GoTo held through a Step pointer be written with its $type and rebuilt as a GoTo. Names
// are fully qualified because the macro is used outside the namespace.
BRELM_REGISTER_DERIVED(SharedProbe::Step, SharedProbe::GoTo);

namespace {

using namespace SharedProbe;
using Chains = std::vector<std::shared_ptr<Chain>>;

class BrelmShared : public engine::testkit::EngineTest {
protected:
    // Root chain "A" with steps s1 (GoTo) -> s2 -> s3 (back to s1), and a
    // child chain "B" with one plain step that links to itself.
    Chains Graph() {
        auto a = std::make_shared<Chain>();
        a->Name = "A";
        auto s1 = std::make_shared<GoTo>();
        s1->Text = "go";
        s1->Where = {1.0f, 2.5f, -3.0f};
        auto s2 = std::make_shared<Step>();
        s2->Text = "wait";
        auto s3 = std::make_shared<Step>();
        s3->Text = "done";
        s1->Next = s2;
        s2->Next = s3;
        s2->Back = s1;
        s3->Back = s1;
        a->Steps = {s1, s2, s3};
        auto b = std::make_shared<Chain>();
        b->Name = "B";
        auto t = std::make_shared<Step>();
        // The shortest possible cycle: the step is mentioned a second time while it is itself
        // still being written.
        t->Back = t;
        b->Steps = {t};
        b->Parent = a;
        a->Children = {b};
        // Returning b beside a matters: a reaches b only through a weak entry, so b would be gone
        // once this function's local pointers end.
        return {a, b};
    }

    // Reads a list of chains and fails the calling test if the read as a whole is refused.
    // Warnings do not count as failure; a test that expects them passes a vector. The check is
    // EXPECT_TRUE since gtest's fatal assertions cannot be used in a function that returns a
    // value, so after a failure an empty list is returned.
    static Chains Read(const std::string& text, std::vector<std::string>* warnings = nullptr) {
        auto r = BrelmSerializier::TryJSONDeserializeAs<Chains>(text, false);
        EXPECT_TRUE(r.ok) << r.error;
        if (warnings) *warnings = r.warnings;
        return r.value.value_or(Chains{});
    }
};

// Every object of the graph is named twice, so each keeps its id; the ids
// follow the text order of first occurrence.
constexpr const char* kGraphText =
    R"([{"$id":"1","Name":"A","Steps":[{"$id":"2","Text":"go","Next":{"$id":"3","Text":"wait","Next":{"$id":"4",)"
    R"("Text":"done","Next":null,"Back":{"$ref":"2"}},"Back":{"$ref":"2"}},"Back":null,"Where":{"x":1.0,"y":2.5,)"
    R"("z":-3.0},"Radius":2.0,"$type":"Game.Probe.GoTo"},{"$ref":"3"},{"$ref":"4"}],"Parent":null,"Children":[{"$id":)"
    R"("5","Name":"B","Steps":[{"$id":"6","Text":"","Next":null,"Back":{"$ref":"6"}}],"Parent":{"$ref":"1"},)"
    R"("Children":[],"Turn":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},"Marker":null}],"Turn":{"x":0.0,"y":0.0,"z":0.0,)"
    R"("w":1.0},"Marker":null},{"$ref":"5"}])";

// Writing goes depth first through the fields, weak links too. Chain A takes id 1 and its first
// step 2; that step's Next brings in "wait" as 3, whose Next brings in "done" as 4. The Steps
// array therefore holds only $ref 3 and $ref 4 for those two. B is met under Children as 5, its
// step as 6, and the outer list ends with $ref 5.
TEST_F(BrelmShared, ASharedGraphIsWrittenWholeWhereEachObjectFirstOccurs) {
    EXPECT_EQ(BrelmSerializier::JSONSerializeAs(Graph()), kGraphText);
}

// In order of occurrence the chain, x and y would be 1, 2 and 3. Only y is mentioned twice, by
// Steps and by its own Back, so it alone keeps an id, and that id becomes 1.
TEST_F(BrelmShared, IdsOfObjectsNamedOnceAreDroppedAndTheRestRenumbered) {
    auto chain = std::make_shared<Chain>();
    auto x = std::make_shared<Step>();
    x->Text = "x";
    auto y = std::make_shared<Step>();
    y->Text = "y";
    y->Back = y;
    chain->Steps = {x, y};
    EXPECT_EQ(BrelmSerializier::JSONSerializeAs(Chains{chain}),
              R"([{"Name":"","Steps":[{"Text":"x","Next":null,"Back":null},{"$id":"1","Text":"y","Next":null,)"
              R"("Back":{"$ref":"1"}}],"Parent":null,"Children":[],"Turn":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},)"
              R"("Marker":null}])");
}

// Compares pointers, not contents: two equal copies of a step would pass a text check on each but
// fail here.
TEST_F(BrelmShared, ReadingRebuildsOneObjectPerIdWithItsLinksAndCycles) {
    const Chains chains = Read(BrelmSerializier::JSONSerializeAs(Graph()));
    ASSERT_EQ(chains.size(), 2u);
    const Chain& a = *chains[0];
    ASSERT_EQ(a.Steps.size(), 3u);
    auto* go = dynamic_cast<GoTo*>(a.Steps[0].get());
    ASSERT_NE(go, nullptr) << "the derived step is rebuilt as its own kind";
    EXPECT_EQ(go->Where, engine::Vec3(1.0f, 2.5f, -3.0f));
    EXPECT_EQ(go->Next.lock(), a.Steps[1]);
    EXPECT_EQ(a.Steps[1]->Next.lock(), a.Steps[2]);
    EXPECT_EQ(a.Steps[1]->Back.lock(), a.Steps[0]);
    EXPECT_EQ(a.Steps[2]->Back.lock(), a.Steps[0]);
    // The plain step must not pick up the derived kind of its neighbour.
    EXPECT_EQ(dynamic_cast<GoTo*>(a.Steps[1].get()), nullptr);
    ASSERT_EQ(a.Children.size(), 1u);
    EXPECT_EQ(a.Children[0].lock(), chains[1]) << "the child named by the tree is the list's element";
    EXPECT_EQ(chains[1]->Parent.lock(), chains[0]);
    EXPECT_EQ(chains[1]->Steps[0]->Back.lock(), chains[1]->Steps[0]) << "a link to itself";
    // Writing the result again covers the members not checked one by one above, such as Turn and
    // the texts.
    EXPECT_EQ(BrelmSerializier::JSONSerializeAs(chains), BrelmSerializier::JSONSerializeAs(Graph()));
}

// JSONSerialize wraps the list in $content and adds a $type naming the element type with [] after
// it, where JSONSerializeAs writes the bare list. The ids inside the wrapper must work the same
// way.
TEST_F(BrelmShared, AnyValueTextsNameTheListAndKeepTheReferences) {
    const std::string text = BrelmSerializier::JSONSerialize(Graph());
    // rfind with position 0 can match only at the start, so this is a starts-with test.
    EXPECT_EQ(text.rfind(R"({"$content":[{"$id":"1","Name":"A")", 0), 0u) << text;
    EXPECT_NE(text.find(R"("$type":"Game.Probe.Chain[]"})"), std::string::npos) << text;
    const auto back = BrelmSerializier::JSONDeserialize<Chains>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(BrelmSerializier::JSONSerializeAs(*back), BrelmSerializier::JSONSerializeAs(Graph()));
}

// Marker points at a live object here, so the null in the text shows that the reference is dropped
// on writing and not merely empty.
TEST_F(BrelmShared, ObjectsNamedOnceCarryNoIdAndScenePartsAreNull) {
    auto lone = std::make_shared<Chain>();
    lone->Name = "lone";
    lone->Steps = {std::make_shared<Step>()};
    lone->Turn = {0.0f, 0.5f, 0.0f, 0.5f};
    lone->Marker = engine::Ref<engine::GameObject>(&object("mark"));
    EXPECT_EQ(BrelmSerializier::JSONSerializeAs(Chains{lone}),
              R"([{"Name":"lone","Steps":[{"Text":"","Next":null,"Back":null}],"Parent":null,"Children":[],)"
              R"("Turn":{"x":0.0,"y":0.5,"z":0.0,"w":0.5},"Marker":null}])");
}

struct BadCase {
    const char* label;
    const char* text;
    const char* warning;  // a piece of the warning the read gives
};

// In each text the first step is damaged and the second is good. The first must come out as a null
// entry, keeping the array at two elements, and the second must still read "ok". References
// resolve backwards only, so a $ref placed before its own $id counts as naming nothing.
TEST_F(BrelmShared, DamagedReferencesKeepDefaultsWithAWarningAndTheRestReads) {
    const BadCase cases[] = {
        {"a $ref to no id", R"([{"Name":"A","Steps":[{"$ref":"9"},{"Text":"ok"}]}])",
         "names no object written before it"},
        {"a $ref ahead of its $id", R"([{"Name":"A","Steps":[{"$ref":"1"},{"$id":"1","Text":"ok"}]}])",
         "names no object written before it"},
        {"a $type that is no step", R"([{"Name":"A","Steps":[{"$type":"Game.Probe.Chain"},{"Text":"ok"}]}])",
         "holds a Game.Probe.Chain where a Game.Probe.Step belongs"},
        {"an unknown $type", R"([{"Name":"A","Steps":[{"$type":"Game.Probe.Nothing"},{"Text":"ok"}]}])",
         "holds a Game.Probe.Nothing where a Game.Probe.Step belongs"},
        {"a $ref to a chain where a step belongs", R"([{"$id":"1","Name":"A","Steps":[{"$ref":"1"},{"Text":"ok"}]}])",
         "names a Game.Probe.Chain where a Game.Probe.Step belongs"},
        {"a $ref that is no text", R"([{"Name":"A","Steps":[{"$ref":3},{"Text":"ok"}]}])", "not an identifier"},
        {"a step that is no object", R"([{"Name":"A","Steps":[7,{"Text":"ok"}]}])", "expects an object"},
    };
    for (const BadCase& c : cases) {
        std::vector<std::string> warnings;
        const Chains chains = Read(c.text, &warnings);
        ASSERT_EQ(chains.size(), 1u) << c.label;
        EXPECT_EQ(chains[0]->Name, "A") << c.label;
        ASSERT_EQ(chains[0]->Steps.size(), 2u) << c.label;
        EXPECT_EQ(chains[0]->Steps[0], nullptr) << c.label;
        ASSERT_NE(chains[0]->Steps[1], nullptr) << c.label;
        EXPECT_EQ(chains[0]->Steps[1]->Text, "ok") << c.label;
        ASSERT_FALSE(warnings.empty()) << c.label;
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << c.label << ": " << warnings[0];
    }
}

// The second object is still built with its own text; it just does not take over the id, so the
// $ref leads to "first".
TEST_F(BrelmShared, AnIdGivenTwiceNamesTheFirstObject) {
    std::vector<std::string> warnings;
    const Chains chains =
        Read(R"([{"Steps":[{"$id":"1","Text":"first"},{"$id":"1","Text":"second"},{"$ref":"1"}]}])", &warnings);
    ASSERT_EQ(chains[0]->Steps.size(), 3u);
    EXPECT_EQ(chains[0]->Steps[1]->Text, "second");
    EXPECT_EQ(chains[0]->Steps[2], chains[0]->Steps[0]);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("is given twice"), std::string::npos) << warnings[0];
}

// The child is built during the read, but no Steps entry or outer list element owns it. The weak
// entry stays in the vector, expired.
TEST_F(BrelmShared, AnObjectOnlyAWeakFieldHoldsIsGoneAfterTheRead) {
    const Chains chains = Read(R"([{"Name":"A","Children":[{"Name":"orphan"}]}])");
    ASSERT_EQ(chains[0]->Children.size(), 1u);
    EXPECT_TRUE(chains[0]->Children[0].expired()) << "no owning field took it";
}

TEST_F(BrelmShared, AStoredSceneReferenceReadsAsNoneWithAWarning) {
    std::vector<std::string> warnings;
    const Chains chains = Read(R"([{"Name":"A","Marker":{"instance":12}}])", &warnings);
    EXPECT_EQ(chains[0]->Marker, nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("never stored"), std::string::npos) << warnings[0];
}

// Unlisted inherits its fields from Step, yet without a registration no $type can lead back to it.
// Its slot in the array is kept as null.
TEST_F(BrelmShared, AnUnregisteredDerivedStepIsWrittenAsNullWithAnErrorLog) {
    auto chain = std::make_shared<Chain>();
    chain->Steps = {std::make_shared<Unlisted>()};
    const std::string text = BrelmSerializier::JSONSerializeAs(Chains{chain});
    EXPECT_NE(text.find(R"("Steps":[null])"), std::string::npos) << text;
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Error, "not registered under it"));
}

// A vector is taken whole or not at all: x is a valid 4, but the bad y leaves Where at zero
// instead of (4, 0, 0). Radius comes after it and is still read.
TEST_F(BrelmShared, AVectorMemberThatIsNoNumberLeavesTheVectorAsItWas) {
    std::vector<std::string> warnings;
    const std::string text = R"([{"Steps":[{"$type":"Game.Probe.GoTo","Where":{"x":4,"y":"high"},"Radius":3}]}])";
    const Chains chains = Read(text, &warnings);
    auto* go = dynamic_cast<GoTo*>(chains[0]->Steps[0].get());
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->Where, engine::Vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(go->Radius, 3.0f);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("engine.Vec3.y"), std::string::npos) << warnings[0];
}

}  // namespace
