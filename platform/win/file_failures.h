// Files a run could not save (or import). The program tells the user in its own words, or with one
// line on stderr naming the file and the reason; a command-line run then ends with a failure
// status.
#pragma once
#include <string>

namespace kes {

// Says "<program>: cannot save <file>: <reason>" on stderr (once for each file) and counts the
// failure.
void ReportFailedSave(const std::string& file, const std::string& reason);
// The same with the reason of an errno value.
void ReportFailedSaveErrno(const std::string& file, int err);
// Counts a failure the program has told the user of in its own words.
void CountFileFailure();
// Failures since the start of the process (or the last reset).
int FileFailureCount();
void ResetFileFailures();

}  // namespace kes
