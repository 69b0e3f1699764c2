// The command-line test host: a script of dispatch calls against the real control.
#include "tests/support/ModuleFixture.h"
#include "tests/support/RunCommand.h"

#include "control/contract/VelumIds.h"
#include "platform/com/ClassLoader.h"

#include <QImage>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace {

// Runs the test host and the registration tool as separate processes and judges them by their
// printed text, their exit status and the files they leave. Each test writes its scripts or
// registries into its own temporary folder, builds a shell command and passes it through this
// helper, which returns the output and fills in the status. Where a command ends in 2>&1, error
// output is part of the text searched. Registry files are chosen for one command at a time by a
// VELUM_REGISTRY prefix, so the fixture's registration stays as it was.
std::string run(const std::string& command, int& status) { return testsupport::runCommand(command, status); }

using TestHost = testsupport::RegisteredModule;

} // namespace

TEST_F(TestHost, RunsAScriptReportsErrorsByLineAndGoesOn)
{
    std::string script = folder.file("script.txt");
    std::ofstream(script) << "// a comment\n"
                             "SetDisplayToolBar(TRUE)\n"
                             "NoSuchMethod(1)\n"
                             "prompt\n"
                             "#50(1, 2)\n"
                             "layout\n"
                             "Sphere((0, 0, 0))\n"
                             "x := SetDisplayToolBar(FALSE)\n"
                             "SetDisplayToolBar(\"not a bool\")\n";
    std::string png = folder.file("view.png");
    int status = 0;
    // The saved picture is grabbed from the screen: give the host an X server of
    // its own, so no window of a test running beside it can lie on top.
    std::string out =
        run(testsupport::testHostCommand(VELUM_TESTHOST) + " --size 400x300 --save " + png + " " + script + " 2>&1",
            status);
    EXPECT_NE(out.find("line 2: SetDisplayToolBar -> EMPTY"), std::string::npos) << out;
    EXPECT_NE(out.find("line 3: error: no method NoSuchMethod"), std::string::npos) << out;
    EXPECT_NE(out.find("prompt: \"\" readout: \"\""), std::string::npos) << out;
    // A call by number is reported under the method's name: #50 appears as SetDisplayToolBar.
    EXPECT_NE(out.find("line 5: error: SetDisplayToolBar: wrong number of arguments (takes 1, given 2) "
                       "[DISP_E_BADPARAMCOUNT 0x8002000E]"),
        std::string::npos)
        << out;
    EXPECT_NE(out.find("SceneView: 0 96 400 185"), std::string::npos) << out;
    EXPECT_NE(out.find("PromptBar: 0 281 400 19"), std::string::npos) << out;
    EXPECT_NE(out.find("line 7: error: Sphere: wrong number of arguments (takes 2, given 1) "
                       "[DISP_E_BADPARAMCOUNT 0x8002000E]"),
        std::string::npos)
        << out;
    EXPECT_NE(out.find("line 8: SetDisplayToolBar -> EMPTY"), std::string::npos) << out;
    EXPECT_NE(out.find("line 9: error: SetDisplayToolBar: wrong type of argument 1 (takes BOOL, given BSTR) "
                       "[DISP_E_TYPEMISMATCH 0x80020005]"),
        std::string::npos)
        << out;
    EXPECT_NE(out.find("save " + png + ": ok"), std::string::npos) << out;
    // The failing lines are 3, 5, 7 and 9. The calls between them still run, but any error makes
    // the exit status nonzero.
    EXPECT_NE(out.find("4 errors"), std::string::npos) << out;
    EXPECT_NE(status, 0);

    // The saved view shows the view's black background over the whole view.
    QImage shot(QString::fromStdString(png));
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), QSize(400, 299));
    for (QPoint p : {QPoint(200, 150), QPoint(3, 3), QPoint(396, 295)})
        EXPECT_EQ(shot.pixelColor(p), QColor(0, 0, 0)) << p.x() << "," << p.y();
}

