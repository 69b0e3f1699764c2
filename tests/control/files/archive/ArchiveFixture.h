/*
 * Drives a control through its save, open and delete calls and lets a test compare the entity
 * table on either side of them. Objects are displayed and registered in the live drawing, and
 * their attributes are then written straight into the newest record. records() copies the table
 * into plain values that stay comparable after the drawing has been emptied or loaded again. The
 * archive calls go through automation dispatch, not directly to the code behind them.
 */
#pragma once
// A control in a window with its real viewer, entities registered as creators
// register them (each with the attributes its record is to hold), and the
// archive methods called by dispatch identifier.
#include "tests/support/ControlInWindow.h"
#include "tests/support/FileText.h"
#include "tests/support/RunCommand.h"
#include "tests/support/ShapeMeasures.h"

#include "control/contract/DispatchIds.h"
#include "control/legacy/LegacyColors.h"
#include "control/modelling/TexturedShape.h"
#include "platform/automation/Bstr.h"
#include "platform/files/TempFolder.h"

#include <dirent.h>

#include <string>
#include <vector>

namespace archtest {

const std::string kImages = "/usr/share/opencascade/data/images/";

// The record fields that the archive stores, for comparison.
struct Stored {
    int32_t id;
    std::string layer;
    int type;
    std::string texture, spare;
    int color, lineType;
    double width, transparency;
    double mapping[6];
    // Doubles are compared exactly, so a value rounded on its way through the archive makes two
    // records differ. A NaN in any field makes a record unequal even to itself.
    bool operator==(const Stored& o) const
    {
        for (int i = 0; i < 6; ++i)
            if (mapping[i] != o.mapping[i])
                return false;
        return id == o.id && layer == o.layer && type == o.type && texture == o.texture && spare == o.spare &&
            color == o.color && lineType == o.lineType && width == o.width && transparency == o.transparency;
    }
};

// Printed when a comparison fails. The stream's default precision is six digits, so two unequal
// records can look alike: 0.12345678 and 0.12345679 both print as 0.123457.
inline std::ostream& operator<<(std::ostream& os, const Stored& s)
{
    os << s.id << "|" << s.layer << "|" << s.type << "|" << s.texture << "|" << s.spare << "|" << s.color << "|"
       << s.lineType << "|" << s.width << "|" << s.transparency;
    for (double m : s.mapping)
        os << "|" << m;
    return os;
}

inline Stored stored(const CENTITYRECORD& r)
{
    // The values are matched to the fields by position and must follow the order of declaration in
    // Stored. Neighbours of the same type, such as texture and spare, could be swapped without a
    // compile error.
    return Stored{r.identifier, r.layer, r.type, r.textureFile, r.spareText, r.color, r.lineType, r.width,
        r.transparency,
        {r.mapping.scaleU, r.mapping.scaleV, r.mapping.repeatU, r.mapping.repeatV, r.mapping.originU,
            r.mapping.originV}};
}

// readdir gives no fixed order, so the names are sorted to make lists comparable. A folder that
// cannot be opened gives an empty list, just as an empty folder does.
inline std::vector<std::string> folderEntries(const std::string& folder)
{
    std::vector<std::string> out;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..")
                out.push_back(n);
        }
        closedir(d);
    }
    std::sort(out.begin(), out.end());
    return out;
}

struct Fixture : testsupport::ControlInWindow {
    vsys::TempFolder folder{"archtest"};

    const Handle(AIS_InteractiveContext) & context() { return view().Display().m_hContext; }
    const CEntityArray& table() { return view().Drawing().m_entities; }
    const CENTITYRECORD& record(int i) { return table()[i]; }
    std::vector<Stored> records()
    {
        std::vector<Stored> out;
        for (int i = 0; i < table().GetSize(); ++i)
            out.push_back(stored(record(i)));
        return out;
    }

    // Registers a shown object as a creator does, then gives its record the
    // attributes a test wants stored.
    int32_t add(const Handle(AIS_Shape) & object, int type, int32_t id = 0)
    {
        // The object is displayed before it is registered; false leaves out the redraw of the
        // viewer.
        context()->Display(object, false);
        return view().Drawing().Register(object, type, id);
    }
    // Meant to be used right after a registration, when the newest record is at the end. On an
    // empty table the index would be -1.
    CENTITYRECORD& last() { return view().Drawing().m_entities[view().Drawing().m_entities.GetSize() - 1]; }
    int32_t addShape(const TopoDS_Shape& shape, int type, int color, int lineType = 0, double width = 1.0,
        double transparency = -1.0, int32_t id = 0)
    {
        Handle(AIS_Shape) object = new AIS_Shape(shape);
        const int32_t got = add(object, type, id);
        CENTITYRECORD& r = last();
        // These values go into the record only. The object on display is not recoloured or
        // restyled to match.
        r.color = color;
        r.lineType = lineType;
        r.width = width;
        r.transparency = transparency;
        return got;
    }
    int32_t addTextured(const TopoDS_Shape& shape, int type, const std::string& image, const CTextureMapping& m)
    {
        Handle(AIS_TexturedShape) t = MakeTexturedShape(shape, image, m);
        EXPECT_FALSE(t.IsNull()) << image;
        const int32_t id = add(t, type);
        CENTITYRECORD& r = last();
        // The flag, the file name and the mapping are set together so that the record describes
        // the texture the object was made with. Its other fields keep what Register gave them.
        r.textured = 1;
        r.textureFile = image;
        r.mapping = m;
        return id;
    }

    // Keeps two outcomes apart: a dispatch that fails is a test failure, while a method that runs
    // and answers false is handed back for the test to judge.
    bool callBool(int32_t dispid, const std::string& path)
    {
        vsys::Variant result;
        EXPECT_EQ(call(dispid, {vsys::Variant::bstr(vsys::Bstr::fromUtf8(path))}, &result), vsys::S_OK);
        return result.asBool() != 0;
    }
    bool save(const std::string& path) { return callBool(velum::dispid::SaveVlx, path); }
    bool open(const std::string& path) { return callBool(velum::dispid::OpenVlx, path); }
    void deleteAll() { EXPECT_EQ(call(velum::dispid::DeleteAll), vsys::S_OK); }

    // Python over the archive: a script and its arguments; the output.
    std::string python(const std::string& script, const std::string& args, int& status)
    {
        // The script has a fixed name in the fixture's folder and is removed after the run, so it
        // does not turn up in a later folder listing. args reaches the shell as it is, so callers
        // must quote paths themselves. Error output is merged into the returned text, which lets a
        // test show a Python traceback.
        const std::string file = folder.file("script.py");
        testsupport::writeFile(file, script);
        const std::string out =
            testsupport::runCommand("python3 " + testsupport::shellQuote(file) + " " + args + " 2>&1", status);
        std::remove(file.c_str());
        return out;
    }

    static double volume(const TopoDS_Shape& s) { return testsupport::volume(s); }
    static double length(const TopoDS_Shape& s) { return testsupport::length(s); }
    static testsupport::Box box(const TopoDS_Shape& s) { return testsupport::box(s); }
};

} // namespace archtest
