/*
 * Holds scripts shared by several programs; each one calls the hosted control through the form,
 * and the archive scripts then report in a message box.
 */
#include "demos/frame/SharedScripts.h"

#include "demos/frame/MemberIds.h"
#include "platform/forms/FormServices.h"
#include "platform/forms/ScriptCalls.h"

namespace demos {

using vsys::point;
using vsys::ref;

void textureSphere(vsys::Form& form)
{
    form.id = vsys::toI4(form.call(member::Sphere, {point(50, 0, 0), 50.0}));
    // The sphere's identifier goes in by ref, and the result then replaces it in form.id.
    form.id = vsys::toI4(form.call(
        member::SetEntTexture, {ref(form.id), vsys::programFile(kTextureFile), 1.0, 1.0, 10.0, 10.0, 1.0, 1.0}));
}

void saveArchive(vsys::Form& form, const std::string& archive, const std::string& shown)
{
    // Only archive reaches the control; shown is just the wording of the box.
    form.call(member::SaveVlx, {vsys::drivePath(archive)});
    vsys::msgBoxOk("save to " + shown, "Save file");
}

void openArchive(vsys::Form& form, const std::string& archive, const std::string& shown)
{
    form.call(member::OpenVlx, {vsys::drivePath(archive)});
    vsys::msgBoxOk("open " + shown, "Open file");
}

} // namespace demos
