#pragma once
// Which collider pairs touch, step to step, and the callbacks that follow.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/physics/ContactListener.hpp"

namespace engine {

class Collider;
class GameObject;

namespace detail {

struct ColliderRecord;
struct PhysicsImpl;

// Keeps the touching pairs of the last step, sorted by the colliders'
// registration order, and turns the difference to this step into begin, stay
// and end callbacks.
//
// Buffers are reserved up front for a busy city scene (PointCapacity contact
// points and PairCapacity touching pairs per step) and reused, so steady steps
// allocate nothing. A step past those capacities is never cut short: every
// pair and every point is still reported, the buffers grow to hold them (an
// allocation in that step only; the grown buffers are kept), and a warning
// names the new size.
class ContactTracker {
public:
    static constexpr std::size_t PointCapacity = 2048;
    static constexpr std::size_t PairCapacity = 1024;

    ContactTracker();

    // Reads the pairs touching after this step and works out the callbacks.
    void gather(const PhysicsImpl& impl);
    // Calls the listeners: every trigger callback, then every contact callback.
    void dispatch();
    // The collider left the world: its pairs go without an end.
    void forget(const ColliderRecord& record);
    std::size_t pairCount() const { return previous_.size(); }

private:
    enum class Phase : std::uint8_t { Begin, Stay, End };
    struct PointEntry {
        std::uint64_t key = 0;
        std::uint32_t order = 0;
        bool trigger = false;
        ColliderRecord* a = nullptr;  // the lower serial
        ColliderRecord* b = nullptr;
        Vec3 point;
        Vec3 normal;  // from b towards a
        float separation = 0.0f;
        float impulse = 0.0f;  // on a, along normal
    };
    struct Pair {
        std::uint64_t key = 0;
        bool trigger = false;
        ColliderRecord* a = nullptr;
        ColliderRecord* b = nullptr;
        std::uint32_t first = 0;  // in points_
        std::uint32_t count = 0;
    };
    struct Event {
        Phase phase = Phase::Begin;
        bool trigger = false;
        Ref<Collider> a, b;
        Vec3 velocityA, velocityB;
        Vec3 impulseOnA;
        std::uint32_t first = 0;  // in contactPoints_
        std::uint32_t count = 0;
    };

    static bool before(const Pair& x, const Pair& y) {
        return x.key != y.key ? x.key < y.key : (x.trigger < y.trigger);
    }
    void addEvent(Phase phase, const Pair& pair, const PhysicsImpl& impl);
    void deliverTrigger(const Event& event);
    void deliverContact(Event& event);

    std::vector<PointEntry> points_;
    std::vector<Pair> current_;
    std::vector<Pair> previous_;
    std::vector<Event> events_;
    std::vector<ContactPoint> contactPoints_;
};

}  // namespace detail
}  // namespace engine
