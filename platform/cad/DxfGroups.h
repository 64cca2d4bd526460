// The first stage of reading an ASCII DXF text: its (code, value) groups.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/cad/AcDbFiler.h"

// The text as (code, value) groups with their line numbers up to the 0/EOF group (what follows it
// is no part of the drawing); points joined into one group, their y and z groups taken in any
// order within the object. Lines end with LF or CR LF. False on a damaged text, with the line and
// the reason.
bool kesReadDxfGroups(std::string_view text, std::vector<KesDxfGroup>& out, int& errorLine, std::string& errorText);
