#pragma once
// The type information of the stand-in's interfaces, from the type library embedded in iTunes.exe.
#include <windows.h>
#include <oaidl.h>

namespace standin {

ITypeLib* StandinTypeLib();            // null when the library cannot be loaded
ITypeInfo* TypeInfoFor(REFGUID guid);  // borrowed; lives as long as the process
void ReleaseTypeInfos();

}  // namespace standin
