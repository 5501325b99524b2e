#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Why a caller's relative path was refused.
enum class SandboxRefusal {
    None,
    Empty,          // "" (or only "." parts) where a file is needed
    Absolute,       // starts at a root ("/a", "//a")
    ParentEscape,   // ".." climbs out of the folder ("../a", "a/../../b")
    BadCharacter,   // an embedded NUL
    SymlinkEscape,  // a symbolic link on the way leads outside the folder, or dangles
};

// What resolving a relative path gave: the full path inside the folder, or why not.
struct SandboxResult {
    std::optional<std::filesystem::path> path;  // set when accepted
    SandboxRefusal refusal = SandboxRefusal::None;
};

// A folder that relative paths from outside code must stay inside.
//
// Accepted paths are joined under the folder after lexical normalisation
// ("a/./b", "a/../b" are fine); every existing component on the way is checked
// for symbolic links, and a link is accepted only when it resolves to a place
// inside the folder. The check is made at the time of the call: a link swapped
// in afterwards by another process is not caught (nothing here runs with more
// rights than the game itself).
class SandboxPath {
public:
    // `root` need not exist yet; it is made absolute (and its own links resolved
    // as far as it exists) once, here.
    explicit SandboxPath(const std::filesystem::path& root);

    const std::filesystem::path& root() const { return root_; }

    // Resolves `relative` ("/"-separated) under the root. `allowRoot` accepts ""
    // and "." as the root itself (listing, existence); otherwise those are Empty.
    SandboxResult resolve(std::string_view relative, bool allowRoot = false) const;

    // Human-readable reason, e.g. "absolute paths are not allowed".
    static const char* describe(SandboxRefusal refusal);

private:
    bool inside(const std::filesystem::path& canonical) const;

    std::filesystem::path root_;  // absolute, normalised
};

}  // namespace engine
