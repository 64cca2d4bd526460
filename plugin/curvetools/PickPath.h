// Picking one entity to change: the prompt before every single pick, until the command keeps what
// was picked or the user cancels; for paths, the path opened for writing and highlighted.
#pragma once
#include <functional>

#include "platform/cad/cad.h"
#include "plugin/path/AcDbPath.h"

// The first entity of a single selection opened for reading and offered to the command, which
// keeps it (true) or lets it go (closed, and the prompt comes again). Esc gives null.
AcDbEntity* PickOneEntity(const char* prompt, const resbuf* filter, const std::function<bool(AcDbEntity*)>& take);
// Opens the entity for writing and highlights it when it is exactly a path; else closes it.
bool TakePathForWrite(const AcDbObjectId& id, CAcDbPath*& path);
// Asks until a path is taken (the prompt before every pick); null on cancel.
CAcDbPath* PickPathForWrite(const char* prompt);
