/*
 * Loads the settings asset by name and keeps it in a static reference; a load that gives nullptr
 * is tried again on the next call.
 */
#include "services/config/NetConfigsSO.hpp"

#include "foundation/common/LoadSource.hpp"

namespace Game {

engine::Ref<NetConfigsSO> NetConfigsSO::loaded;

NetConfigsSO* NetConfigsSO::Ins() {
    if (NetConfigsSO* asset = loaded.get()) return asset;
    NetConfigsSO* asset = KX_Library::Common::LoadSource::LoadObject<NetConfigsSO>(AssetName);
    loaded = engine::Ref<NetConfigsSO>(asset);
    return asset;
}

}  // namespace Game
