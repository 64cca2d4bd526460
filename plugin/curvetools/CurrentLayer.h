// The two layers the module draws on.
#pragma once
#include "platform/cad/cad.h"

// Make "Brennic" (colour 1) or "Brennic-Helper" (colour 0) the current layer of the working
// database, creating it when missing and setting its colour; return the layer current before
// (a null id when the layer table cannot be opened, and then nothing changes).
AcDbObjectId SetCurLayer_Brennic();
AcDbObjectId SetCurLayer_BrennicHelper();
