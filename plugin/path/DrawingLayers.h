// Layers the module draws on.
#pragma once
#include "platform/cad/cad.h"

// Adds a layer of the name and colour to the drawing when it has none of that name (an existing
// layer is left as it is). False when the layer table cannot be opened or the layer not added.
bool EnsureLayer(AcDbDatabase* db, const char* name, int colourIndex);
