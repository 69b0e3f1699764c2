// The child process that runs kernel work: shapes come back whole (with their
// triangulations), and a crash, an error or a loop past the limit comes back
// as a failure while this process goes on.
#include "control/kernel/ChildProcess.h"

#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRep_Tool.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <gtest/gtest.h>

#include <csignal>

using namespace velum;

namespace {

int trianglesOf(const TopoDS_Shape& shape)
{
    int n = 0;
    for (TopExp_Explorer e(shape, TopAbs_FACE); e.More(); e.Next()) {
        TopLoc_Location where;
        const Handle(Poly_Triangulation) t = BRep_Tool::Triangulation(TopoDS::Face(e.Current()), where);
        n += t.IsNull() ? 0 : t->NbTriangles();
    }
    return n;
}

TEST(ChildProcess, GivesTheShapesBackInOrderWithTheirMeshes)
{
    const ChildShapes r = RunInChildProcess([] {
        ChildShapes out;
        const TopoDS_Shape sphere = BRepPrimAPI_MakeSphere(5.0).Shape();
        BRepMesh_IncrementalMesh(sphere, 0.1);
        out.shapes = {BRepPrimAPI_MakeBox(1.0, 2.0, 3.0).Shape(), sphere};
        return out;
    });
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.shapes.size(), 2u);
    EXPECT_EQ(r.shapes[0].ShapeType(), TopAbs_SOLID);
    EXPECT_EQ(trianglesOf(r.shapes[0]), 0);
    EXPECT_GT(trianglesOf(r.shapes[1]), 100) << "the child's mesh comes along";
}

TEST(ChildProcess, ACrashAnErrorOrALoopIsAFailureHere)
{
    const ChildShapes crashed = RunInChildProcess([]() -> ChildShapes {
        std::raise(SIGSEGV);
        return {};
    });
    EXPECT_FALSE(crashed.ok());
    EXPECT_NE(crashed.error.find("signal 11"), std::string::npos) << crashed.error;

    const ChildShapes refused = RunInChildProcess([] { return ChildShapes::failure("no such body"); });
    EXPECT_EQ(refused.error, "no such body");

    const ChildShapes looped = RunInChildProcess(
        []() -> ChildShapes {
            for (volatile bool forever = true; forever;) { }
            return {};
        },
        0.5);
    EXPECT_FALSE(looped.ok());
    EXPECT_TRUE(looped.timedOut);
}

} // namespace
