// The two layers the module draws on.
#pragma once
#include "platform/cad/cad.h"

// Make "Brennic" (colour 1) or "Brennic-Helper" (colour 0) the current layer of the working
// database, creating it when missing and setting its colour; return the layer current before
// (a null id when the layer table cannot be opened, and then nothing changes).
AcDbObjectId SetCurLayer_Brennic();
AcDbObjectId SetCurLayer_BrennicHelper();

// The module's layers by name, for a command to take back what it made and left unused.
extern const LPCTSTR g_ModuleLayers[2];
// True when the working database has a live layer of that name.
bool LayerExists(LPCTSTR name);
// Erases the working database's layers of those names (of the count given) unless an entity of
// any block lies on one of them or one is current: layers a command made and then put nothing on
// (it was cancelled). A command that drew on one of its layers keeps them all.
void EraseLayersIfUnused(const LPCTSTR* names, int count);
