/*
 * Fades the objects that the view tests report and later gives them their alpha back. A report
 * adds an entry or restarts its timer; the frame update ages the entries, picks a goal for each
 * and writes the smoothed alpha to the material. An entry lives until its object is restored or
 * destroyed, and it holds the only record here of the alpha to return to.
 */
#include "camera/collision/TransparencyManager.hpp"

#include <cmath>

#include "camera/framework/CameraInstance.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/SmoothDamp.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"

ENGINE_REGISTER_TYPE(Game::TransparencyManager, "Game.TransparencyManager", engine::Behaviour) {}

namespace Game {

engine::Ref<TransparencyManager> TransparencyManager::instance;

namespace {
// How near the original alpha a fading-back object counts as restored.
constexpr float kRestoredAlpha = 1e-4f;
}  // namespace

TransparencyManager& TransparencyManager::Instance() {
    if (TransparencyManager* live = instance.get()) return *live;
    TransparencyManager& made = CameraInstance::CreateInstance<TransparencyManager>("TransparencyManager");
    // Stored here as well, so the next call finds this manager whether or not its onWake has
    // already run.
    instance = engine::Ref<TransparencyManager>(made);
    return made;
}

void TransparencyManager::onWake() {
    instance = engine::Ref<TransparencyManager>(this);
    objects.clear();
    objects.reserve(16);
}

// Compares by identity. The returned pointer leads into the vector, so it must not be kept across
// a new report or an update, which can move or erase entries.
const TransObject* TransparencyManager::Find(const engine::GameObject& object) const {
    for (const auto& [known, entry] : objects)
        if (known.get() == &object) return &entry;
    return nullptr;
}

void TransparencyManager::UpdateObject(engine::GameObject& object) {
    for (auto& [known, entry] : objects)
        if (known.get() == &object) {
            // A known object keeps its first originalAlpha. Reading the alpha again would record a
            // half-faded value: an object at 1 that has faded to 0.6 would later return only to
            // 0.6.
            entry.fadeIn = true;
            entry.fadeoutTimer = 0.0f;
            return;
        }
    // The alpha is read before the first fade step touches the material.
    objects.emplace_back(engine::Ref<engine::GameObject>(object), TransObject{GetAlpha(object), true, 0.0f});
}

float TransparencyManager::GetAlpha(const engine::GameObject& object) {
    const engine::MeshRenderer* renderer = object.get<engine::MeshRenderer>();
    if (!renderer) return 1.0f;
    const engine::Material* material =
        renderer->sharedMaterials().empty() ? nullptr : renderer->sharedMaterials().front().get();
    return material ? material->color().a : 1.0f;
}

void TransparencyManager::SetAlpha(engine::GameObject& object, float alpha) {
    engine::MeshRenderer* renderer = object.get<engine::MeshRenderer>();
    if (!renderer || renderer->sharedMaterials().empty()) return;
    engine::Material* material = renderer->sharedMaterials().front().get();
    if (!material) return;
    // Changes a copy of the whole colour, so red, green and blue stay as they are.
    engine::Color colour = material->color();
    colour.a = alpha;
    material->setColor(colour);
}

void TransparencyManager::onUpdate() {
    const float dt = engine::Engine::current().time().delta();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        engine::GameObject* object = objects[i].first.get();
        TransObject& entry = objects[i].second;
        if (!object) {
            // A destroyed object has nothing left to restore.
            objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
            // At index 0 the unsigned counter wraps round and the loop's increment brings it back
            // to 0, so the entry that moved into the gap is not skipped.
            --i;
            continue;
        }
        entry.fadeoutTimer += dt;
        // Reports reset the timer, so it runs out only once they stop: at 0.03 seconds a frame it
        // reads 0.12 after the fourth frame without one, and the object turns back.
        if (entry.fadeoutTimer > fadeoutTimerMax) entry.fadeIn = false;
        const float alpha = GetAlpha(*object);
        // Here fadeIn means turning see-through, so its goal is TransparencyMax; otherwise the
        // goal is the alpha recorded at the first report.
        const float goal = entry.fadeIn ? TransparencyMax : entry.originalAlpha;
        const float smoothing = entry.fadeIn ? TransparencyFadeIn : TransparencyFadeOut;
        const float next = engine::smoothDamp(alpha, goal, fadeVelocity, smoothing, dt);
        // The smoothing can end a rounding step short of the original alpha; closer than
        // anyone can see counts as restored.
        if (!entry.fadeIn && std::fabs(next - entry.originalAlpha) <= kRestoredAlpha) {
            // Writes the exact alpha before the entry goes, so no rounding rest becomes the
            // starting alpha of the next fade.
            SetAlpha(*object, entry.originalAlpha);
            objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
            return;  // the others go on in the next frame
        }
        SetAlpha(*object, next);
    }
}

void TransparencyManager::onAppQuit() {
    for (auto& [known, entry] : objects)
        if (engine::GameObject* object = known.get()) SetAlpha(*object, entry.originalAlpha);
}

}  // namespace Game
