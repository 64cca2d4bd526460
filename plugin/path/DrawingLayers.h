// Where the module draws: its layers, and new entities appended to model space.
#pragma once
#include "platform/cad/cad.h"

// Adds a layer of the name and colour to the drawing when it has none of that name (an existing
// layer is left as it is). False when the layer table cannot be opened or the layer not added.
bool EnsureLayer(AcDbDatabase* db, const char* name, int colourIndex);

// Appends a new entity to model space of the working drawing and closes it; when it cannot be
// appended it is deleted and the result is false. The id goes to outId when given.
bool AppendToModelSpace(AcDbEntity* entity, AcDbObjectId* outId = nullptr);
