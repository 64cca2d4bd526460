// Files a run could not save (or import). The program tells the user in its own words, or with one
// line on stderr naming the file and the reason; a command-line run then ends with a failure
// status.
#pragma once
#include <string>

namespace kes {

// Says "<program>: cannot save <file>: <reason>" on stderr (once for each file) and counts the
// failure; the file and reason are kept for the message that tells the user (SaveFailureText).
void ReportFailedSave(const std::string& file, const std::string& reason);
// The same with the reason of an errno value (SaveFailureReason).
void ReportFailedSaveErrno(const std::string& file, int err);
// The reason a save of the file failed with errno err, in the system's words; a file in a folder
// that does not exist names that folder, access denied to a read-only file says "the file is
// read-only".
std::string SaveFailureReason(const std::string& file, int err);
// A message that tells of a failed save: the program's own text, then on a line of its own the
// file and reason of the last failure reported ("<file>: <reason>") when it came after the count
// failuresBefore (FileFailureCount() taken before the save); else the text alone.
std::string SaveFailureText(const std::string& text, int failuresBefore);
// The same with a known file and reason (the text alone when the reason is empty).
std::string SaveFailureText(const std::string& text, const std::string& file, const std::string& reason);
// Counts a failure the program has told the user of in its own words.
void CountFileFailure();
// Failures since the start of the process (or the last reset).
int FileFailureCount();
void ResetFileFailures();

}  // namespace kes
