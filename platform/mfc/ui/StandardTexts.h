// The class library's and the system's own texts (the buttons of message boxes, the file dialog's
// labels, the data exchange's complaints) in the language of the system the program runs on: a
// program chooses the language at start, as its texts would come from a system of that language.
// English unless a program chooses otherwise.
#pragma once

namespace kes::ui {

enum class StdLanguage { English, Chinese };

enum class StdText {
  Ok, Cancel, Yes, No, Retry, Abort, Ignore,
  OpenTitle, SaveAsTitle, LookIn, FileName, FilesOfType, OpenButton, SaveButton, AllFiles,
  Untitled,
  ParseInt, ParseUInt, ParseByte, ParseReal, IntRange, RealRange, StringSize,
  // Formats with one %s, the file's name or path.
  SaveChanges, ReplaceFile, OpenFailed, BadFormat, SaveFailed,
  // A format with one %s, a folder's path.
  FolderMissing,
};

void SetStandardLanguage(StdLanguage language);
StdLanguage StandardLanguage();
// The text in the chosen language.
const char* StandardText(StdText id);

}  // namespace kes::ui
