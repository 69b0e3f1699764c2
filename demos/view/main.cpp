/*
 * Starts the view program, handing runFormProgram the function that builds its form.
 */
#include "demos/frame/Programs.h"
#include "platform/forms/FormProgram.h"

int main(int argc, char** argv) { return vsys::runFormProgram(argc, argv, demos::makeViewForm); }
