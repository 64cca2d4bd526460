// One entity picked for an edit command: the prompt before each selection, the first entity of a
// single selection opened for reading and offered to the command, which keeps it (true) or lets it
// go (closed, and the prompt comes again). Esc gives null.
#pragma once
#include <functional>

#include "platform/cad/cad.h"

AcDbEntity* PickOneEntity(const char* prompt, const resbuf* filter, const std::function<bool(AcDbEntity*)>& take);
