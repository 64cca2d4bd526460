// Keeps every filed class of the drawing model in the program that reads drawings.
#pragma once
#include "platform/mfc/mfc.h"

// The classes; the database reads the table so that they are all linked.
extern CRuntimeClass* const g_AcDbFiledClasses[];
extern const int g_nAcDbFiledClassCount;
