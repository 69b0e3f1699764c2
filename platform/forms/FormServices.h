#pragma once
// What a program's scripts use besides the control: the OK-only message box,
// files beside the program and paths on a drive letter.
#include <string>
#include <string_view>

namespace vsys {

// A message box with an OK button only, through the modal service (a test's
// responder answers it); waits until it is closed.
void msgBoxOk(const std::string& text, const std::string& caption);

// A file in the running program's own folder: that folder followed by the
// file name.
std::string programFile(const std::string& name);

// A path such as "c:\Test3.vlx" as this system stores it: the drive letter's
// folder (see nativePath) followed by the rest. The drive's folder is made
// when missing, readable by the user only, so saving there works from the
// first run.
std::string drivePath(std::string_view path);

} // namespace vsys
