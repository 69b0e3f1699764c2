#include "control/files/archive/VlxBrep.h"

#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <Standard_Failure.hxx>
#include <TopTools_FormatVersion.hxx>

#include <exception>
#include <locale>
#include <sstream>

namespace velum {

bool BrepMemberText(const TopoDS_Shape& shape, std::string& text)
{
    text.clear();
    try {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        BRepTools::Write(shape, out, Standard_False, Standard_False, TopTools_FormatVersion_VERSION_1);
        if (!out)
            return false;
        text = out.str();
        return true;
    } catch (const Standard_Failure&) {
    } catch (const std::exception&) {
    }
    text.clear();
    return false;
}

TopoDS_Shape ShapeFromBrepMember(const std::string& text)
{
    if (text.empty())
        return TopoDS_Shape();
    try {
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
    } catch (const Standard_Failure&) {
    } catch (const std::exception&) {
    }
    return TopoDS_Shape();
}

} // namespace velum
