#pragma once
#include <string>

namespace vsys {

// The folder for temporary work: $TMPDIR, else /tmp. No trailing separator.
std::string tempRoot();

// A private folder made with mkdtemp under tempRoot(), removed with everything
// in it when the object goes.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "velum");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    // A path inside the folder (no check that it exists).
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A new empty file with a name no file has (mkstemp); empty string on failure.
std::string makeTempFile(const std::string& folder, const std::string& prefix);

// Removes a folder and everything below it; links are removed, not followed.
bool removeTree(const std::string& path);

} // namespace vsys
