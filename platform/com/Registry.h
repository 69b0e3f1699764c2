#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vsys {

// A file-backed registry of keys ("CLSID\{...}\InprocServer32") holding named
// values ("" is the key's default value). Key and value names compare without
// regard to ASCII case. Saving writes a temporary file and renames it over the
// old one, so a reader never sees half a registry.
class Registry {
public:
    enum class Status { Ok, Missing, Unreadable, Malformed, WriteFailed };

    // $VELUM_REGISTRY, else $XDG_CONFIG_HOME/velum/registry (~/.config/velum/registry).
    static std::string defaultPath();

    explicit Registry(std::string path = defaultPath());

    // Missing leaves the registry empty (a first registration starts from
    // nothing); Unreadable and Malformed leave it empty too, and save() then
    // refuses, so a damaged file is never overwritten.
    Status load();
    Status save();
    Status lastStatus() const { return status_; }
    const std::string& path() const { return path_; }
    // A line describing the last failure, for messages.
    const std::string& error() const { return error_; }

    void setValue(const std::string& key, const std::string& name, const std::string& value);
    std::optional<std::string> value(const std::string& key, const std::string& name = "") const;
    bool hasKey(const std::string& key) const;
    void createKey(const std::string& key);
    // Removes the key and every key below it; false when there was none.
    bool removeTree(const std::string& key);
    std::vector<std::string> subKeys(const std::string& key) const;

private:
    struct NoCaseLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    using Values = std::map<std::string, std::string, NoCaseLess>;

    std::string path_;
    std::map<std::string, Values, NoCaseLess> keys_;
    Status status_ = Status::Missing;
    std::string error_;
};

const char* registryStatusText(Registry::Status s);

} // namespace vsys
