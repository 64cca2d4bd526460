// Paths a test reads (this checkout, its build folder, the programs it starts) come through
// kesTestPath: the build names each one as a macro that calls it, e.g. KES_SOURCE_DIR, and
// writes the paths themselves into one small generated source per test program. Every other
// source then compiles the same in any clone, so a fresh clone's build finds it in the
// compiler cache. Forced into each test source by kes_test_paths (cmake/Kestrova.cmake).
#pragma once

// The path the build gave under this name; "" for a name it did not give.
const char* kesTestPath(const char* name);
