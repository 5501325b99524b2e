#include "engine/render/Shader.hpp"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/render/RenderSystem.hpp"

namespace engine {
namespace {

// Property names are interned once per run, like the ids a real renderer
// hands out; lookups may come from any thread that builds materials.
struct PropertyNames {
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names{""};
};

PropertyNames& propertyNames() {
    static PropertyNames table;
    return table;
}

}  // namespace

int Shader::propertyToId(std::string_view name) {
    if (name.empty()) return 0;
    PropertyNames& t = propertyNames();
    std::lock_guard lock(t.mutex);
    auto [it, inserted] = t.ids.try_emplace(std::string(name), static_cast<int>(t.names.size()));
    if (inserted) t.names.emplace_back(name);
    return it->second;
}

std::string Shader::propertyName(int id) {
    PropertyNames& t = propertyNames();
    std::lock_guard lock(t.mutex);
    if (id <= 0 || static_cast<std::size_t>(id) >= t.names.size()) return {};
    return t.names[static_cast<std::size_t>(id)];
}

void Shader::setDefaultFloat(std::string_view property, float value) { floatDefaults_[propertyToId(property)] = value; }

void Shader::setDefaultVector(std::string_view property, Vec4 value) {
    vectorDefaults_[propertyToId(property)] = value;
}

std::optional<float> Shader::defaultFloat(int id) const {
    auto it = floatDefaults_.find(id);
    if (it == floatDefaults_.end()) return std::nullopt;
    return it->second;
}

std::optional<Vec4> Shader::defaultVector(int id) const {
    auto it = vectorDefaults_.find(id);
    if (it == vectorDefaults_.end()) return std::nullopt;
    return it->second;
}

std::shared_ptr<Shader> Shader::find(std::string_view name) {
    RenderSystem* render = renderOrNull();
    return render ? render->shaders().find(name) : nullptr;
}

ShaderLibrary::ShaderLibrary() {
    for (const char* name :
         {"Standard", "Unlit/Color", "Unlit/Texture", "Unlit/Transparent", "Sprites/Default", "UI/Default", "VertexLit",
          "Legacy Shaders/Diffuse", "Particles/Standard Unlit", "Skybox/Procedural"}) {
        add(name)->setDefaultColor("_Color", Color::white());
    }
}

std::shared_ptr<Shader> ShaderLibrary::find(std::string_view name) const {
    auto it = shaders_.find(name);
    return it == shaders_.end() ? nullptr : it->second;
}

std::shared_ptr<Shader> ShaderLibrary::add(std::string name, bool supported) {
    if (name.empty()) {
        log::error("ShaderLibrary: a shader needs a name.");
        return nullptr;
    }
    auto it = shaders_.find(name);
    if (it != shaders_.end()) {
        it->second->setSupported(supported);
        return it->second;
    }
    auto shader = std::make_shared<Shader>(name, supported);
    shaders_.emplace(std::move(name), shader);
    return shader;
}

}  // namespace engine
