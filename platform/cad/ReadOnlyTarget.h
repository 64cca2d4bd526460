// A save never replaces a read-only file: the drawing save and the DXF export both ask here first.
#pragma once
#include <string>

// True (with the reason) when the file a save would replace is read-only: such a file is kept.
bool kesRefuseReadOnlyTarget(const char* fileName, std::string* errorMessage);
