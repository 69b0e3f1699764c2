#pragma once
// The automation methods of the files layer, bound group by group.
#include "control/contract/MethodBinder.h"

namespace velum {

void bindDxfImportMethods(MethodBinder& m); // dxfimport/DxfImportMethods.cpp
void bindArchiveMethods(MethodBinder& m);   // archive/ArchiveMethods.cpp
void bindExchangeMethods(MethodBinder& m);  // exchange/ExchangeMethods.cpp: ImpFile, ExpFile, the lists, InsertImage

} // namespace velum