TEST_F(TestHost, RegistrationToolRegistersAndUnregistersTheModule)
{
    std::string tool = std::string(VELUM_REGSVR);
    std::string other = folder.file("other-registry");
    int status = 0;
    std::string out = run("VELUM_REGISTRY=" + other + " " + tool + " " + VELUM_MODULE, status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("DllRegisterServer " + std::string(VELUM_MODULE) + ": 0x00000000"), std::string::npos) << out;
    // The file is read as raw text, not through the Registry class, so this check does not depend
    // on the parser.
    std::ifstream in(other);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("TESSEL.TesselCtrl.1"), std::string::npos);

    out = run("VELUM_REGISTRY=" + other + " " + tool + " -u " + VELUM_MODULE, status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("DllUnregisterServer"), std::string::npos) << out;
    // Opened anew, since the first stream has already been read to its end.
    std::ifstream again(other);
    std::string after((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    // Unregistering may leave the file itself behind; only the control's entry has to be gone.
    EXPECT_EQ(after.find("TESSEL.TesselCtrl.1"), std::string::npos);

    // An unwritable registry: the export's code is printed and the tool fails.
    std::ofstream(folder.file("file")) << "x";
    out = run("VELUM_REGISTRY=" + folder.file("file/registry") + " " + tool + " " + VELUM_MODULE, status);
    EXPECT_NE(status, 0);
    // This is SELFREG_E_TYPELIB, the code the export returns when the type library cannot be
    // registered.
    EXPECT_NE(out.find("0x80040200"), std::string::npos) << out;
    // Here the module cannot even be loaded, so the tool reports that instead of an export's
    // result.
    out = run(tool + " " + folder.file("missing.so") + " 2>&1", status);
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("cannot load"), std::string::npos) << out;
}

TEST_F(TestHost, ListsEveryRowWithItsHandlerState)
{
    int status = 0;
    std::string out = run(std::string(VELUM_TESTHOST) + " --list", status);
    EXPECT_EQ(status, 0) << out;
    size_t lines = 0;
    for (char c : out)
        lines += c == '\n';
    // One newline per row, so this count has to change whenever a method is added to or removed
    // from the dispatch table.
    EXPECT_EQ(lines, 164u) << out;
    // Each method with its parameters (named where the type library names them) and result.
    EXPECT_NE(out.find("50 SetDisplayToolBar(BOOL) implemented\n"), std::string::npos) << out;
    EXPECT_NE(out.find("-552 AboutBox() implemented\n"), std::string::npos) << out;
    // The leading newline ties the number to the start of a row; without it a row numbered 120
    // would match as well.
    EXPECT_NE(out.find("\n20 Sphere(VARIANT cen, R8 radius) -> I4 implemented\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\n159 GetPointStyle(&I2"), std::string::npos) << out;
    // Every line names a row and its state.
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        // " implemented" is 12 characters long and " missing" is 8. The size test comes first
        // because size() is unsigned: subtracting 12 from a shorter line would wrap to a huge
        // position and compare would throw.
        const bool shaped = line.size() > 12 &&
            (line.compare(line.size() - 12, 12, " implemented") == 0 ||
                line.compare(line.size() - 8, 8, " missing") == 0);
        EXPECT_TRUE(shaped) << line;
    }
}

