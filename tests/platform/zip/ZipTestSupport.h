#pragma once
// Shared by the ZIP tests: Python's zipfile as the outside reader and writer.
#include "platform/files/TempFolder.h"

#include "tests/support/FileText.h"
#include "tests/support/RunCommand.h"

#include <string>

namespace ziptest {

// Runs a Python script (written to the folder) with arguments; its output and status.
inline std::string python(
    const vsys::TempFolder& folder, const std::string& script, const std::string& args, int& status)
{
    const std::string file = folder.file("script.py");
    testsupport::writeFile(file, script);
    return testsupport::runCommand("python3 " + testsupport::shellQuote(file) + " " + args + " 2>&1", status);
}

// One line per member: name|compress_type|flag_bits|comment length|extra length|size|create_system
// after a first line "comment=<length> bad=<first member that fails its CRC, or None>".
inline const char* kDescribe = R"(import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    print("comment=%d bad=%s" % (len(z.comment), z.testzip()))
    for i in z.infolist():
        print("%s|%d|%d|%d|%d|%d" % (i.filename, i.compress_type, i.flag_bits, len(i.comment), len(i.extra), i.file_size))
)";

// Prints a member's bytes to standard output.
inline const char* kCat = R"(import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    sys.stdout.buffer.write(z.read(sys.argv[2]))
)";

} // namespace ziptest
