/*
 * Keeps its own copy of each non-empty link, in request order, duplicates included.
 */
#include "engine/io/AppInfo.hpp"

#include "engine/core/Log.hpp"

namespace engine {

void AppInfo::openURL(std::string_view url) {
    if (url.empty()) {
        log::warning("openURL: an empty link was asked for and is ignored");
        return;
    }
    openedUrls_.emplace_back(url);
}

}  // namespace engine
