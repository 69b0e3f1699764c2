/*
 * Keeps a tree of keys and named values in memory and stores it as a line-based text file. load()
 * parses the whole file into keys_ and records the outcome in status_, which save() consults
 * before it replaces the file. A key line in brackets is followed by the name=value lines that
 * belong to it, with the characters that carry meaning escaped. Keys are stored flat under their
 * full path, so the tree operations work by comparing path prefixes.
 */
#include "platform/com/Registry.h"

#include "platform/runtime/AsciiCase.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vsys {

namespace {

const char kHeader[] = "VELUM-REGISTRY 1";

// Uses a letter for each special character, so the raw character does not appear in the output:
// "a=b" becomes "a\eb". load() can therefore split a value line at its first '='. unescape() must
// know each code written here.
std::string escape(const std::string& s)
{
    std::string out;
    for (char c : s) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '=': out += "\\e"; break;
        case ']': out += "\\b"; break;
        case '@':
            // "@" alone names the default value.
            out += "\\a";
            break;
        default: out.push_back(c);
        }
    }
    return out;
}

// Fails on an unknown code or a lone backslash at the end; out then holds only the part decoded so
// far.
bool unescape(const std::string& s, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out.push_back(s[i]);
            continue;
        }
        if (++i >= s.size())
            return false;
        switch (s[i]) {
        case '\\': out.push_back('\\'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 'e': out.push_back('='); break;
        case 'b': out.push_back(']'); break;
        case 'a': out.push_back('@'); break;
        default: return false;
        }
    }
    return true;
}

// Creates each folder above the file but not the last component: "/a/b/registry" yields "/a" and
// "/a/b". The search starts at 1 to pass over a leading slash.
bool makeFolders(const std::string& path)
{
    for (size_t pos = 1; (pos = path.find('/', pos)) != std::string::npos; ++pos) {
        std::string part = path.substr(0, pos);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

// True for a key strictly below parent. The backslash test keeps "CLSID\AB" from counting as a
// child of "CLSID\A".
bool isPrefixKey(const std::string& parent, const std::string& key)
{
    return key.size() > parent.size() + 1 && asciiEqualNoCase(std::string_view(key).substr(0, parent.size()), parent) &&
        key[parent.size()] == '\\';
}

} // namespace

// Orders both maps, so names that differ only in ASCII case are one entry, which keeps the
// spelling it was first stored with.
bool Registry::NoCaseLess::operator()(const std::string& a, const std::string& b) const
{
    return asciiCompareNoCase(a, b) < 0;
}

// A variable that is set but empty counts as unset. With neither configuration folder nor home
// folder given, the path falls under /tmp.
std::string Registry::defaultPath()
{
    if (const char* p = std::getenv("VELUM_REGISTRY"); p && *p)
        return p;
    std::string base;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
        base = x;
    else if (const char* h = std::getenv("HOME"); h && *h)
        base = std::string(h) + "/.config";
    else
        base = "/tmp";
    return base + "/velum/registry";
}

Registry::Registry(std::string path) : path_(std::move(path)) { }

Registry::Status Registry::load()
{
    keys_.clear();
    error_.clear();
    FILE* f = std::fopen(path_.c_str(), "rb");
    if (!f) {
        // Only a file that does not exist counts as Missing, which still lets save() create it.
        // Other failures to open block saving.
        if (errno == ENOENT) {
            status_ = Status::Missing;
            return status_;
        }
        error_ = path_ + ": " + std::strerror(errno);
        status_ = Status::Unreadable;
        return status_;
    }
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    bool readError = std::ferror(f) != 0;
    std::fclose(f);
    if (readError) {
        error_ = path_ + ": read error";
        status_ = Status::Unreadable;
        return status_;
    }

    // Drops what was parsed so far, so a caller never works with half a registry.
    auto malformed = [&](size_t line, const char* why) {
        keys_.clear();
        error_ = path_ + ":" + std::to_string(line) + ": " + why;
        status_ = Status::Malformed;
        return status_;
    };

    size_t pos = 0, lineNo = 0;
    std::string currentKey;
    bool haveKey = false;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        // save() ends each line with a newline, so a last line without one is taken as a sign of a
        // cut-off file. lineNo counts finished lines, hence the + 1.
        if (end == std::string::npos)
            return malformed(lineNo + 1, "last line has no end");
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (lineNo == 1) {
            if (line != kHeader)
                return malformed(1, "not a registry file");
            continue;
        }
        if (line.empty())
            continue;
        if (line.front() == '[') {
            // The shortest key line accepted is "[x]"; "[]" would name an empty key.
            if (line.back() != ']' || line.size() < 3)
                return malformed(lineNo, "bad key line");
            if (!unescape(line.substr(1, line.size() - 2), currentKey))
                return malformed(lineNo, "bad escape");
            // Creates the key even if no values follow. A key that appears twice is merged, and
            // for a repeated value name the last one wins.
            keys_[currentKey];
            haveKey = true;
            continue;
        }
        if (!haveKey)
            return malformed(lineNo, "value before any key");
        size_t eq = line.find('=');
        if (eq == std::string::npos)
            return malformed(lineNo, "value line without '='");
        std::string rawName = line.substr(0, eq), name, value;
        if (!unescape(rawName, name) || !unescape(line.substr(eq + 1), value))
            return malformed(lineNo, "bad escape");
        // Compares the raw text, because the escaped form "\a" also decodes to "@" but means a
        // value really named that.
        if (rawName == "@")
            name.clear();
        keys_[currentKey][name] = value;
    }
    if (lineNo == 0)
        return malformed(1, "empty file");
    status_ = Status::Ok;
    return status_;
}