TEST_F(TestHost, AFailedCallIsToldByItsErrorsNameAndWhatWasWrong)
{
    const std::string missing = folder.file("missing");
    std::string script = folder.file("errors.txt");
    // Each line fails in a different way: too many arguments, a wrong type, a value too large
    // (70000 does not fit I2, which ends at 32767), an unknown number, an unknown name and a save
    // into a folder that does not exist.
    std::ofstream(script) << "Sphere((0, 0, 0), 10.0, 3)\n"
                             "Sphere((0, 0, 0), \"ten\")\n"
                             "AddLayer(\"t\", 70000, 0.5, 1, FALSE)\n"
                             "#9999()\n"
                             "NoSuchMethod()\n"
                             "save "
                          << missing << "/view.png\n";
    int status = 0;
    const std::string out = run(std::string(VELUM_TESTHOST) + " " + script + " 2>&1", status);
    for (const char* want : {
             "line 1: error: Sphere: wrong number of arguments (takes 2, given 3) [DISP_E_BADPARAMCOUNT 0x8002000E]\n",
             "line 2: error: Sphere: wrong type of argument 2 (radius: takes R8, given BSTR) "
             "[DISP_E_TYPEMISMATCH 0x80020005]\n",
             "line 3: error: AddLayer: out of range: argument 2 (lineColor: takes I2, given I4) "
             "[DISP_E_OVERFLOW 0x8002000A]\n",
             "line 4: error: #9999: no such member [DISP_E_MEMBERNOTFOUND 0x80020003]\n",
             "line 5: error: no method NoSuchMethod [DISP_E_UNKNOWNNAME 0x80020006]\n",
         })
        EXPECT_NE(out.find(want), std::string::npos) << want << "\nin\n" << out;
    // A picture that cannot be saved says why.
    EXPECT_NE(out.find("save " + missing + "/view.png: failed: the folder " + missing + " does not exist\n"),
        std::string::npos)
        << out;
    // The failed save counts as an error like the five failed calls.
    EXPECT_NE(out.find("6 errors"), std::string::npos) << out;
    // The status has the form wait() gives, with the exit code in the second byte: 1 << 8 is 256,
    // a normal exit with code 1.
    EXPECT_EQ(status, 1 << 8);
}

TEST_F(TestHost, ItsStandardErrorArrivesInOrderWithItsOutput)
{
    // The control reports a file it cannot read on standard error, during the call.
    const std::string bad = folder.file("bad.step");
    // The file exists but its content is not STEP, so the import fails while reading it and not
    // while looking for it.
    std::ofstream(bad) << "not a STEP file\n";
    std::string script = folder.file("order.txt");
    std::ofstream(script) << "Sphere((0, 0, 0), 10.0)\n"
                             "ImpFile(\""
                          << bad
                          << "\")\n"
                             "Sphere((0, 0, 0), 5.0)\n";
    int status = 0;
    // Both streams share one pipe here. Standard output to a pipe is normally buffered in blocks,
    // so the order below holds only if the host flushes its own lines before the control writes to
    // standard error.
    const std::string out = run(std::string(VELUM_TESTHOST) + " " + script + " 2>&1", status);
    const size_t first = out.find("line 1: Sphere -> I4");
    const size_t complaint = out.find("Velum: ImpFile " + bad);
    const size_t second = out.find("line 2: ImpFile -> BOOL 0");
    const size_t third = out.find("line 3: Sphere -> I4");
    ASSERT_NE(complaint, std::string::npos) << out;
    // npos is the largest size_t, so a missing third line would satisfy the last comparison and
    // has to be ruled out first. A missing first or second line makes the chain below fail by
    // itself.
    ASSERT_NE(third, std::string::npos) << out;
    EXPECT_LT(first, complaint) << out;
    EXPECT_LT(complaint, second) << out;
    EXPECT_LT(second, third) << out;
}

