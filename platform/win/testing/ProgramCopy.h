// Private copies of built programs. A program forms its folders (Work, Log, settings) beside
// itself and the host program's module keeps its data beside the module, so a test runs them
// from a folder of its own: what the run writes stays there, and neither another test nor a
// user's run of the built program reads it.
#pragma once
#include <filesystem>
#include <initializer_list>
#include <string>

#include "platform/win/testing/OwnFolder.h"

namespace kes_testing {

// Puts the named files of the folder from into dir: programs and modules (executable files) as
// hard links where the file system allows, else copies, so a program started from dir takes dir
// as its own folder; other files as copies, so what a run writes into them stays in dir. False,
// with the reason in why, when a file is missing or cannot be placed.
bool PlaceBuiltFiles(const std::filesystem::path& from, const std::filesystem::path& dir,
                     std::initializer_list<const char*> names, std::string* why = nullptr);

// The built program with the named data files of its folder, placed once per process into
// <temp>/<program>_prog_<pid>/ (an own folder, removed when the process ends); the path of the
// copy, or "" when it could not be placed.
const char* PrivateProgram(const char* built, std::initializer_list<const char*> dataFiles = {});

// A fresh copy of the built program's whole folder (every file in it, not its sub-folders) in
// dir, as a user gets it by copying the folder: the path of the program there, or "" with the
// reason on stderr. What the program needs at run time must be in the folder for a run to work.
std::string CopyOfProgramFolder(const char* built, const std::filesystem::path& dir);

}  // namespace kes_testing
