#include "control/files/archive/VlxBrep.h"

#include "control/kernel/KernelGuard.h"

#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <TopTools_FormatVersion.hxx>

#include <locale>
#include <sstream>

namespace velum {

bool BrepMemberText(const TopoDS_Shape& shape, std::string& text)
{
    text.clear();
    if (KernelGuardValue(KernelCatch::AndStd, [&] {
            std::ostringstream out;
            out.imbue(std::locale::classic());
            BRepTools::Write(shape, out, Standard_False, Standard_False, TopTools_FormatVersion_VERSION_1);
            if (!out)
                return false;
            text = out.str();
            return true;
        }))
        return true;
    text.clear();
    return false;
}

TopoDS_Shape ShapeFromBrepMember(const std::string& text)
{
    if (text.empty())
        return TopoDS_Shape();
    return KernelGuardValue(KernelCatch::AndStd, [&] {
        std::istringstream in(text);
        in.imbue(std::locale::classic());
        // The kernel's text reader loops for ever on some cut texts: a failed
        // stream leaves its loop counters as they were. A read that fails
        // throws instead, and ends the reading with no shape.
        in.exceptions(std::ios::failbit | std::ios::badbit);
        TopoDS_Shape shape;
        BRep_Builder builder;
        BRepTools::Read(shape, in, builder);
        return shape;
    });
}

} // namespace velum
