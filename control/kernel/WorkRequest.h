#pragma once
// A guarded call as it travels to the worker: the operation's name, the job,
// the budget, whether the shapes are checked first, and the settings the
// result is meshed with for display (the worker has no viewer to ask).
#include "control/kernel/KernelOperation.h"

#include <Prs3d_Drawer.hxx>

#include <string>

namespace velum {

// What the display's drawer decides a mesh by.
struct MeshSettings {
    bool wanted = false;
    int deflectionType = 0; // Aspect_TypeOfDeflection
    double deviationCoefficient = 0.0;
    double maximalParameterValue = 0.0;
    double maximalChordialDeviation = 0.0;
    double deviationAngle = 0.0;

    static MeshSettings Of(const Handle(Prs3d_Drawer) & drawer);
    // A drawer that meshes as the one these settings came from; null when no mesh is wanted.
    Handle(Prs3d_Drawer) Drawer() const;
};

struct WorkRequest {
    std::string operation;
    KernelJob job;
    bool checkOperands = true;
    double budgetSeconds = 0.0;
    MeshSettings mesh;
};

// The request's bytes; false and the kernel's text when its shapes cannot be written.
bool EncodeRequest(const WorkRequest& request, std::string& bytes, std::string& error);
// The request of such bytes; false and a text for anything else.
bool DecodeRequest(const std::string& bytes, WorkRequest& request, std::string& error);

} // namespace velum
