#pragma once
// Each program's form: the shared frame and the program's own buttons.
#include "platform/forms/Form.h"

#include <memory>

namespace demos {

std::unique_ptr<vsys::Form> makePlovikForm();
std::unique_ptr<vsys::Form> makeGravonForm();
std::unique_ptr<vsys::Form> makeStemraForm();
std::unique_ptr<vsys::Form> makeViewForm();
std::unique_ptr<vsys::Form> makeLayerForm();

} // namespace demos
