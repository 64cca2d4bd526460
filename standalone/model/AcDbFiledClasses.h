// Keeps every filed class of the drawing model in the program that reads drawings.
#pragma once
#include "platform/mfc/mfc.h"

// The classes and their number; the database asks for them so that they are all linked.
CRuntimeClass* const* AcDbFiledClasses(int& count);
