// Reads a BREP file with the kernel's own file reader, in a process of its
// own, and prints what it holds: shape type, face, edge and vertex counts,
// volume and area.
#include <BRepGProp.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Shape.hxx>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    TopoDS_Shape shape;
    BRep_Builder builder;
    if (!BRepTools::Read(shape, argv[1], builder) || shape.IsNull()) {
        std::printf("unreadable\n");
        return 1;
    }
    TopTools_IndexedMapOfShape faces, edges, vertices;
    TopExp::MapShapes(shape, TopAbs_FACE, faces);
    TopExp::MapShapes(shape, TopAbs_EDGE, edges);
    TopExp::MapShapes(shape, TopAbs_VERTEX, vertices);
    GProp_GProps v, a;
    BRepGProp::VolumeProperties(shape, v);
    BRepGProp::SurfaceProperties(shape, a);
    std::printf("%d %d %d %d %.6f %.6f\n", static_cast<int>(shape.ShapeType()), faces.Extent(), edges.Extent(),
        vertices.Extent(), v.Mass(), a.Mass());
    return 0;
}
