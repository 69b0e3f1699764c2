// The control library's anchor; every part of the control lives in the folders beside it.
namespace velum {
const char* moduleName() { return "Velum"; }
} // namespace velum
