#include "platform/cad/ed/AcUi.h"

#include <atomic>

namespace {
std::atomic<int> g_initCount{0};
}  // namespace

// The stand-in's dialogs need no state of their own from this library: the call is counted.
void InitAcUiDLL() { ++g_initCount; }

namespace kes::ed {
int AcUiInitCount() { return g_initCount.load(); }
}  // namespace kes::ed
