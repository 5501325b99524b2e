#include "camera/framework/UnderwaterEffect.hpp"

#include "engine/host/Engine.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/World.hpp"

namespace Game {

engine::Ref<UnderwaterEffect> UnderwaterEffect::instance;

UnderwaterEffect* UnderwaterEffect::Instance() {
    if (UnderwaterEffect* live = instance.get()) return live;
    UnderwaterEffect* found = engine::Engine::current().world().findFirst<UnderwaterEffect>();
    instance = engine::Ref<UnderwaterEffect>(found);
    return found;
}

void UnderwaterEffect::onWake() {
    instance = engine::Ref<UnderwaterEffect>(this);
    if (engine::RenderSystem* render = engine::renderOrNull()) noramalColor = render->renderSettings().fogColor;
}

}  // namespace Game