TEST_F(TestHost, RegistrationToolStoresTheModulesOwnPathWhateverWasTyped)
{
    namespace fs = std::filesystem;
    // The canonical path is absolute and free of symbolic links and dot parts, so every spelling
    // below has to come down to this one string.
    const std::string canonical = fs::canonical(VELUM_MODULE).string();
    const std::string moduleFolder = fs::path(canonical).parent_path().string();
    const std::string link = folder.file("linked.so");
    fs::create_symlink(canonical, link);
    const std::string elsewhere = folder.file("elsewhere");
    fs::create_directory(elsewhere);
    // A working folder and the module's name as typed there: a bare name, a dot path, a path that
    // goes up and down again, and a symbolic link in another folder.
    struct Typed {
        std::string cwd, module;
    } cases[] = {
        {moduleFolder, "libVelum.so"},
        {moduleFolder, "./libVelum.so"},
        {moduleFolder + "/..", "control/../control/libVelum.so"},
        {folder.file(""), "linked.so"},
    };
    int n = 0;
    for (const Typed& t : cases) {
        SCOPED_TRACE(t.cwd + " " + t.module);
        // A fresh registry for each case, so that a path stored by an earlier case cannot make a
        // later one pass.
        const std::string reg = folder.file("typed-" + std::to_string(n++));
        int status = 0;
        std::string out = run("cd " + testsupport::shellQuote(t.cwd) + " && VELUM_REGISTRY=" + reg + " " +
                VELUM_REGSVR + " " + t.module + " 2>&1",
            status);
        ASSERT_EQ(status, 0) << out;
        // The tool prints the resolved path too, not the name it was given.
        EXPECT_NE(out.find("DllRegisterServer " + canonical + ": 0x00000000 (S_OK)"), std::string::npos) << out;
        EXPECT_EQ(vsys::registeredModule(velum::CLSID_Tessel, reg), canonical);
        // A host started in another folder finds the module.
        out = run("cd " + testsupport::shellQuote(elsewhere) + " && VELUM_REGISTRY=" + reg + " " + VELUM_TESTHOST +
                " --list 2>&1",
            status);
        EXPECT_EQ(status, 0) << out;
        EXPECT_NE(out.find("\n20 Sphere("), std::string::npos) << out;
    }
}

TEST_F(TestHost, AHostThatLoadsTheModuleByARelativeNameRegistersItsAbsolutePath)
{
    // Another host's loader (Python's) keeps the name as it was given.
    namespace fs = std::filesystem;
    const std::string canonical = fs::canonical(VELUM_MODULE).string();
    const std::string reg = folder.file("python-registry");
    int status = 0;
    const std::string out =
        run("cd " + testsupport::shellQuote(fs::path(canonical).parent_path().string()) + " && VELUM_REGISTRY=" + reg +
                " python3 -c 'import ctypes; print(ctypes.CDLL(\"./libVelum.so\").DllRegisterServer())' 2>&1",
            status);
    ASSERT_EQ(status, 0) << out;
    // The whole output is compared: DllRegisterServer returned 0, which is S_OK, and nothing else
    // was printed on either stream.
    EXPECT_EQ(out, "0\n");
    EXPECT_EQ(vsys::registeredModule(velum::CLSID_Tessel, reg), canonical);
}

TEST_F(TestHost, RegistrationToolAnswersHelpAndVersionWithoutLoadingAnything)
{
    // No file of this name exists at the start. Registering would create it, so its absence later
    // shows that nothing was registered.
    const std::string reg = folder.file("untouched");
    int status = 0;
    std::string out = run("VELUM_REGISTRY=" + reg + " " + VELUM_REGSVR + " --help 2>&1", status);
    EXPECT_EQ(status, 0) << out;
    for (const char* want :
        {"usage: velum-regsvr [-u] MODULE\n", "  -u ", "  --help ", "  --version ", "VELUM_REGISTRY", "absolute path"})
        EXPECT_NE(out.find(want), std::string::npos) << want << "\nin\n" << out;
    EXPECT_EQ(out.find("cannot load"), std::string::npos) << out;
    // --version wins over -u, and neither needs a module name.
    out = run("VELUM_REGISTRY=" + reg + " " + VELUM_REGSVR + " -u --version 2>&1", status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out, "velum-regsvr (Velum) " VELUM_VERSION "\n");
    EXPECT_FALSE(std::filesystem::exists(reg));
    out = run("VELUM_REGISTRY=" + reg + " " + VELUM_REGSVR + " --bogus " + VELUM_MODULE + " 2>&1", status);
    // An unknown option ends the tool with exit code 2, before the valid module named after it is
    // registered.
    EXPECT_EQ(status, 2 << 8) << out;
    EXPECT_FALSE(std::filesystem::exists(reg));
}
