#pragma once

#include <stdexcept>
#include <string>

namespace tavo {

// The one error a load or save can end with: a malformed number, a file that ends too early, an input or
// output failure. `what()` is the text the user sees in the application's error box; the file and line
// are for tests and diagnostics, filled in by the reader that knows them.
class DataError : public std::runtime_error {
public:
    explicit DataError(const std::string& message, std::string fileName = {}, int lineNumber = 0,
                       std::string offendingText = {})
        : std::runtime_error(message), fileName_(std::move(fileName)), lineNumber_(lineNumber),
          offendingText_(std::move(offendingText)) {}

    const std::string& fileName() const { return fileName_; }
    int lineNumber() const { return lineNumber_; }
    const std::string& offendingText() const { return offendingText_; }

    DataError withLocation(const std::string& fileName, int lineNumber) const {
        return DataError(what(), fileName, lineNumber, offendingText_);
    }

private:
    std::string fileName_;
    int lineNumber_;
    std::string offendingText_;
};

} // namespace tavo
