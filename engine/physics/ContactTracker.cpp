/*
 * Turns Bullet's contact manifolds into begin, stay and end callbacks. gather() collects the
 * touching points, groups them into pairs by sorting, and merges these with the pairs of the step
 * before to fill events_; dispatch() then calls the listeners, triggers first. previous_ carries
 * the pairs from step to step as raw record pointers, so forget() must run before a record goes
 * away. Events hold Refs instead, because callbacks may destroy or disable colliders while the
 * list is being worked through.
 */
#include "engine/physics/ContactTracker.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <exception>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsInternals.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace engine::detail {

namespace {

// The solid colliders of a body share one compound shape, so the contact's child index picks the
// record; other proxies stand for a single collider. A null result makes gather() skip the point.
ColliderRecord* recordAt(const Proxy* proxy, int index) {
    if (!proxy) return nullptr;
    if (proxy->kind != ProxyKind::Body) return proxy->collider;
    const auto& children = proxy->body->children;
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[static_cast<std::size_t>(index)];
}

// The serial of a fills the high half and that of b the low: 3 and 7 give 3 * 2^32 + 7. Swapped
// arguments give another key, so gather() puts the lower serial first.
std::uint64_t pairKey(const ColliderRecord& a, const ColliderRecord& b) {
    return (static_cast<std::uint64_t>(a.serial) << 32) | b.serial;
}

Vec3 velocityOf(const ColliderRecord& record) { return record.body ? record.body->stepVelocity : Vec3::zero(); }

// Whether components of this dynamic type can be contact listeners. The
// sideways cast from Component to ContactListener is slow, and most
// components of a collider's object (transforms, colliders, bodies) are no
// listeners, so the answer is kept per type.
bool mayListen(const Component& component) {
    struct Known {
        const std::type_info* type;
        bool listener;
    };
    // A list per thread needs no lock. Should one type have two type_info objects, it merely gets
    // a second entry with the same answer.
    thread_local std::vector<Known> known;
    const std::type_info* type = &typeid(component);
    for (const Known& k : known)
        if (k.type == type) return k.listener;
    const bool listener = dynamic_cast<const ContactListener*>(&component) != nullptr;
    known.push_back({type, listener});
    return listener;
}

bool hasListeners(const GameObject& object) {
    for (const auto& component : object.components())
        if (mayListen(*component)) return true;
    return false;
}

// Calls `call` on every contact listener of the object (disabled behaviours
// too); an exception is logged and the next listener is called.
template <class Call>
void callListeners(GameObject& object, Call&& call) {
    // A callback may destroy the object or change its components: the Ref ends the loop in the
    // first case, and an index checked against the current size stays in range in the second,
    // where an iterator could dangle.
    const Ref<GameObject> alive(&object);
    for (std::size_t i = 0; alive && i < object.components().size(); ++i) {
        Component* component = object.components()[i].get();
        if (!mayListen(*component)) continue;
        auto* listener = dynamic_cast<ContactListener*>(component);
        if (!listener) continue;
        try {
            call(*listener);
        } catch (const std::exception& e) {
            log::exception(e, component);
        } catch (...) {
            log::error("A contact or trigger callback threw an exception that is not a std::exception.", component);
        }
    }
}

// Whether anyone on the receiver's object or its body's object listens.
bool anyoneListens(const Collider& receiver) {
    if (hasListeners(receiver.gameObject())) return true;
    Rigidbody* body = receiver.attachedRigidbody();
    return body && &body->gameObject() != &receiver.gameObject() && hasListeners(body->gameObject());
}

// The receiver's object, then its body's object when that is another one.
template <class Call>
void deliver(Collider& receiver, Call&& call) {
    Rigidbody* body = receiver.attachedRigidbody();
    // Held by a Ref before the first callback, which may destroy the receiver or its body; after
    // that, own serves for its address alone.
    const Ref<GameObject> bodyObject(body ? &body->gameObject() : nullptr);
    GameObject& own = receiver.gameObject();
    callListeners(own, call);
    if (GameObject* other = bodyObject.get(); other && other != &own) callListeners(*other, call);
}

// Called before a buffer takes one more entry: when it is full it is about to
// grow (it keeps everything), which is worth a warning, as steady steps should
// fit the reserved capacity.
template <class T>
void noteRoom(const std::vector<T>& buffer, const char* what) {
    if (buffer.size() < buffer.capacity()) return;
    log::warning(std::string("Physics contacts: more than ") + std::to_string(buffer.size()) + " " + what +
                 " in one step; the buffer grows and nothing is dropped.");
}

bool inWorld(const Ref<Collider>& c) {
    const Collider* collider = c.get();
    return collider && collider->inWorld();
}

}  // namespace

ContactTracker::ContactTracker() {
    points_.reserve(PointCapacity);
    contactPoints_.reserve(PointCapacity);
    current_.reserve(PairCapacity);
    previous_.reserve(PairCapacity);
    // A step's events are its pairs plus the pairs that ended.
    events_.reserve(2 * PairCapacity);
}

