/*
 * Resolves a path whose letter case may differ from the disk's by walking it from its root and
 * matching each component against its directory's entries, ignoring case. FindEntry prefers the
 * exact spelling, and FindBeneath chains its lookups. FindPathIgnoringCaseUnder keeps a leading
 * home directory ending in "/" as spelt and resolves only what follows it.
 */
#include "platform/mixer/case_path.h"

#include <filesystem>
#include <system_error>

#include "platform/text.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// The entry of directory spelt like name, or nothing.
std::optional<fs::path> FindEntry(const fs::path& directory, const std::string& name) {
    std::error_code error;
    const fs::path exact = directory / name;
    if (fs::exists(fs::symlink_status(exact, error))) return exact;
    std::optional<std::string> best;
    // An empty directory, as with a relative path's first component, is listed as the current one,
    // while the result stays relative.
    const fs::path listed = directory.empty() ? fs::path(".") : directory;
    // A listing error ends the scan with whatever matched so far.
    for (fs::directory_iterator it(listed, error), end; !error && it != end; it.increment(error)) {
        const std::string candidate = it->path().filename().string();
        // With both "A.wav" and "a.wav" present, the byte-wise smaller "A.wav" wins, so the
        // listing order does not matter.
        if (SameIgnoringCase(candidate, name) && (!best || candidate < *best)) best = candidate;
    }
    if (!best) return std::nullopt;
    return directory / *best;
}

// The entry beneath found that relative names, component by component.
std::optional<std::string> FindBeneath(fs::path found, const fs::path& relative) {
    for (const fs::path& part : relative) {
        const std::string name = part.string();
        // "." and ".." and the empty part after a trailing slash are taken as they stand.
        if (name.empty() || name == "." || name == "..") {
            found /= part;
            continue;
        }
        const std::optional<fs::path> entry = FindEntry(found, name);
        if (!entry) return std::nullopt;
        found = *entry;
    }
    std::error_code error;
    // Parts taken as they stand, such as "..", were never checked, so the whole path is checked
    // here.
    if (!fs::exists(found, error)) return std::nullopt;
    return found.string();
}

}  // namespace

std::optional<std::string> FindPathIgnoringCase(const std::string& path) {
    if (path.empty()) return std::nullopt;
    const fs::path wanted(path);
    return FindBeneath(wanted.root_path(), wanted.relative_path());
}

std::optional<std::string> FindPathIgnoringCaseUnder(const std::string& path, const std::string& home) {
    // The path must be longer than home, so home alone goes through the full search.
    const bool inHome = !home.empty() && home.back() == '/' && path.size() > home.size() &&
                        SameIgnoringCase(path.substr(0, home.size()), home);
    if (!inHome) return FindPathIgnoringCase(path);
    return FindBeneath(home, path.substr(home.size()));
}

}  // namespace platform
