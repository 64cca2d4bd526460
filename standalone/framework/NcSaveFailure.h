// Tells the user that a save failed: the program's own text in a message box, followed by the file
// and the reason of the failure reported since the save began.
#pragma once
#include "standalone/model/NcText.h"

// failuresBefore: kes::FileFailureCount() taken before the save.
void NcTellFailedSave(NcText text, int failuresBefore);
