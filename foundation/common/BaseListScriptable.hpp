#pragma once
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Error.hpp"
#include "engine/io/JsonFields.hpp"
#include "engine/io/SettingsAsset.hpp"

namespace Game {

// The list of a list asset. It may be absent: an asset whose file has no
// "m_Details" member never got a list (which differs from an empty one).
template <class T>
struct AssetList {
    std::optional<std::vector<T>> items;
};

// Base of the settings assets that hold one editor-authored list each (gem
// packs, missions, music, faction relations, upgrades, traffic cars ...).
// A derived asset lists the base's fields in its own fields():
//
//   struct MusicList : BaseListScriptable<Track> {
//       static constexpr auto fields() { return BaseListScriptable<Track>::fields(); }
//   };
template <class T>
class BaseListScriptable : public engine::SettingsAsset {
public:
    AssetList<T> m_Details;

    // The element at index; throws engine::Error for an index outside [0, Count()).
    const T& Item(int index) const {
        if (!m_Details.items || index < 0 || index >= Count())
            throw engine::Error(
                "Index was out of range. Must be non-negative and less than the size of the collection.");
        return (*m_Details.items)[static_cast<std::size_t>(index)];
    }
    T& Item(int index) { return const_cast<T&>(std::as_const(*this).Item(index)); }

    // Elements in the list; 0 when there is no list.
    int Count() const { return m_Details.items ? static_cast<int>(m_Details.items->size()) : 0; }
    bool HasList() const { return m_Details.items.has_value(); }

    // Appends when the list exists; does nothing otherwise.
    void Add(T obj) {
        if (m_Details.items) m_Details.items->push_back(std::move(obj));
    }
    void Clear() {
        if (m_Details.items) m_Details.items->clear();
    }

    std::vector<T>* Details() { return m_Details.items ? &*m_Details.items : nullptr; }
    const std::vector<T>* Details() const { return m_Details.items ? &*m_Details.items : nullptr; }

    // The asset's own life-cycle hooks; empty here and in every current asset.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    void onEnable() override {
        Awake();
        OnEnable();
    }

    static constexpr auto fields() { return std::tuple{ENGINE_FIELD(BaseListScriptable, m_Details)}; }
};

}  // namespace Game

namespace engine {

// A present member fills the list (or leaves it absent when it is not an
// array); a missing member leaves it absent.
template <class T>
struct JsonCodec<Game::AssetList<T>> {
    static bool read(const Json& j, Game::AssetList<T>& out, JsonReader& r) {
        std::vector<T> items;
        if (!JsonCodec<std::vector<T>>::read(j, items, r)) return false;
        out.items = std::move(items);
        return true;
    }
    static Json write(const Game::AssetList<T>& v) {
        return v.items ? JsonCodec<std::vector<T>>::write(*v.items) : Json(nullptr);
    }
};

}  // namespace engine
