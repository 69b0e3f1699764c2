// SaveVlx and OpenVlx: the native archive through the automation interface.
#include "control/files/FilesMethods.h"
#include "control/files/archive/VlxArchive.h"
#include "control/scene/MethodGuard.h"
#include "control/scene/ViewMethodBinding.h"

namespace velum {

void bindArchiveMethods(MethodBinder& m)
{
    bindViewMethod(m, "SaveVlx",
        [](const vsys::CallArgs& a, vsys::CallResult& r, CSceneView& v) { r.setBool(SaveVlxArchive(v, a.str(0))); });
    // FALSE, with the drawing as it was, when the file is not a readable archive.
    bindViewMethod(m, "OpenVlx",
        [](const vsys::CallArgs& a, vsys::CallResult& r, CSceneView& v) { r.setBool(OpenVlxArchive(v, a.str(0))); });
}

} // namespace velum
