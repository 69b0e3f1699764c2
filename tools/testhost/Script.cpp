/*
 * Reads one script line into a Statement, either a call with its arguments or a directive split
 * into words. A position moves from left to right: parseLine reads an optional target, then a name
 * or identifier, and a following '(' decides between the two forms. For a call it hands the cursor
 * to parseArg for each argument, and parseArg calls itself for the elements of a point. The first
 * problem ends the line with false and a message, and nothing is kept between lines.
 */
#include "Script.h"

#include "platform/runtime/CNumbers.h"

#include <cctype>

namespace testhost {

namespace {

// Holds a reference to the text, so the string must outlive the cursor. Each helper skips leading
// blanks first, which makes the spacing between tokens free.
struct Cursor {
    const std::string& s;
    size_t i = 0;
    void skipBlanks()
    {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
    }
    bool atEnd()
    {
        skipBlanks();
        return i >= s.size();
    }
    // Consumes the character only on a match. After a mismatch only blanks have been passed, so
    // the caller can try another character.
    bool take(char c)
    {
        skipBlanks();
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    std::string word()
    {
        skipBlanks();
        size_t start = i;
        // The cast keeps isalnum defined for bytes above 127, which are negative where char is
        // signed.
        while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_'))
            ++i;
        return s.substr(start, i - start);
    }
};

bool parseArg(Cursor& c, Arg& a, std::string& error)
{
    c.skipBlanks();
    // The separator is left for the caller to take, so F(1,,2) gives three arguments with an Empty
    // one in the middle.
    if (c.i >= c.s.size() || c.s[c.i] == ',' || c.s[c.i] == ')') {
        a.kind = Arg::Empty;
        return true;
    }
    char ch = c.s[c.i];
    if (ch == '"') {
        // The text runs to the next quote with no escapes, so a string cannot contain a quote
        // itself.
        size_t end = c.s.find('"', c.i + 1);
        if (end == std::string::npos) {
            error = "unterminated string";
            return false;
        }
        a.kind = Arg::Text;
        a.text = c.s.substr(c.i + 1, end - c.i - 1);
        c.i = end + 1;
        return true;
    }
    if (ch == '(') {
        ++c.i;
        a.kind = Arg::Point;
        while (true) {
            Arg e;
            if (!parseArg(c, e, error))
                return false;
            a.point.push_back(e);
            if (c.take(','))
                continue;
            if (c.take(')'))
                break;
            error = "expected ',' or ')' in a point";
            return false;
        }
        return true;
    }
    if (ch == '&') {
        ++c.i;
        a.kind = Arg::RefVar;
        a.text = c.word();
        if (a.text.empty()) {
            error = "expected a variable name after '&'";
            return false;
        }
        if (c.take(':'))
            a.refType = c.word();
        if (!a.refType.empty() && a.refType != "I2" && a.refType != "I4" && a.refType != "R8") {
            error = "by-reference type must be I2, I4 or R8";
            return false;
        }
        return true;
    }
    if (ch == '-' || ch == '+' || ch == '.' || std::isdigit(static_cast<unsigned char>(ch))) {
        size_t used = 0;
        std::string rest = c.s.substr(c.i);
        double v = vsys::cParseDouble(rest, &used);
        if (used == 0) {
            error = "bad number";
            return false;
        }
        std::string text = rest.substr(0, used);
        c.i += used;
        // The spelling decides the type, not the value: 2 is Whole, while 2.0 and 2e0 are Real.
        bool real = text.find_first_of(".eE") != std::string::npos;
        if (real) {
            a.kind = Arg::Real;
            a.real = v;
        } else {
            a.kind = Arg::Whole;
            a.whole = static_cast<long long>(v);
        }
        return true;
    }
    std::string w = c.word();
    if (w.empty()) {
        error = std::string("unexpected '") + ch + "'";
        return false;
    }
    if (w == "TRUE" || w == "True" || w == "true" || w == "FALSE" || w == "False" || w == "false") {
        a.kind = Arg::Bool;
        a.whole = (w[0] == 'T' || w[0] == 't') ? 1 : 0;
        return true;
    }
    a.kind = Arg::Var;
    a.text = w;
    return true;
}

} // namespace

bool parseLine(const std::string& line, Statement& out, std::string& error)
{
    out = Statement{};
    Cursor c{line};
    c.skipBlanks();
    if (c.atEnd() || line.compare(c.i, 2, "//") == 0 || line[c.i] == ';') {
        out.kind = Statement::Directive;
        return true;
    }

    // name := ...
    size_t assign = line.find(":=");
    // npos is the largest size_t, so a missing '(' or quote counts as coming later. In x := F(1)
    // the sign at 2 precedes the '(' at 6; in F(":=") it follows both and stays part of the
    // string.
    if (assign != std::string::npos && line.find('(') > assign && line.find('"') > assign) {
        Cursor t{line};
        out.target = t.word();
        t.skipBlanks();
        if (out.target.empty() || t.i != assign) {
            error = "bad assignment target";
            return false;
        }
        c.i = assign + 2;
    }

    c.skipBlanks();
    if (c.take('#')) {
        c.skipBlanks();
        size_t used = 0;
        std::string rest = line.substr(c.i);
        double id = vsys::cParseDouble(rest, &used);
        if (used == 0) {
            error = "expected a dispatch identifier after '#'";
            return false;
        }
        c.i += used;
        out.byId = true;
        out.dispid = static_cast<int>(id);
    } else {
        out.method = c.word();
        if (out.method.empty()) {
            error = "expected a method or a directive";
            return false;
        }
    }

    if (!c.take('(')) {
        // A directive: its words, separated by blanks.
        if (!out.target.empty() || out.byId) {
            error = "expected '('";
            return false;
        }
        out.kind = Statement::Directive;
        out.words.push_back(out.method);
        // Words are cut at blanks and tabs only, so paths and points such as @1,2,3 stay whole.
        std::string rest = line.substr(c.i);
        size_t p = 0;
        while (p < rest.size()) {
            while (p < rest.size() && (rest[p] == ' ' || rest[p] == '\t'))
                ++p;
            size_t start = p;
            while (p < rest.size() && rest[p] != ' ' && rest[p] != '\t')
                ++p;
            if (p > start)
                out.words.push_back(rest.substr(start, p - start));
        }
        return true;
    }
    // F() ends here with no arguments; going through parseArg would add an Empty one.
    if (!c.take(')')) {
        while (true) {
            Arg a;
            if (!parseArg(c, a, error))
                return false;
            out.args.push_back(a);
            if (c.take(','))
                continue;
            if (c.take(')'))
                break;
            error = "expected ',' or ')'";
            return false;
        }
    }
    if (!c.atEnd()) {
        error = "text after the call";
        return false;
    }
    return true;
}

} // namespace testhost
