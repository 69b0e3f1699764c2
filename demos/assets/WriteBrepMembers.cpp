// Writes the shapes of the layer program's sample archive as kernel BREP
// files, one per entity, named by identifier: a box, a line and a cylinder.
// The archive itself is put together by another writer (make_test_vlx.py), so
// the control is shown reading an archive it did not write.
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepTools.hxx>
#include <Standard_Failure.hxx>
#include <TopTools_FormatVersion.hxx>
#include <gp_Ax2.hxx>
#include <gp_Pnt.hxx>

#include <cstdio>
#include <fstream>
#include <locale>
#include <string>

namespace {

bool writeBrep(const TopoDS_Shape& shape, const std::string& path)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.imbue(std::locale::classic());
    BRepTools::Write(shape, out, Standard_False, Standard_False, TopTools_FormatVersion_VERSION_1);
    out.close();
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    try {
        BRepPrimAPI_MakeBox box(gp_Pnt(-40, -40, 0), 80, 80, 40);
        BRepBuilderAPI_MakeEdge line(gp_Pnt(-60, -60, 0), gp_Pnt(60, 60, 80));
        BRepPrimAPI_MakeCylinder cylinder(gp_Ax2(gp_Pnt(80, 0, 0), gp_Dir(0, 0, 1)), 20, 60);
        // The primitive builders build on first use; ask them to now.
        box.Build();
        cylinder.Build();
        if (!box.IsDone() || !line.IsDone() || !cylinder.IsDone()) {
            std::fprintf(stderr, "%s: a shape failed\n", argv[0]);
            return 1;
        }
        const bool ok = writeBrep(box.Shape(), folder + "/1.brep") && writeBrep(line.Shape(), folder + "/2.brep") &&
            writeBrep(cylinder.Shape(), folder + "/3.brep");
        if (!ok) {
            std::fprintf(stderr, "%s: cannot write into %s\n", argv[0], folder.c_str());
            return 1;
        }
    } catch (const Standard_Failure& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.GetMessageString());
        return 1;
    }
    return 0;
}
