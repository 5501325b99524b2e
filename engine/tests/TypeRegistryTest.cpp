/*
 * Declares a small family of component types, registers them under names and checks what the type
 * registry then knows about them. The path runs from find to a TypeInfo, from there to a
 * MethodInfo by method name, and through invoke to the C++ method, with the argument packed in a
 * CallArg. Probe methods append a line to a list, so a test can tell which body ran and with what
 * value. Registrations stand at file scope and the tests only read them, apart from one that tries
 * to take a name again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Error.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/testing/EngineFixture.hpp"

namespace RegistryProbe {

// A base with by-name methods of its own, one of them shadowed below.
class Base : public engine::Behaviour {
    ENGINE_TYPE(Base)
    std::vector<std::string> calls;
    void Ping() { calls.push_back("ping"); }
    // Not virtual, so the version that runs depends on which type's method entry is invoked, not
    // on the object.
    void Who() { calls.push_back("base"); }
};

// One by-name method of every argument kind, a non-public one and a routine.
class Probe : public Base {
    ENGINE_TYPE(Probe)
    void Plain() { calls.push_back("plain"); }
    void SetFlag(bool v) { calls.push_back(std::string("flag:") + (v ? "1" : "0")); }
    void SetCount(int v) { calls.push_back("count:" + std::to_string(v)); }
    // std::to_string prints a float with six decimals, hence speed:2.500000 in the table below.
    void SetSpeed(float v) { calls.push_back("speed:" + std::to_string(v)); }
    void SetLabel(const std::string& v) { calls.push_back("label:" + v); }
    // Takes its string by value and SetLabel by reference; both must register as the same argument
    // kind.
    void SetName(std::string v) { calls.push_back("name:" + v); }
    void Who() { calls.push_back("probe"); }
    void Secret() { calls.push_back("secret"); }
    // Static methods have no object to record into, so this list is shared and outlives each test;
    // a test that reads it clears it first.
    static inline std::vector<std::string> staticCalls;
    static void Tally(int v) { staticCalls.push_back("tally:" + std::to_string(v)); }
    static void Hidden() { staticCalls.push_back("hidden"); }
    // A coroutine whose wait splits it over two frames, so a test can tell started from finished.
    engine::Routine Countdown() {
        calls.push_back("routine:start");
        co_await engine::NextFrame{};
        calls.push_back("routine:end");
    }
};

class Outer : public engine::Behaviour {
    ENGINE_TYPE(Outer)
    class Inner : public engine::Behaviour {
        ENGINE_TYPE(Inner)
    };
};

// Two types whose short names collide.
namespace Left {
class Twin : public engine::Behaviour {
    ENGINE_TYPE(Twin)
};
}  // namespace Left
namespace Right {
class Twin : public engine::Behaviour {
    ENGINE_TYPE(Twin)
};
}  // namespace Right

// Never registered under a name of its own.
class Stray : public engine::Behaviour {};

}  // namespace RegistryProbe

// Ping is entered here and not for Probe, so finding it there needs the lookup to climb to the
// base.
ENGINE_REGISTER_TYPE(RegistryProbe::Base, "RegistryProbe.Base", engine::Behaviour) {
    t.method("Ping", &RegistryProbe::Base::Ping);
    t.method("Who", &RegistryProbe::Base::Who);
}

// The trailing false is what marks Secret and Hidden as non-public. C++ access plays no part,
// since both are as reachable here as the other methods.
ENGINE_REGISTER_TYPE(RegistryProbe::Probe, "RegistryProbe.Probe", RegistryProbe::Base) {
    t.method("Plain", &RegistryProbe::Probe::Plain)
        .method("SetFlag", &RegistryProbe::Probe::SetFlag)
        .method("SetCount", &RegistryProbe::Probe::SetCount)
        .method("SetSpeed", &RegistryProbe::Probe::SetSpeed)
        .method("SetLabel", &RegistryProbe::Probe::SetLabel)
        .method("SetName", &RegistryProbe::Probe::SetName)
        .method("Who", &RegistryProbe::Probe::Who)
        .method("Secret", &RegistryProbe::Probe::Secret, false)
        .method("Tally", &RegistryProbe::Probe::Tally)
        .method("Hidden", &RegistryProbe::Probe::Hidden, false)
        .method("Countdown", &RegistryProbe::Probe::Countdown);
}

// The registered name is free text: these two sit in the RegistryProbe namespace but go by Game,
// and the plus marks the nested type.
ENGINE_REGISTER_TYPE(RegistryProbe::Outer, "Game.Outer", engine::Behaviour) {}
ENGINE_REGISTER_TYPE(RegistryProbe::Outer::Inner, "Game.Outer+Inner", engine::Behaviour) {}
ENGINE_REGISTER_TYPE(RegistryProbe::Left::Twin, "RegistryProbe.Left.Twin", engine::Behaviour) {}
ENGINE_REGISTER_TYPE(RegistryProbe::Right::Twin, "RegistryProbe.Right.Twin", engine::Behaviour) {}

using namespace engine;
using RegistryProbe::Probe;

namespace {

const TypeRegistry& registry() { return TypeRegistry::instance(); }

TEST(TypeRegistry, FindsTypesByFullNameShortNameAndCppType) {
    const TypeInfo* probe = registry().find("RegistryProbe.Probe");
    ASSERT_NE(probe, nullptr);
    // Pointers are compared because there is one TypeInfo per type: name, C++ type and
    // staticType() must all lead to the same object.
    EXPECT_EQ(probe, &Probe::staticType());
    EXPECT_EQ(probe->fullName, "RegistryProbe.Probe");
    EXPECT_EQ(probe->shortName, "Probe");
    EXPECT_EQ(probe->cppType, std::type_index(typeid(Probe)));
    EXPECT_EQ(probe->base, &RegistryProbe::Base::staticType());
    EXPECT_EQ(registry().find(std::type_index(typeid(Probe))), probe);
    EXPECT_EQ(registry().find("Probe"), probe) << "a unique short name finds the type";

    const std::vector<const TypeInfo*> all = registry().all();
    EXPECT_NE(std::find(all.begin(), all.end(), probe), all.end());

    EXPECT_EQ(registry().find("RegistryProbe.Missing"), nullptr);
    EXPECT_EQ(registry().find(""), nullptr);
    EXPECT_EQ(registry().find("registryprobe.probe"), nullptr) << "names are case-sensitive";
    // Stray derives from a registered class but has no entry, and the lookup does not hand out its
    // base instead.
    EXPECT_EQ(registry().find(std::type_index(typeid(RegistryProbe::Stray))), nullptr);

    // The engine's own types are there with their bases.
    const TypeInfo* rect = registry().find("engine.RectTransform");
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->base, registry().find("engine.Transform"));
}

TEST(TypeRegistry, NestedTypesJoinTheirOwnersNameWithAPlus) {
    const TypeInfo* inner = registry().find("Game.Outer+Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner, &RegistryProbe::Outer::Inner::staticType());
    // The short name starts after the plus, as it does after the last dot in other names.
    EXPECT_EQ(inner->shortName, "Inner");
    EXPECT_EQ(registry().find("Inner"), inner);
    EXPECT_EQ(registry().find("Game.Outer"), &RegistryProbe::Outer::staticType());
    EXPECT_EQ(registry().find("Game.Outer.Inner"), nullptr) << "a dot does not stand for the plus";
}

TEST(TypeRegistry, AnAmbiguousShortNameFindsNothingButFullNamesStillDo) {
    // Neither twin is picked, so the result does not depend on which was registered first.
    EXPECT_EQ(registry().find("Twin"), nullptr);
    EXPECT_EQ(registry().find("RegistryProbe.Left.Twin"), &RegistryProbe::Left::Twin::staticType());
    EXPECT_EQ(registry().find("RegistryProbe.Right.Twin"), &RegistryProbe::Right::Twin::staticType());
}

TEST(TypeRegistry, AnObjectReportsItsMostDerivedType) {
    Probe probe;
    // Seen through a Component reference, so only a lookup by the object's actual class can give
    // Probe.
    const Component& asComponent = probe;
    EXPECT_EQ(&asComponent.type(), &Probe::staticType());
    EXPECT_EQ(asComponent.type().fullName, "RegistryProbe.Probe");
}

struct InvokeCase {
    const char* method;
    CallArg arg;
    bool accepted;
    const char* recorded;  // nullptr: the method did not run
};

// Kinds must match exactly: the int 1 is no bool, the int 2 no float and true no int, even though
// C++ would convert them. A missing argument is accepted and read as false, 0 or an empty text.
const InvokeCase kInvokeCases[] = {
    {"Plain", std::monostate{}, true, "plain"},
    {"Plain", 5, true, "plain"},  // a method without a parameter ignores the argument
    {"SetFlag", true, true, "flag:1"},
    {"SetFlag", std::monostate{}, true, "flag:0"},  // a missing argument reads as zero
    {"SetFlag", 1, false, nullptr},
    {"SetCount", 7, true, "count:7"},
    {"SetCount", -3, true, "count:-3"},
    {"SetCount", std::monostate{}, true, "count:0"},
    {"SetCount", 7.0f, false, nullptr},
    {"SetCount", true, false, nullptr},
    {"SetSpeed", 2.5f, true, "speed:2.500000"},
    {"SetSpeed", 2, false, nullptr},
    {"SetLabel", std::string("hi"), true, "label:hi"},
    {"SetLabel", std::monostate{}, true, "label:"},
    {"SetLabel", 1.0f, false, nullptr},
    {"SetName", std::string("Bob"), true, "name:Bob"},
    {"SetName", Ref<Object>{}, false, nullptr},
};

TEST(TypeRegistry, InvokesByNameWithAMatchingArgumentAndRefusesAMismatch) {
    const TypeInfo& type = Probe::staticType();
    for (const InvokeCase& c : kInvokeCases) {
        SCOPED_TRACE(testing::Message() << c.method << " with argument kind " << c.arg.index());
        // A fresh object for each row, so its list holds at most the one call made here.
        Probe probe;
        const MethodInfo* m = type.findMethod(c.method);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->invoke(probe, c.arg), c.accepted);
        if (c.recorded) EXPECT_EQ(probe.calls, std::vector<std::string>{c.recorded});
        else EXPECT_TRUE(probe.calls.empty());
    }
}

TEST(TypeRegistry, MethodsRecordTheirArgumentKindAndAccess) {
    const TypeInfo& type = Probe::staticType();
    const struct {
        const char* name;
        // The numbers run 0 for no parameter, then bool 1, int 2, float 3 and string 4; both ways
        // of taking a string share the 4.
        std::size_t kind;
    } kinds[] = {{"Plain", 0}, {"SetFlag", 1}, {"SetCount", 2}, {"SetSpeed", 3}, {"SetLabel", 4}, {"SetName", 4}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        const MethodInfo* m = type.findMethod(k.name);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->name, k.name);
        EXPECT_EQ(m->argKind, k.kind);
        EXPECT_TRUE(m->isPublic);
        EXPECT_FALSE(m->returnsRoutine);
    }
    // findMethod does not filter by access; it returns the entry and leaves it to the caller to
    // look at isPublic.
    ASSERT_NE(type.findMethod("Secret"), nullptr);
    EXPECT_FALSE(type.findMethod("Secret")->isPublic);
    EXPECT_EQ(type.findMethod("Missing"), nullptr);
    EXPECT_EQ(type.findMethod("plain"), nullptr) << "method names are case-sensitive";
}

TEST(TypeRegistry, StaticMethodsAreRecordedWithTheirAccessButNotCalledByName) {
    const TypeInfo& type = Probe::staticType();
    struct Seen {
        std::string name;
        bool isPublic, isStatic;
        std::size_t argKind;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    // This walk reports static methods too, while findMethod below passes over them.
    for (const char* name : {"Tally", "Hidden", "Secret"})
        type.forEachMethodNamed(name, [&](const MethodInfo& m) {
            seen.push_back({m.name, m.isPublic, m.isStatic, m.argKind});
        });
    EXPECT_EQ(seen,
              (std::vector<Seen>{{"Tally", true, true, 2}, {"Hidden", false, true, 0}, {"Secret", false, false, 0}}));

    // Calls by name reach instance methods only.
    EXPECT_EQ(type.findMethod("Tally"), nullptr);
    EXPECT_EQ(type.findMethod("Hidden"), nullptr);

    // A static method is called without an object of its own.
    Probe probe;
    Probe::staticCalls.clear();
    // invoke takes an object in any case; for a static method it goes unused, as the empty
    // probe.calls shows.
    type.forEachMethodNamed("Tally", [&](const MethodInfo& m) { EXPECT_TRUE(m.invoke(probe, CallArg(4))); });
    EXPECT_EQ(Probe::staticCalls, std::vector<std::string>{"tally:4"});
    EXPECT_TRUE(probe.calls.empty());
}

TEST(TypeRegistry, MethodLookupFallsBackToBasesAndPrefersTheDerivedOne) {
    const TypeInfo& probeType = Probe::staticType();
    const TypeInfo& baseType = RegistryProbe::Base::staticType();
    Probe probe;

    const MethodInfo* ping = probeType.findMethod("Ping");
    ASSERT_NE(ping, nullptr);
    EXPECT_TRUE(ping->invoke(probe, {}));
    EXPECT_TRUE(probeType.findMethod("Who")->invoke(probe, {}));
    // The same object, but the entry comes from the base type, so Base::Who runs although Probe
    // has its own.
    EXPECT_TRUE(baseType.findMethod("Who")->invoke(probe, {}));
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"ping", "probe", "base"}));

    EXPECT_EQ(baseType.findMethod("Plain"), nullptr) << "a base does not see its subclasses' methods";
}

TEST(TypeRegistry, SubclassTestFollowsTheRegisteredBases) {
    const TypeInfo& probe = Probe::staticType();
    const TypeInfo& base = RegistryProbe::Base::staticType();
    EXPECT_TRUE(probe.isSubclassOf(base));
    EXPECT_TRUE(probe.isSubclassOf(Behaviour::staticType()));
    EXPECT_TRUE(probe.isSubclassOf(Component::staticType()));
    EXPECT_TRUE(probe.isSubclassOf(probe)) << "a type counts as its own subclass";
    EXPECT_FALSE(base.isSubclassOf(probe));
    EXPECT_FALSE(probe.isSubclassOf(RegistryProbe::Outer::staticType()));
    EXPECT_FALSE(RegistryProbe::Outer::Inner::staticType().isSubclassOf(RegistryProbe::Outer::staticType()))
        << "nesting is not inheritance";
}

TEST(TypeRegistry, ARegisteredNameCannotBeTakenTwice) {
    const TypeInfo* before = registry().find("RegistryProbe.Probe");
    try {
        // Stray is used because it has no entry yet, so the name is the one thing that can clash.
        TypeRegistry::instance().define<RegistryProbe::Stray, Behaviour>("RegistryProbe.Probe", nullptr);
        FAIL() << "a duplicate full name must throw";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "The type RegistryProbe.Probe is registered twice.");
    }
    // The first registration stands and the refused type was not recorded.
    EXPECT_EQ(registry().find("RegistryProbe.Probe"), before);
    EXPECT_EQ(registry().find(std::type_index(typeid(RegistryProbe::Stray))), nullptr);
    // A leftover second entry with the short name Probe would make it ambiguous, and this lookup
    // would return nullptr.
    EXPECT_EQ(registry().find("Probe"), before);
}

class TypeRegistryRoutine : public testkit::EngineTest {};

TEST_F(TypeRegistryRoutine, RoutineMethodsStartByNameAndRunToTheirFirstWait) {
    const MethodInfo* m = Probe::staticType().findMethod("Countdown");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->returnsRoutine);
    EXPECT_EQ(m->argKind, 0u);

    // The probe sits on a scene object of a running engine because frame() is what resumes its
    // routine later.
    Probe& probe = object("P").addComponent<Probe>();
    EXPECT_FALSE(m->invoke(probe, {})) << "a routine is started, not called";
    EXPECT_TRUE(probe.calls.empty());

    probe.startRoutine("Countdown");
    // startRoutine runs the body at once up to its first wait; the second half comes with the next
    // frame.
    EXPECT_EQ(probe.calls, std::vector<std::string>{"routine:start"});
    frame();
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"routine:start", "routine:end"}));

    // A plain method is no routine.
    probe.startRoutine("Plain");
    EXPECT_TRUE(log.has(LogLevel::Error, "Coroutine 'Plain' couldn't be started!"));
    // Still two lines, so the refused start did not run Plain either.
    EXPECT_EQ(probe.calls.size(), 2u);
}

}  // namespace

namespace {
class Pointing : public engine::Behaviour {
    ENGINE_TYPE(Pointing)
    engine::GameObject* seen = nullptr;
    mutable int reads = 0;
    void Look(engine::GameObject* target) { seen = target; }
    void Peek() const { ++reads; }
};
// Look takes a pointer to a scene object and Peek is const, two method forms that Probe does not
// have.
ENGINE_REGISTER_TYPE(Pointing, "Tests.Pointing", engine::Behaviour) {
    t.method("Look", &Pointing::Look);
    t.method("Peek", &Pointing::Peek);
}
}  // namespace

TEST(TypeRegistryObjectArguments, ObjectAndConstMethodsAreCalledByName) {
    // Declared before the engine, which receives it in its options, so it is destroyed after it.
    engine::FixedWallClock clock;
    engine::Engine host(engine::testkit::testOptions(clock, {}));
    engine::Scene& scene = host.world().createScene("S", -1, {});
    engine::GameObject& a = scene.createObject("A");
    Pointing& p = a.addComponent<Pointing>();
    engine::GameObject& target = scene.createObject("Target");
    const engine::MethodInfo* look = p.type().findMethod("Look");
    ASSERT_NE(look, nullptr);
    // The argument carries a general Object handle; invoke has to check that it holds the
    // GameObject that Look asks for.
    EXPECT_TRUE(look->invoke(p, engine::CallArg(engine::Ref<engine::Object>(&target))));
    EXPECT_EQ(p.seen, &target);
    // A component is not a GameObject: refused, nothing called.
    p.seen = nullptr;
    // Same argument kind as before, wrong class of object: the check goes by what the handle
    // points to.
    EXPECT_FALSE(look->invoke(p, engine::CallArg(engine::Ref<engine::Object>(&p))));
    EXPECT_EQ(p.seen, nullptr);
    EXPECT_FALSE(look->invoke(p, engine::CallArg(3)));
    EXPECT_TRUE(p.type().findMethod("Peek")->invoke(p, engine::CallArg{}));
    EXPECT_EQ(p.reads, 1);
}
