// The host's user-interface library (its dialog and control classes over the class library). A
// module that uses it initialises it when the module is attached to the process.
#pragma once

void InitAcUiDLL();

namespace kes::ed {
// How many times InitAcUiDLL was called in this process.
int AcUiInitCount();
}  // namespace kes::ed
