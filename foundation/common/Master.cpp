/*
 * Implements stateless helpers for interface code on top of the engine's triggers, canvases,
 * transforms and type registry. The time formatters clamp their input first and then split it by
 * integer division and remainder. The check of scene-wired events runs through bindingIsSound,
 * which combines the class lookup with the two method lookups. IsAndroid and HasTouchScreen go
 * through the current engine, while IsPortrait can answer without a render or interface system.
 */
#include "foundation/common/Master.hpp"

#include <cstdint>

#include "engine/input/Input.hpp"
#include "engine/io/AppInfo.hpp"
#include "engine/math/Quat.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"

namespace KX_Library::Common {

namespace {

// Pads to at least two digits and never cuts: 5 gives 05, 123 stays 123. Callers clamp with
// nonNegative first, since -5 would come out as 0-5.
std::string twoDigits(std::int64_t v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); }

std::int64_t nonNegative(int v) { return v < 0 ? 0 : v; }

// A whole subtree is searched before the next sibling, so a match deep under the first child wins
// over a direct second child of the same name.
engine::GameObject* findByName(engine::GameObject& o, std::string_view name) {
    if (o.name() == name) return &o;
    for (const auto& child : o.children())
        if (engine::GameObject* found = findByName(*child, name)) return found;
    return nullptr;
}

// The type and its registered bases, most derived first.
template <class Fn>
bool anyMethod(const engine::Component& target, std::string_view name, Fn&& accept) {
    // The visitor returns nothing and so cannot end the walk; the short-circuit skips accept once
    // a method has matched.
    bool found = false;
    target.type().forEachMethodNamed(name, [&](const engine::MethodInfo& m) { found = found || accept(m); });
    return found;
}

}  // namespace

// ---- event-trigger listeners

engine::ListenerId Master::AddEventTriggerListener(engine::EventTrigger& trigger, engine::PointerEventType kind,
                                                   TriggerCallback callback) {
    return trigger.entry(kind).add(std::move(callback));
}

bool Master::RemoveEventTriggerListener(engine::EventTrigger& trigger, engine::PointerEventType kind,
                                        engine::ListenerId callback) {
    // Uses find where adding uses entry, so a removal does not create an entry for a kind the
    // trigger lacks.
    engine::CallbackList<engine::PointerEventData&>* entry = trigger.find(kind);
    return entry && entry->remove(callback);
}

void Master::RemoveAllEventTriggerListener(engine::EventTrigger& trigger, engine::PointerEventType kind) {
    trigger.removeAll(kind);
}

// ---- lookups

engine::GameObject* Master::GetChildByName(engine::GameObject& parent, std::string_view name) {
    return findByName(parent, name);
}

engine::Canvas* Master::GetTopmostCanvas(const engine::Component& component) {
    return engine::Canvas::topmost(component.gameObject());
}

engine::Canvas* Master::GetNearestCanvas(const engine::Component& component) {
    return engine::Canvas::nearest(component.gameObject());
}

// ---- time texts

std::string Master::ConvertSecond(int seconds) {
    const std::int64_t s = nonNegative(seconds);
    if (s < 60) return twoDigits(s);
    if (s < 3600) return twoDigits(s / 60) + ":" + twoDigits(s % 60);
    // The clock part covers only the remainder within the day: 90061 leaves 3661, which reads
    // 01:01:01 after the 1d.
    const std::int64_t inDay = s % 86400;
    const std::string clock =
        twoDigits(inDay / 3600) + ":" + twoDigits(inDay % 3600 / 60) + ":" + twoDigits(inDay % 60);
    if (s < 86400) return clock;
    return std::to_string(s / 86400) + "d " + clock;
}

std::string Master::ConvertSecond2(int seconds) {
    // Whole hours are dropped, so 3600 reads 00:00 just as 0 does.
    const std::int64_t s = nonNegative(seconds) % 3600;
    return twoDigits(s / 60) + ":" + twoDigits(s % 60);
}

std::string Master::ConvertSecondWithPara(int seconds) {
    const std::int64_t s = nonNegative(seconds);
    // Seconds are unpadded only in this shortest form: 7 gives 7s, while 65 gives 01m 05s.
    if (s < 60) return std::to_string(s) + "s";
    if (s < 3600) return twoDigits(s / 60) + "m " + twoDigits(s % 60) + "s";
    if (s < 86400) return twoDigits(s / 3600) + "h " + twoDigits(s % 3600 / 60) + "m " + twoDigits(s % 60) + "s";
    return "> 2 days";
}