Registry::Status Registry::save()
{
    // A Missing status passes, and it is also the initial one: saving without load() writes just
    // what is in memory over the file at path_.
    if (status_ == Status::Unreadable || status_ == Status::Malformed) {
        if (error_.empty())
            error_ = path_ + ": refusing to overwrite a damaged registry";
        return status_;
    }
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [key, values] : keys_) {
        text += "[" + escape(key) + "]\n";
        for (const auto& [name, value] : values)
            text += (name.empty() ? std::string("@") : escape(name)) + "=" + escape(value) + "\n";
    }

    // Leaves status_ alone, so lastStatus() does not show WriteFailed and a later save() may try
    // again.
    auto fail = [&](const std::string& why) {
        error_ = path_ + ": " + why;
        return Status::WriteFailed;
    };
    if (!makeFolders(path_))
        return fail(std::strerror(errno));
    // The temporary file sits in the same folder as the target because rename() cannot move a file
    // across file systems. mkstemp() overwrites the X characters, so it needs a writable,
    // zero-terminated buffer.
    std::string tmp = path_ + ".XXXXXX";
    std::vector<char> name(tmp.begin(), tmp.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0)
        return fail(std::strerror(errno));
    size_t done = 0;
    while (done < text.size()) {
        // write() may take only part of the text; the loop continues from where it stopped.
        ssize_t w = ::write(fd, text.data() + done, text.size() - done);
        if (w <= 0) {
            // Saved first, since close() and unlink() can change errno.
            int err = errno;
            close(fd);
            unlink(name.data());
            return fail(std::strerror(err));
        }
        done += static_cast<size_t>(w);
    }
    // The data is flushed before the rename, so the final name is not given to contents that have
    // yet to reach the disk.
    if (fsync(fd) != 0 || close(fd) != 0) {
        unlink(name.data());
        return fail("could not flush");
    }
    if (rename(name.data(), path_.c_str()) != 0) {
        int err = errno;
        unlink(name.data());
        return fail(std::strerror(err));
    }
    status_ = Status::Ok;
    error_.clear();
    return Status::Ok;
}

// Creates the key if needed, but not its parents: after setting a value in "A\B", hasKey("A") is
// still false.
void Registry::setValue(const std::string& key, const std::string& name, const std::string& value)
{
    keys_[key][name] = value;
}

std::optional<std::string> Registry::value(const std::string& key, const std::string& name) const
{
    auto k = keys_.find(key);
    if (k == keys_.end())
        return std::nullopt;
    auto v = k->second.find(name);
    if (v == k->second.end())
        return std::nullopt;
    return v->second;
}

bool Registry::hasKey(const std::string& key) const { return keys_.count(key) != 0; }

void Registry::createKey(const std::string& key) { keys_[key]; }

bool Registry::removeTree(const std::string& key)
{
    bool removed = keys_.erase(key) != 0;
    // Scans the whole map, so it does not rely on children sorting right after their parent, and
    // it also finds children of a key that was never stored itself.
    for (auto it = keys_.begin(); it != keys_.end();) {
        if (isPrefixKey(key, it->first)) {
            it = keys_.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    return removed;
}

// Lists direct children that are stored as keys. With only "A\B\C" present, the result for "A" is
// empty.
std::vector<std::string> Registry::subKeys(const std::string& key) const
{
    std::vector<std::string> out;
    for (const auto& entry : keys_) {
        if (isPrefixKey(key, entry.first)) {
            std::string rest = entry.first.substr(key.size() + 1);
            if (rest.find('\\') == std::string::npos)
                out.push_back(rest);
        }
    }
    return out;
}

const char* registryStatusText(Registry::Status s)
{
    switch (s) {
    case Registry::Status::Ok: return "ok";
    case Registry::Status::Missing: return "registry file missing";
    case Registry::Status::Unreadable: return "registry file unreadable";
    case Registry::Status::Malformed: return "registry file malformed";
    case Registry::Status::WriteFailed: return "registry file could not be written";
    }
    return "?";
}

} // namespace vsys
