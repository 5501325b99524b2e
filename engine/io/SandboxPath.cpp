/*
 * Confines relative paths to one root folder in two stages: resolve first rejects by spelling
 * alone, then walks the components on disk to check links. The constructor resolves the root's own
 * links, which inside relies on when it compares a link's target with the root.
 */
#include "engine/io/SandboxPath.hpp"

#include <system_error>

namespace engine {

namespace fs = std::filesystem;

SandboxPath::SandboxPath(const fs::path& root) {
    std::error_code ec;
    fs::path absolute = fs::absolute(root, ec);
    if (ec) absolute = root;
    fs::path canonical = fs::weakly_canonical(absolute, ec);
    root_ = (ec ? absolute : canonical).lexically_normal();
    // "dir/" normalises with an empty last element; drop it so joins and prefix tests agree.
    if (!root_.has_filename() && root_.has_relative_path()) root_ = root_.parent_path();
}

// Compares whole components, not characters: with root /data/res, /data/res/a and the root itself
// pass, while /data/res2 does not.
bool SandboxPath::inside(const fs::path& canonical) const {
    auto rootIt = root_.begin();
    auto it = canonical.begin();
    for (; rootIt != root_.end(); ++rootIt, ++it) {
        if (it == canonical.end() || *it != *rootIt) return false;
    }
    return true;
}

SandboxResult SandboxPath::resolve(std::string_view relative, bool allowRoot) const {
    if (relative.find('\0') != std::string_view::npos) return {std::nullopt, SandboxRefusal::BadCharacter};
    const fs::path given{std::string(relative)};
    if (given.has_root_directory() || given.has_root_name()) return {std::nullopt, SandboxRefusal::Absolute};

    const fs::path normal = given.lexically_normal();
    if (normal.empty() || normal == ".") {
        if (allowRoot) return {root_, SandboxRefusal::None};
        return {std::nullopt, SandboxRefusal::Empty};
    }
    // Normalising a relative path leaves ".." only at the front, so the first component is enough:
    // "a/../../b" becomes "../b".
    if (*normal.begin() == "..") return {std::nullopt, SandboxRefusal::ParentEscape};

    // Walk the existing part of the path; any link on it must land inside the root.
    fs::path current = root_;
    for (const fs::path& part : normal) {
        if (part.empty() || part == ".") continue;
        current /= part;
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(current, ec);
        // Nothing exists below a missing component, so the walk stops and the path is accepted.
        // Acceptance therefore does not mean that the file exists; callers test that themselves.
        if (ec || status.type() == fs::file_type::not_found) break;
        if (status.type() == fs::file_type::symlink) {
            // canonical follows the whole chain of links and fails on a dangling or circular one,
            // which counts as an escape.
            const fs::path target = fs::canonical(current, ec);
            if (ec || !inside(target)) return {std::nullopt, SandboxRefusal::SymlinkEscape};
        }
    }
    // The result keeps accepted links as spelt instead of replacing them with their targets.
    return {root_ / normal, SandboxRefusal::None};
}

const char* SandboxPath::describe(SandboxRefusal refusal) {
    switch (refusal) {
        case SandboxRefusal::None: return "accepted";
        case SandboxRefusal::Empty: return "the path is empty";
        case SandboxRefusal::Absolute: return "absolute paths are not allowed";
        case SandboxRefusal::ParentEscape: return "the path leads out of its folder";
        case SandboxRefusal::BadCharacter: return "the path contains a NUL character";
        case SandboxRefusal::SymlinkEscape: return "a link on the path leads out of its folder";
    }
    return "refused";
}

}  // namespace engine
