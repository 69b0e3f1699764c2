#pragma once
// Each program's form: the shared frame and the program's own buttons.
#include "demos/frame/DemoFrame.h"
#include "platform/forms/FormProgram.h"

#include <memory>
#include <vector>

namespace demos {

std::unique_ptr<vsys::Form> makePlovikForm();
std::unique_ptr<vsys::Form> makeGravonForm();
std::unique_ptr<vsys::Form> makeStemraForm();
std::unique_ptr<vsys::Form> makeViewForm();
std::unique_ptr<vsys::Form> makeLayerForm();

// Each program's own buttons, in the order its form places them.
const std::vector<OwnButton>& plovikOwnButtons();
const std::vector<OwnButton>& gravonOwnButtons();
const std::vector<OwnButton>& stemraOwnButtons();
const std::vector<OwnButton>& viewOwnButtons();
const std::vector<OwnButton>& layerOwnButtons();

// What a program's main runs: its name, its buttons' captions and its form.
vsys::FormProgram formProgram(Program program);

} // namespace demos
