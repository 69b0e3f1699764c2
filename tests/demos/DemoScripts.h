#pragma once
// Every own button of the five programs as the tables give it: caption,
// place and size in twips, and the calls its script makes as the recording
// stand-in prints them when each call answers its running number (so the
// identifiers a script passes on show which call they came from).
#include "demos/frame/Programs.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace demostest {

struct ButtonCase {
    const char* caption;
    int left, top, width, height; // twips
    std::string calls;            // one line per call, with the stand-in's numbering
    int32_t id, id2;              // the program variables afterwards, from a fresh form
    std::string boxText = {};     // the OK box the script shows, if any
    std::string boxCaption = {};
};

struct ProgramCase {
    const char* name;
    std::function<std::unique_ptr<vsys::Form>()> make;
    std::vector<ButtonCase> buttons;
};

// `folder` is the running program's folder (ending in '/'), `drive` the
// folder that drive C stands for.
std::vector<ProgramCase> programCases(const std::string& folder, const std::string& drive);

} // namespace demostest
