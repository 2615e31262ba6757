/*
 * Maps Windows-style names from data files onto real paths below a root folder. walk splits a name
 * at either slash, refuses absolute names and drives, and steps from base component by component,
 * refusing any ".." that climbs above root; each component is looked up case-insensitively through
 * findEntry, which caches each folder's listing by folded name and rereads it when the folder's
 * modification time changes. foldCase and lessFolded share one folding, and leavesFolder and
 * relativeWindowsName check and build names the other way.
 */
#include "PathResolver.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace tavo {
namespace {

namespace fs = std::filesystem;

// Empty parts are kept: a trailing separator, as in "a/", yields "a" and then an empty part, which
// callers skip.
std::vector<std::string> components(std::string_view name) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : name) {
        if (c == '\\' || c == '/') {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(current);
    return parts;
}

bool isAbsoluteWindowsName(std::string_view name) {
    if (!name.empty() && (name[0] == '\\' || name[0] == '/'))
        return true;
    // A colon in second place marks a drive, as in "C:x"; a leading separator marks a rooted name.
    return name.size() >= 2 && name[1] == ':';
}

bool isInside(const fs::path& folder, const fs::path& root) {
    // True when root's components begin folder's: /r/a lies inside /r, but /rx does not, since
    // components compare whole.
    auto [rootEnd, unused] = std::mismatch(root.begin(), root.end(), folder.begin(), folder.end());
    return rootEnd == root.end();
}

// Lexically normal, without a trailing separator, so that folders compare component by component.
fs::path normalFolder(const fs::path& folder) {
    fs::path normal = folder.lexically_normal();
    // Drops the empty last component of "a/b/", leaving "a/b"; the root path "/" stays as it is.
    if (!normal.has_filename() && normal != normal.root_path())
        normal = normal.parent_path();
    return normal;
}

} // namespace

std::string PathResolver::foldCase(std::string_view utf8) {
    std::string out(utf8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c + 32);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // U+00C0..U+00DE (but not the multiplication sign U+00D7) fold to U+00E0..U+00FE.
            const auto next = static_cast<unsigned char>(out[i + 1]);
            // E.g. "Ä" (C3 84) becomes "ä" (C3 A4); the lead byte stays as it is.
            if (next >= 0x80 && next <= 0x9E && next != 0x97)
                out[i + 1] = static_cast<char>(next + 0x20);
            ++i;
        }
    }
    return out;
}

namespace {

// The bytes of a UTF-8 text as foldCase turns them, one at a time.
class FoldedBytes {
public:
    explicit FoldedBytes(std::string_view utf8) : text_(utf8) {}

    unsigned char at(std::size_t i) {
        const auto c = static_cast<unsigned char>(text_[i]);
        // afterLead_ says the previous byte was a 0xC3 lead, so this one folds as foldCase folds
        // it; this holds only while at is called with rising i.
        if (afterLead_) {
            afterLead_ = false;
            return c >= 0x80 && c <= 0x9E && c != 0x97 ? static_cast<unsigned char>(c + 0x20) : c;
        }
        if (c >= 'A' && c <= 'Z')
            return static_cast<unsigned char>(c + 32);
        afterLead_ = c == 0xC3 && i + 1 < text_.size();
        return c;
    }

private:
    std::string_view text_;
    bool afterLead_ = false;
};

} // namespace

bool PathResolver::lessFolded(std::string_view a, std::string_view b) {
    // Folding keeps every byte in its place, so the texts compare byte by byte as strings do.
    FoldedBytes x(a);
    FoldedBytes y(b);
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char p = x.at(i);
        const unsigned char q = y.at(i);
        if (p != q)
            return p < q;
    }
    // Equal over the common length: the shorter text sorts first, as with strings.
    return a.size() < b.size();
}

