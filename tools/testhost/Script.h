#pragma once
// The test host's script: one dispatch call or one directive a line.
//
//   [name :=] Method(arg, ...)      a call by name; "#121(...)" calls by identifier
//   respond <Kind> <answer>         queues the answer to the next modal request of that kind
//   resize <w> <h> | wait <ms> | layout | prompt | save <file.png> | grab <file.png> | print <name>
//   move, ldown, lup, lclick, rdown, rup, rclick, dblclick, keydown, keyup, key, tick, state (Input.h)
//
// Arguments: whole numbers are I2 (I4 past 16 bits), numbers with a point R8,
// "text" strings, TRUE/FALSE, (x, y, z) arrays of variants, a variable name
// its value, &name a variable by reference (&name:I2, &name:I4, &name:R8 on
// first use; R8 by default), empty for VT_EMPTY.
#include <string>
#include <vector>

namespace testhost {

struct Arg {
    enum Kind { Empty, Whole, Real, Text, Bool, Point, Var, RefVar } kind = Empty;
    long long whole = 0;
    double real = 0;
    std::string text;       // Text; the variable name for Var and RefVar
    std::string refType;    // "I2", "I4", "R8" for RefVar, or empty
    std::vector<Arg> point; // Point elements
};

struct Statement {
    enum Kind { Call, Directive } kind = Call;
    std::string target; // "name :=" of a call
    std::string method; // name, or empty when called by identifier
    int dispid = 0;
    bool byId = false;
    std::vector<Arg> args;
    std::vector<std::string> words; // a directive and its words
};

// Parses one line; false with a message for a line that cannot be read.
// Blank lines and lines starting with "//" or ";" give a Directive with no words.
bool parseLine(const std::string& line, Statement& out, std::string& error);

} // namespace testhost