std::string Master::ConvertMinute(int minutes) {
    const std::int64_t m = nonNegative(minutes);
    if (m < 60) return std::to_string(m) + "m";
    if (m < 1440) {
        std::string text = std::to_string(m / 60) + "h";
        if (m % 60 != 0) text += " " + std::to_string(m % 60) + "m";
        return text;
    }
    std::string text = std::to_string(m / 1440) + "d";
    // Hours and minutes are dropped independently, so 1445 gives 1d 5m. The minutes need no day
    // remainder because a day is a whole number of hours.
    if (m % 1440 / 60 != 0) text += " " + std::to_string(m % 1440 / 60) + "h";
    if (m % 60 != 0) text += " " + std::to_string(m % 60) + "m";
    return text;
}

// ---- appearance

void Master::ChangeAlpha(engine::Image& image, float a) { image.setAlpha(a); }
void Master::ChangeAlpha(engine::SpriteRenderer& sprite, float a) { sprite.color.a = a; }
void Master::ChangeAlpha(engine::Text& text, float a) { text.setAlpha(a); }

std::string Master::ColorRichText(std::string_view text, std::string_view hexaColor) {
    return "<color=#" + std::string(hexaColor) + ">" + std::string(text) + "</color>";
}

void Master::SetPivot(engine::RectTransform& rect, engine::Vec2 pivot) {
    const engine::Vec2 size = rect.rect().size();
    // The shift is a fraction of the rectangle; size, scale and rotation turn it into an offset in
    // the parent's space. Going from pivot (0.5, 0.5) to (0, 0) on an unrotated, unscaled 100 by
    // 50 rectangle gives the offset (50, 25), so the position drops by that much.
    const engine::Vec2 shift = rect.pivot() - pivot;
    const engine::Vec3 scale = rect.localScale();
    const engine::Vec3 offset =
        rect.localRotation() * engine::Vec3{shift.x * size.x * scale.x, shift.y * size.y * scale.y, 0.0f};
    rect.setPivot(pivot);
    // Changing the pivot alone would redraw the rectangle around its old position; this moves the
    // position to where the new pivot point already lay.
    rect.setLocalPosition(rect.localPosition() - offset);
}

// ---- platform

bool Master::IsAndroid() {
    const engine::Platform platform = engine::Engine::current().app().platform();
#ifdef _WIN32
    // Compiled only for Windows, so an editor on another system falls through to the comparison
    // below and gives false.
    if (platform == engine::Platform::Editor) return true;
#endif
    return platform == engine::Platform::Android;
}

bool Master::IsPortrait() {
    // The render system's screen takes precedence; the interface system's screen serves when there
    // is no renderer, and with neither the answer is false.
    if (engine::RenderSystem* render = engine::renderOrNull())
        return render->screen().width() < render->screen().height();
    if (engine::UiSystem* ui = engine::UiSystem::find()) return ui->screen().width() < ui->screen().height();
    return false;
}

bool Master::HasTouchScreen() { return engine::Engine::current().input().pointerHeld(); }

// ---- the listener check

bool Master::ClassExist(std::string_view className) {
    const engine::TypeInfo* t = engine::TypeRegistry::instance().find(className);
    // The comparison insists on the full name, so a type found under any other name counts as
    // absent.
    return t && t->fullName == className;
}

bool Master::FunctionExistAsPublicInTarget(const engine::Component& target, std::string_view name) {
    return anyMethod(target, name, [](const engine::MethodInfo& m) { return m.isPublic; });
}

bool Master::FunctionExistAsPrivateInTarget(const engine::Component& target, std::string_view name) {
    // Static methods are excluded here but accepted by the public check, so a non-public static
    // method satisfies neither.
    return anyMethod(target, name, [](const engine::MethodInfo& m) { return !m.isPublic && !m.isStatic; });
}

bool Master::bindingIsSound(const engine::Component* target, std::string_view method) {
    // Must come first, because the checks below dereference the target; DetectEventBindingError
    // passes whatever the entry's reference yields, null included.
    if (!target) return false;
    if (!ClassExist(target->type().fullName)) return false;
    return FunctionExistAsPublicInTarget(*target, method) || FunctionExistAsPrivateInTarget(*target, method);
}

}  // namespace KX_Library::Common
