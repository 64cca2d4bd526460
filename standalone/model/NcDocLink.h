// What the drawing model reaches of the open document besides its tolerance record: the
// modified flag. The document registers the hook while it lives.
#pragma once
#include <functional>

// The document's SetModifiedFlag(1); an empty hook clears the registration.
void NcSetDocModifiedHook(std::function<void()> hook);
// Marks the open document modified (nothing while no document is registered).
void NcMarkDocModified();
