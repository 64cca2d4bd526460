// Message boxes and file dialogs of the desktop driver as dialog windows of their own, made
// from templates built for each request and run as any modal dialog.
#pragma once
#include <string>
#include <vector>

#include "platform/mfc/ui/DialogTemplate.h"
#include "platform/mfc/ui/UiDriver.h"

namespace kes::ui {

// The controls of a message box in dialog units: a label a line of text, then its buttons
// (ids IDOK, IDYES ...) side by side, centred below. The items point into the strings held here.
struct MessageBoxLayout {
  std::vector<std::string> lines, captions;
  std::vector<DlgItemTemplate> items;
  std::vector<int> ids;  // of the buttons, left to right
  short width = 0, height = 0;
};
MessageBoxLayout LayOutMessageBox(const MessageBoxRequest& request);
// The box with its text (one label a line) and a button for each answer of its type; the
// answer given, or the type's default when the box ends otherwise.
int RunMessageBoxWindow(const MessageBoxRequest& request, const std::string& caption);
// The dialog over a folder: its sub-folders and the files the chosen type takes, the name edit
// and the types of the filter. A folder chosen (by a double click, or named and confirmed)
// is entered. False when cancelled; otherwise the path chosen.
bool RunFileDialogWindow(const FileDialogRequest& request, std::string& path);

// One file type of a filter ("Drawings (*.ncp)|*.ncp|All Files (*.*)|*.*||").
struct FileType {
  std::string description;
  std::vector<std::string> patterns;  // "*.ncp"; several split at ';'
};
std::vector<FileType> ParseFileFilter(const std::string& filter);
// Whether a file name matches a pattern of '*' and '?' (letters compared without case).
bool MatchesPattern(const std::string& name, const std::string& pattern);
// The entries a folder shows: ".." (unless at the root), its sub-folders with a trailing '/',
// then the files one of the patterns takes (every file without patterns), each group sorted.
std::vector<std::string> FolderEntries(const std::string& folder, const std::vector<std::string>& patterns);
// The folder that a typed name (relative to a folder, or absolute) puts its file in when that
// folder does not exist, "" when it does: such a name is refused as the dialog's answer.
std::string MissingFolder(const std::string& folder, const std::string& typed);
// The path a typed name gives in a folder (absolute names stay); a saved name without an
// extension gets the default one.
std::string ChosenPath(const std::string& folder, const std::string& typed, const std::string& defaultExt, bool save);

}  // namespace kes::ui
