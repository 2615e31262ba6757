#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tavo::testing {

// A fresh folder for one test, removed with everything in it at the end.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Writes `bytes` as they stand to `relativeName` (folders are made as needed) and returns its path.
    std::filesystem::path write(const std::string& relativeName, std::string_view bytes) const;
    std::string read(const std::string& relativeName) const;

private:
    std::filesystem::path path_;
};

} // namespace tavo::testing
