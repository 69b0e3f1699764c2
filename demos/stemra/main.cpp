/*
 * Runs the Stemra form as a program and returns its status.
 */
#include "demos/frame/Programs.h"

int main(int argc, char** argv) { return vsys::runFormProgram(argc, argv, demos::formProgram(demos::Program::Stemra)); }
