#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace orvi::test {

// A private folder for one test, removed afterwards; unique even when copies of the suite run
// side by side.
class TempFolder {
public:
    explicit TempFolder(const std::string& label) {
        std::random_device entropy;
        path_ = std::filesystem::temp_directory_path() /
                ("orvi-" + label + "-" + std::to_string(entropy()) + std::to_string(entropy()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

} // namespace orvi::test
