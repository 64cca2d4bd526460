// Keeps the path classes in the program that reads drawings.
#pragma once
#include "platform/mfc/mfc.h"

// The filed classes of the path entities and their number; a program that opens documents asks
// for them once, so that their registrations are linked in (a static library's object file that
// nothing names is left out of the program, and with it the class's registration).
CRuntimeClass* const* NcPathFiledClasses(int& count);
