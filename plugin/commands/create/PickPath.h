// Picking one path entity to change: the prompt, a single pick filtered to paths, the path opened
// for writing and highlighted.
#pragma once
#include "plugin/path/AcDbPath.h"

// Opens the entity for writing and highlights it when it is exactly a path; else closes it.
bool TakePathForWrite(const AcDbObjectId& id, CAcDbPath*& path);
// Asks until a path is taken (the prompt before every pick); null on cancel.
CAcDbPath* PickPathForWrite(const char* prompt);