// Meant to run once after a simulation step: a second run over the same manifolds would find the
// pairs in previous_ and report Stay in place of Begin.
void ContactTracker::gather(const PhysicsImpl& impl) {
    points_.clear();
    const int manifolds = impl.dispatcher->getNumManifolds();
    std::uint32_t order = 0;
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = impl.dispatcher->getManifoldByIndexInternal(m);
        const int count = manifold->getNumContacts();
        // Bullet keeps manifolds for pairs that are close but not touching; those hold no points.
        if (count == 0) continue;
        const auto* pa = static_cast<const Proxy*>(manifold->getBody0()->getUserPointer());
        const auto* pb = static_cast<const Proxy*>(manifold->getBody1()->getUserPointer());
        if (!pa || !pb) continue;
        const bool trigger = pa->kind == ProxyKind::Trigger || pb->kind == ProxyKind::Trigger;
        for (int p = 0; p < count; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // A trigger senses overlap only; a contact counts from the
            // solver's contact distance on.
            if (trigger && point.getDistance() > 0.0f) continue;
            ColliderRecord* a = recordAt(pa, point.m_index0);
            ColliderRecord* b = recordAt(pb, point.m_index1);
            if (!a || !b || a == b) continue;
            PointEntry entry;
            entry.trigger = trigger;
            // std::sort is not stable, so this running number keeps a pair's points in the order
            // Bullet gave them.
            entry.order = order++;
            entry.point = (fromBt(point.getPositionWorldOnA()) + fromBt(point.getPositionWorldOnB())) * 0.5f;
            entry.normal = fromBt(point.m_normalWorldOnB);
            entry.separation = point.getDistance();
            entry.impulse = point.getAppliedImpulse();
            // A pair must get the same key whichever way round Bullet reports it: serials 9 and 4
            // become a = 4, b = 9. The normal, which runs from b towards a, has to flip along;
            // midpoint, separation and impulse size are the same from both sides.
            if (a->serial > b->serial) {
                std::swap(a, b);
                entry.normal = -entry.normal;
            }
            entry.a = a;
            entry.b = b;
            entry.key = pairKey(*a, *b);
            noteRoom(points_, "contact points");
            points_.push_back(entry);
        }
    }
    // Brings the points of a pair together, as the grouping below needs, and puts the pairs in key
    // order. The merge after it relies on before() following that same order.
    std::sort(points_.begin(), points_.end(), [](const PointEntry& x, const PointEntry& y) {
        if (x.key != y.key) return x.key < y.key;
        if (x.trigger != y.trigger) return x.trigger < y.trigger;
        return x.order < y.order;
    });

    current_.clear();
    for (std::uint32_t i = 0; i < points_.size();) {
        Pair pair;
        pair.key = points_[i].key;
        pair.trigger = points_[i].trigger;
        pair.a = points_[i].a;
        pair.b = points_[i].b;
        pair.first = i;
        while (i < points_.size() && points_[i].key == pair.key && points_[i].trigger == pair.trigger) ++i;
        pair.count = i - pair.first;
        noteRoom(current_, "touching pairs");
        current_.push_back(pair);
    }

    events_.clear();
    contactPoints_.clear();
    std::size_t c = 0, p = 0;
    // Both lists are sorted, so one walk suffices. With keys 1 and 3 now and 1 and 2 before: 1 is
    // in both and stays, 2 is missing now and ends, 3 is new and begins.
    while (c < current_.size() || p < previous_.size()) {
        if (p == previous_.size() || (c < current_.size() && before(current_[c], previous_[p]))) {
            addEvent(Phase::Begin, current_[c++], impl);
        } else if (c == current_.size() || before(previous_[p], current_[c])) {
            addEvent(Phase::End, previous_[p++], impl);
        } else {
            // Takes the current entry, whose first and count refer to this step's points_; the
            // range in the previous entry belongs to points already cleared.
            addEvent(Phase::Stay, current_[c++], impl);
            ++p;
        }
    }
    previous_.swap(current_);
    // The two pair lists trade places every step: one that grew gives its
    // size to the other at once, so the growth is seen (and warned of) once.
    if (current_.capacity() < previous_.capacity()) current_.reserve(previous_.capacity());
}

// Reads through the record pointers even for an ended pair, which is why forget() has to purge
// records that go away. Velocities are copied here, so what callbacks later do to the bodies does
// not alter the report.
void ContactTracker::addEvent(Phase phase, const Pair& pair, const PhysicsImpl& impl) {
    (void)impl;
    Event event;
    event.phase = phase;
    event.trigger = pair.trigger;
    event.a = Ref<Collider>(pair.a->collider);
    event.b = Ref<Collider>(pair.b->collider);
    event.velocityA = velocityOf(*pair.a);
    event.velocityB = velocityOf(*pair.b);
    // An offset and not a pointer, since contactPoints_ may reallocate as later events add to it.
    event.first = static_cast<std::uint32_t>(contactPoints_.size());
    // The range of an ended pair is stale and a trigger reports no points, so both end up with a
    // count and an impulse of zero.
    if (!pair.trigger && phase != Phase::End) {
        for (std::uint32_t i = pair.first; i < pair.first + pair.count; ++i) {
            const PointEntry& entry = points_[i];
            ContactPoint point;
            point.point = entry.point;
            point.normal = entry.normal;
            point.separation = entry.separation;
            point.thisCollider = event.a;
            point.otherCollider = event.b;
            noteRoom(contactPoints_, "reported contact points");
            contactPoints_.push_back(point);
            // Normals point towards a, so the sum is the push on a: impulses of 2 and 3 along (0,
            // 1, 0) add up to (0, 5, 0).
            event.impulseOnA += entry.normal * entry.impulse;
        }
    }
    event.count = static_cast<std::uint32_t>(contactPoints_.size()) - event.first;
    noteRoom(events_, "contact events");
    events_.push_back(event);
}

