#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// File names inside data files are Windows names: backslashes, any case, relative to the program folder
// (or to the route folder). This maps them onto the Linux tree, matching each component without regard
// to case, and refuses any name that would leave the program folder: an absolute name, a drive, or ".."
// climbing above it. A refused name is treated as a missing file.
namespace tavo {

class PathResolver {
public:
    // The existing file or folder `name` below `base`, which must lie inside `root`.
    std::optional<std::filesystem::path> resolve(const std::filesystem::path& root,
                                                 const std::filesystem::path& base, std::string_view name);
    std::optional<std::filesystem::path> resolve(const std::filesystem::path& root, std::string_view name) {
        return resolve(root, root, name);
    }

    // Where to write `name`: existing components keep their on-disk spelling, the rest stand as given.
    std::optional<std::filesystem::path> resolveForWriting(const std::filesystem::path& root,
                                                           const std::filesystem::path& base,
                                                           std::string_view name);

    // Case-insensitive comparison as Windows made it for file names: ASCII and the Latin-1 letters.
    static std::string foldCase(std::string_view utf8);
    // foldCase(a) < foldCase(b), without making either: for orderings that compare often.
    static bool lessFolded(std::string_view a, std::string_view b);

private:
    struct Listing {
        std::filesystem::file_time_type modified;
        std::map<std::string, std::string> byFoldedName;
    };

    // The entry of `folder` whose name matches `component` without regard to case.
    std::optional<std::string> findEntry(const std::filesystem::path& folder, const std::string& component);
    std::optional<std::filesystem::path> walk(const std::filesystem::path& root,
                                              const std::filesystem::path& base, std::string_view name,
                                              bool keepMissingTail);

    std::map<std::filesystem::path, Listing> listings_;
};

// The resolver the program shares, so that its folder listings are read once.
PathResolver& pathResolver();

// Whether `name` leads out of the folder it is taken relative to: an absolute name, a drive, or ".."
// climbing above it. The resolver refuses such a name whatever the folders hold, so the user can be told
// why a file that exists is not used.
bool leavesFolder(std::string_view name);

// The other way round: the name by which a data file names `file`, relative to `folder`, its components
// spelled as the path spells them and joined by backslashes. Nothing for `folder` itself, for a file outside
// it, and for a file whose own name holds a backslash, which would read back as a folder.
std::optional<std::string> relativeWindowsName(const std::filesystem::path& folder,
                                               const std::filesystem::path& file);

} // namespace tavo
