/*
 * Handles the file type lists of open and save dialogs. parseFileFilter() splits a '|' separated
 * string into labels with patterns; the resulting filters can be matched against file names or
 * rewritten as Qt name filters. A separate helper completes a typed path with a default extension.
 * Comparisons ignore ASCII case, and blanks around patterns do not count.
 */
#include "platform/ui/FileFilter.h"

#include "platform/runtime/AsciiCase.h"

namespace vsys {

namespace {

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string> splitPatterns(std::string_view s)
{
    std::vector<std::string> out;
    size_t start = 0;
    // The last round has end at s.size(), so start moves one past it and the loop stops. Empty
    // pieces are skipped: "*.c; *.h;" gives two patterns.
    while (start <= s.size()) {
        size_t end = s.find(';', start);
        if (end == std::string_view::npos)
            end = s.size();
        std::string_view p = trim(s.substr(start, end - start));
        if (!p.empty())
            out.emplace_back(p);
        start = end + 1;
    }
    return out;
}

// Blank-separated words joined by one blank, as Qt reads a pattern list.
std::string normalizeBlanks(std::string_view s)
{
    std::string out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t')
            ++j;
        if (j > i) {
            if (!out.empty())
                out += ' ';
            out.append(s.substr(i, j - i));
        }
        i = j;
    }
    return out;
}

// On a mismatch the latest '*' takes one more character and matching resumes after it. For "*.txt"
// and "a.b.txt" the first dot matches but 't' against 'b' fails; the star then grows to cover
// "a.b" and the rest fits.
bool globMatch(std::string_view p, std::string_view s)
{
    // Iterative '*' backtracking: linear in practice, no recursion depth.
    size_t pi = 0, si = 0, star = std::string_view::npos, mark = 0;
    while (si < s.size()) {
        if (pi < p.size() && (p[pi] == '?' || asciiLower(p[pi]) == asciiLower(s[si]))) {
            ++pi;
            ++si;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = si;
        } else if (star != std::string_view::npos) {
            pi = star + 1;
            si = ++mark;
        } else {
            return false;
        }
    }
    // The name is used up; stars still left can match nothing, while other leftover pattern
    // characters make the match fail.
    while (pi < p.size() && p[pi] == '*')
        ++pi;
    return pi == p.size();
}

// Qt treats "*.*" as "a name with a dot"; the reference platform as "any".
std::string qtPattern(const std::string& p) { return p == "*.*" ? std::string("*") : p; }

} // namespace

std::vector<FileFilter> parseFileFilter(std::string_view mfc)
{
    std::vector<FileFilter> out;
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (start < mfc.size()) {
        size_t end = mfc.find('|', start);
        if (end == std::string_view::npos)
            end = mfc.size();
        std::string_view f = mfc.substr(start, end - start);
        // A leading '|' therefore gives an empty list.
        if (f.empty())
            break; // "||" ends the list
        fields.push_back(f);
        start = end + 1;
    }
    // Fields are taken in twos, so a last label with no pattern field after it is left out.
    for (size_t i = 0; i + 1 < fields.size(); i += 2) {
        FileFilter f;
        f.label = std::string(fields[i]);
        f.patterns = splitPatterns(fields[i + 1]);
        if (!f.patterns.empty())
            out.push_back(std::move(f));
    }
    return out;
}

bool matchFilePattern(std::string_view pattern, std::string_view fileName)
{
    // As a plain wildcard "*.*" would need a dot, and "Makefile" would not match.
    if (pattern == "*.*" || pattern == "*")
        return true;
    return globMatch(pattern, fileName);
}

bool matchFileFilter(const FileFilter& filter, std::string_view fileName)
{
    // One matching pattern is enough; a filter without patterns matches nothing.
    for (const std::string& p : filter.patterns) {
        if (matchFilePattern(p, fileName))
            return true;
    }
    return false;
}

std::string qtNameFilter(const FileFilter& filter)
{
    std::string pats;
    for (const std::string& p : filter.patterns) {
        if (!pats.empty())
            pats += ' ';
        pats += qtPattern(p);
    }
    // Qt takes the patterns from the label's last "(...)" when it ends in one.
    const std::string& l = filter.label;
    if (!l.empty() && l.back() == ')') {
        const size_t open = l.rfind('(');
        if (open != std::string::npos) {
            // The length leaves out both parentheses: in "A (*.c)", size 7 and open 2 give 3
            // characters, "*.c".
            const std::string inside = l.substr(open + 1, l.size() - open - 2);
            // The comparison uses the patterns as rewritten for Qt. "Text (*.txt)" with "*.txt"
            // stays as it is, but "All (*.*)" with "*.*" becomes "All (*.*) (*)", so Qt also lists
            // names without a dot.
            if (asciiEqualNoCase(normalizeBlanks(inside), pats))
                return l;
        }
    }
    return l + " (" + pats + ")";
}

std::string applyDefaultExtension(const std::string& path, std::string_view defaultExt)
{
    std::string_view ext = defaultExt;
    // Lets callers pass "txt" or ".txt" alike.
    while (!ext.empty() && ext.front() == '.')
        ext.remove_prefix(1);
    if (ext.empty() || ext.find_first_of("*?") != std::string_view::npos || path.empty())
        return path;
    const size_t sep = path.find_last_of("/\\");
    const std::string_view name =
        sep == std::string::npos ? std::string_view(path) : std::string_view(path).substr(sep + 1);
    // Only the last path part counts: "dir.d/file" with "txt" gets the extension, while "file."
    // and ".profile" already hold a dot and stay unchanged.
    if (name.empty() || name.find('.') != std::string_view::npos)
        return path;
    return path + "." + std::string(ext);
}

} // namespace vsys