// With the pair gone from previous_, the next gather() makes no End for it, and a later touch is a
// Begin. Events already queued remain; delivery skips them while the collider is out of the world.
void ContactTracker::forget(const ColliderRecord& record) {
    auto involves = [&record](const Pair& pair) { return pair.a == &record || pair.b == &record; };
    previous_.erase(std::remove_if(previous_.begin(), previous_.end(), involves), previous_.end());
}

// Callbacks run inside these loops. forget() may be called meanwhile, as it leaves events_ alone,
// but gather() must not: it clears events_ and the points that Contact::contacts views.
void ContactTracker::dispatch() {
    for (const Event& event : events_)
        if (event.trigger) deliverTrigger(event);
    for (Event& event : events_)
        if (!event.trigger) deliverContact(event);
}

void ContactTracker::deliverTrigger(const Event& event) {
    auto send = [&event](const Ref<Collider>& receiver, const Ref<Collider>& other) {
        // A collider that left the world in an earlier callback has no pairs any more.
        if (!inWorld(receiver) || !inWorld(other)) return;
        if (!anyoneListens(*receiver.get())) return;
        Collider& otherCollider = *other.get();
        deliver(*receiver.get(), [&](ContactListener& listener) {
            switch (event.phase) {
                case Phase::Begin: listener.onTriggerBegin(otherCollider); break;
                case Phase::Stay: listener.onTriggerStay(otherCollider); break;
                case Phase::End: listener.onTriggerEnd(otherCollider); break;
            }
        });
    };
    // Both sides hear of each other. The world checks run again for the second side, since
    // callbacks on the first may have removed either collider.
    send(event.a, event.b);
    send(event.b, event.a);
}

void ContactTracker::deliverContact(Event& event) {
    // Most contacts (feet on the ground, cars on the road) have nobody listening.
    const Collider* a = event.a.get();
    const Collider* b = event.b.get();
    // Returns before a Contact is built when neither side has a listener; a destroyed collider
    // counts as having none.
    if (!(a && anyoneListens(*a)) && !(b && anyoneListens(*b))) return;
    auto send = [this, &event](const Ref<Collider>& receiver, const Ref<Collider>& other, Vec3 relativeVelocity,
                               Vec3 impulse) {
        if (!inWorld(receiver) || !inWorld(other)) return;
        if (!anyoneListens(*receiver.get())) return;
        Collider& otherCollider = *other.get();
        Contact contact;
        contact.thisCollider = receiver;
        contact.collider = other;
        contact.gameObject = Ref<GameObject>(&otherCollider.gameObject());
        Rigidbody* otherBody = otherCollider.attachedRigidbody();
        contact.rigidbody = Ref<Rigidbody>(otherBody);
        contact.transform = Ref<Transform>(otherBody ? &otherBody->transform() : &otherCollider.transform());
        contact.relativeVelocity = relativeVelocity;
        contact.impulse = impulse;
        // A view into the shared points, which are flipped in place for the second side, so a
        // listener that kept it would see them change.
        contact.contacts = std::span<const ContactPoint>(contactPoints_.data() + event.first, event.count);
        deliver(*receiver.get(), [&](ContactListener& listener) {
            switch (event.phase) {
                case Phase::Begin: listener.onContactBegin(contact); break;
                case Phase::Stay: listener.onContactStay(contact); break;
                case Phase::End: listener.onContactEnd(contact); break;
            }
        });
    };
    // If a falls at (0, -3, 0) onto a static b, the relative velocity is (0, 3, 0); with the
    // normal (0, 1, 0) the dot product is 3, positive for an approach.
    send(event.a, event.b, event.velocityB - event.velocityA, event.impulseOnA);
    // The same points seen from the other side.
    for (std::uint32_t i = event.first; i < event.first + event.count; ++i) {
        // Flipping in place saves a second copy but must wait until the listeners of a are done.
        // It also means that an event can be delivered just once per gather(): a repeat would
        // start with the normals of b.
        ContactPoint& point = contactPoints_[i];
        point.normal = -point.normal;
        std::swap(point.thisCollider, point.otherCollider);
    }
    send(event.b, event.a, event.velocityA - event.velocityB, -event.impulseOnA);
}

}  // namespace engine::detail
