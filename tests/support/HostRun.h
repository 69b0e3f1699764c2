#pragma once
// What the test host printed for a script of dispatch calls, read back by the
// names the script gives: a call's result by the variable the script keeps it
// in ("b := Box(...)"), a by-reference output by its own name ("&x0").
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace testsupport {

class HostRun {
public:
    // The script as run and the host's output ("line N: Method -> TYPE value",
    // "  &name = TYPE value", events, modal requests, "N errors").
    HostRun(const std::string& script, std::string output, int exitStatus) : out(std::move(output)), status(exitStatus)
    {
        static const std::regex keeps(R"(^\s*(\w+)\s*:=)");
        std::istringstream lines(script);
        std::smatch m;
        int n = 0;
        for (std::string l; std::getline(lines, l);) {
            ++n;
            if (std::regex_search(l, m, keeps))
                lineOf_[m[1]] = n;
        }
        std::istringstream printed(out);
        int current = 0;
        for (std::string l; std::getline(printed, l);) {
            int line = 0, at = 0;
            if (std::sscanf(l.c_str(), "line %d: %n", &line, &at) == 1 && at > 0) {
                current = line;
                const std::string rest = l.substr(static_cast<size_t>(at));
                const size_t arrow = rest.find(" -> ");
                results_[line] = arrow == std::string::npos ? rest : rest.substr(arrow + 4);
            } else if (l.rfind("  &", 0) == 0 && current > 0) {
                const size_t eq = l.find(" = ");
                if (eq != std::string::npos)
                    refs_[l.substr(3, eq - 3)] = l.substr(eq + 3);
            }
        }
    }

    std::string out;
    int status = 0;

    // "I4 26313", "BOOL -1", "BSTR \"walls\"", or "error: ..." for a call that
    // failed: what the line that keeps `name` printed (the last such line);
    // empty when it printed nothing. A name the script never keeps fails the test.
    std::string operator[](const std::string& name) const
    {
        const auto line = lineOf_.find(name);
        if (line == lineOf_.end()) {
            ADD_FAILURE() << "the script keeps no result in " << name;
            return std::string();
        }
        const auto r = results_.find(line->second);
        return r == results_.end() ? std::string() : r->second;
    }
    // The number in that result; NaN when it holds none.
    double value(const std::string& name) const { return number((*this)[name]); }

    // The whole number of a result of that type ("I4"); a result of another
    // type, or none, fails the test and gives -99999.
    long whole(const std::string& name, const std::string& type) const
    {
        const std::string text = (*this)[name];
        std::smatch m;
        if (std::regex_match(text, m, std::regex(type + " (-?[0-9]+)")))
            return std::stol(m[1]);
        ADD_FAILURE() << "no " << type << " result in " << name << "\n" << out;
        return -99999;
    }

    // A by-reference output, "R8 1.500000" (the last printed); a name never printed fails the test.
    std::string refText(const std::string& name) const
    {
        const auto r = refs_.find(name);
        if (r == refs_.end()) {
            ADD_FAILURE() << "no by-reference output &" << name << "\n" << out;
            return std::string();
        }
        return r->second;
    }
    double ref(const std::string& name) const { return number(refText(name)); }

    // A whole line of the output.
    bool has(const std::string& line) const { return out.find(line + "\n") != std::string::npos; }

private:
    static double number(const std::string& text)
    {
        std::smatch m;
        static const std::regex re(R"(^\w+ (-?[0-9.]+(e[+-]?[0-9]+)?)$)");
        return std::regex_match(text, m, re) ? std::atof(m[1].str().c_str()) : std::nan("");
    }

    std::map<std::string, int> lineOf_;
    std::map<int, std::string> results_;
    std::map<std::string, std::string> refs_;
};

} // namespace testsupport