std::optional<std::string> PathResolver::findEntry(const fs::path& folder, const std::string& component) {
    std::error_code error;
    // The folder's modification time stamps the cached listing: adding, removing or renaming an
    // entry changes it and forces a new listing.
    const auto modified = fs::last_write_time(folder, error);
    if (error)
        return std::nullopt;
    auto found = listings_.find(folder);
    if (found == listings_.end() || found->second.modified != modified) {
        Listing listing{modified, {}};
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            // Names equal after folding collide; emplace keeps whichever the iteration meets
            // first.
            listing.byFoldedName.emplace(foldCase(name), name);
        }
        // A listing that failed partway is neither cached nor used, so a later call reads the
        // folder again.
        if (error)
            return std::nullopt;
        found = listings_.insert_or_assign(folder, std::move(listing)).first;
    }
    const auto entry = found->second.byFoldedName.find(foldCase(component));
    if (entry == found->second.byFoldedName.end())
        return std::nullopt;
    return entry->second;
}

std::optional<fs::path> PathResolver::walk(const fs::path& root, const fs::path& base, std::string_view name,
                                           bool keepMissingTail) {
    if (name.empty() || isAbsoluteWindowsName(name))
        return std::nullopt;
    const fs::path normalRoot = normalFolder(root);
    fs::path current = normalFolder(base);
    if (!isInside(current, normalRoot))
        return std::nullopt;

    bool missing = false;
    for (const std::string& component : components(name)) {
        if (component.empty() || component == ".")
            continue;
        if (component == "..") {
            // E.g. base root/a with "..\..\x": the first ".." reaches root, the second is refused
            // there.
            if (current == normalRoot || !isInside(current.parent_path(), normalRoot))
                return std::nullopt;
            current = current.parent_path();
            // Climbing back to an existing folder after a missing component resumes lookups on
            // disk.
            missing = missing && !fs::is_directory(current);
            continue;
        }
        if (!missing) {
            if (const auto entry = findEntry(current, component)) {
                current /= *entry;
                continue;
            }
            if (!keepMissingTail)
                return std::nullopt;
            // For writing, the first missing component and all after it are appended as given.
            missing = true;
        }
        current /= component;
    }
    // A name that ends at root itself, such as ".", names no file and is refused.
    if (current == normalRoot)
        return std::nullopt;
    return current;
}

std::optional<fs::path> PathResolver::resolve(const fs::path& root, const fs::path& base,
                                              std::string_view name) {
    return walk(root, base, name, false);
}

std::optional<fs::path> PathResolver::resolveForWriting(const fs::path& root, const fs::path& base,
                                                        std::string_view name) {
    return walk(root, base, name, true);
}

PathResolver& pathResolver() {
    static PathResolver resolver;
    return resolver;
}

bool leavesFolder(std::string_view name) {
    if (isAbsoluteWindowsName(name))
        return true;
    int depth = 0;
    for (const std::string& component : components(name)) {
        if (component == "..") {
            // Depth counts components below the start; "a\..\..\b" reaches -1 at its second "..".
            if (--depth < 0)
                return true;
        } else if (!component.empty() && component != ".") {
            ++depth;
        }
    }
    return false;
}

namespace {

std::optional<std::string> windowsNameBelow(const fs::path& folder, const fs::path& file) {
    const fs::path relative = file.lexically_relative(folder);
    // Nothing for the folder itself ("."), an empty result, or a path that starts by climbing out.
    if (relative.empty() || relative == "." || *relative.begin() == "..")
        return std::nullopt;
    std::string name;
    for (const fs::path& component : relative) {
        const std::string text = component.string();
        if (text.find('\\') != std::string::npos)
            return std::nullopt;
        if (!name.empty())
            name += '\\';
        name += text;
    }
    return name;
}

} // namespace

std::optional<std::string> relativeWindowsName(const fs::path& folder, const fs::path& file) {
    if (folder.empty() || file.empty())
        return std::nullopt;
    std::error_code error;
    const fs::path namedFolder = normalFolder(fs::absolute(folder, error));
    const fs::path namedFile = normalFolder(fs::absolute(file, error));
    if (error)
        return std::nullopt;
    // By name first: a folder of the tree may be a link to elsewhere, and the resolver follows it by name.
    if (auto name = windowsNameBelow(namedFolder, namedFile))
        return name;
    // Then by where links lead: a file chooser may hand back the real path of a tree reached by a link.
    const fs::path realFolder = fs::weakly_canonical(namedFolder, error);
    const fs::path realFile = fs::weakly_canonical(namedFile, error);
    if (error)
        return std::nullopt;
    return windowsNameBelow(realFolder, realFile);
}

} // namespace tavo
