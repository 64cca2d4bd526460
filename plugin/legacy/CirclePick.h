// The legacy builder's circle pick: one circle picked, the selection reported to the debugger
// output, the picked entity opened as a curve and closed again.
#pragma once

namespace legacy {
// Mode 0 runs the circle pick; modes 1 to 3 have nothing to do, other modes do nothing.
void Select_ByMode(int mode);
void Select_Circle();
}  // namespace legacy
