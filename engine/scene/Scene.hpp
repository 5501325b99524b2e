#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.hpp"

namespace engine {

class GameObject;
class World;

// A scene: a named list of root objects. Scenes are built by registered
// builder functions (SceneBuilders) when loaded; the persistent scene holds
// the objects that survive single loads; the template store holds the
// hierarchies that instantiate copies, which never become active.
class Scene final : public Object {
public:
    enum class Kind { Loaded, Persistent, Templates };

    Scene(World& world, std::string name, int buildIndex, Kind kind);
    ~Scene() override;

    std::string_view name() const override { return name_; }
    int buildIndex() const { return buildIndex_; }
    Kind kind() const { return kind_; }
    // Loaded and not yet unloaded.
    bool isLoaded() const { return loaded_; }
    bool isValid() const { return true; }
    World& world() const { return world_; }

    // Root objects in order.
    std::vector<GameObject*> rootObjects() const;
    std::size_t rootCount() const { return roots_.size(); }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // Creates a root object (a RectTransform one when `rect`). Objects created
    // in a live scene activate at once; while the scene is being built they
    // activate when the build is done.
    GameObject& createObject(std::string name, bool rect = false);
    GameObject* findRoot(std::string_view name) const;

private:
    friend class World;
    friend class GameObject;
    friend class Transform;

    World& world_;
    std::string name_;
    int buildIndex_ = -1;
    Kind kind_;
    bool loaded_ = false;
    bool building_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
