// Repeated single selections (one pick or one window each) until the user ends them: the prompt,
// then each member of the set in selection order; a member the caller already holds is reported
// as a duplicate (and highlighted again when asked) instead of being taken.
#pragma once
#include <functional>

#include "platform/cad/cad.h"

struct SelectionLoop {
  const char* prompt = "";
  // True for an entity taken before (null: no duplicate test).
  std::function<bool(AcDbObjectId)> known;
  bool highlightKnown = true;
  const char* knownMessage = nullptr;  // said for each duplicate
  // A member that is no duplicate.
  std::function<void(AcDbObjectId)> take;
  // After each selection with the duplicates it held; false ends the loop as done.
  std::function<bool(int duplicates)> after;
};

// False when the user cancelled; true when the user ended the selection (Enter, the right button,
// any answer that is no selection) or `after` said done.
bool RunSelectionLoop(const SelectionLoop& loop);
