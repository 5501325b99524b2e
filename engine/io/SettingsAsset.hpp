#pragma once
#include <string>
#include <string_view>

#include "engine/core/Object.hpp"

namespace engine {

// Base of the typed settings assets kept among the resources (a list of
// upgrades, the scene-loading settings, a shared defence table ...).
//
// A derived asset is a record with fields() (see JsonFields.hpp) and a default
// constructor. Resources::load<T> reads it from "<path>.json" once; every later
// load of that path gives the same object, so changes made at run time are seen
// by every holder. The asset lives as long as the Resources that loaded it;
// keep a Ref<T> where it may outlive a call.
class SettingsAsset : public Object {
public:
    // The resource path it was loaded from, e.g. "Load scene settings".
    std::string_view name() const override { return name_; }

    // Called once, right after the fields were read.
    virtual void onEnable() {}

private:
    friend class Resources;
    std::string name_;
};

}  // namespace engine
