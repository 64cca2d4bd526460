#include "platform/mfc/ui/DesktopDialogs.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <sstream>

#include "platform/mfc/ui/Controls.h"
#include "platform/mfc/ui/Dc.h"
#include "platform/mfc/ui/Gdi.h"
#include "platform/mfc/ui/Dialog.h"
#include "platform/mfc/ui/DialogTemplate.h"
#include "platform/mfc/ui/DocView.h"
#include "platform/mfc/ui/StandardTexts.h"

namespace fs = std::filesystem;

namespace kes::ui {
namespace {
// Template ids of the driver's own dialogs.
constexpr UINT kMessageBoxTemplate = 0x7F10, kFileDialogTemplate = 0x7F11;
constexpr int kFolderLabel = 1101, kEntries = 1102, kName = 1103, kTypes = 1104;

// Registers a template for the time one dialog is made from it; the template that had the id
// before comes back afterwards (a message box may open over another's dialog).
class TemplateScope {
 public:
  explicit TemplateScope(const DlgTemplate& t) {
    if (const DlgTemplate* old = FindDialogTemplate(t.id)) previous_ = *old;
    RegisterDialogTemplate(t);
  }
  ~TemplateScope() {
    if (previous_) RegisterDialogTemplate(*previous_);
  }

 private:
  std::optional<DlgTemplate> previous_;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  if (out.empty()) out.emplace_back();
  return out;
}

// Dialog units of a length in pixels, rounded up (the opposite of DluToPixels).
int PixelsToDlu(int px, bool horizontal) {
  int num = horizontal ? 4 : 8, den = horizontal ? 6 : 13;
  return (px * num + den - 1) / den;
}

// The pixels a label's text takes in the controls' font: wrapped as the label wraps it (at
// word breaks) when wider than maxPx.
CSize LabelTextSize(const std::string& text, int maxPx) {
  CBitmap scratch;
  CDC dc;
  scratch.CreateCompatibleBitmap(nullptr, 1, 1);
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(&scratch);
  CRect r(0, 0, maxPx, 0);
  dc.DrawText(text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_WORDBREAK);
  dc.SelectObject(old);
  return CSize(r.Width(), r.Height());
}

std::string ButtonCaption(const std::string& answer) {
  // The system's captions in the program's language; Yes and No carry their letters (typed at
  // the box, a letter answers it): "&Yes", "是(&Y)".
  const struct {
    const char* answer;
    StdText text;
    char letter;
  } kCaptions[] = {{"ok", StdText::Ok, 0},         {"cancel", StdText::Cancel, 0}, {"yes", StdText::Yes, 'Y'},
                   {"no", StdText::No, 'N'},       {"retry", StdText::Retry, 0},   {"abort", StdText::Abort, 0},
                   {"ignore", StdText::Ignore, 0}};
  for (const auto& c : kCaptions) {
    if (answer != c.answer) continue;
    if (c.letter == 0) return StandardText(c.text);
    if (StandardLanguage() == StdLanguage::Chinese) return std::string(StandardText(c.text)) + "(&" + c.letter + ")";
    return std::string("&") + StandardText(c.text);
  }
  std::string c = answer;
  if (!c.empty()) c[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(c[0])));
  return c;
}

// The letter after a caption's single '&' (upper case), 0 without one.
char CaptionLetter(const std::string& caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] != '&') return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
    ++i;  // "&&" is a plain '&'
  }
  return 0;
}

// A message box's button: the characters typed while it has the focus go to its box.
class CAnswerButton : public CButton {
 protected:
  afx_msg void OnChar(UINT ch, UINT, UINT) {
    if (CWnd* box = GetParent()) box->SendMessage(WM_CHAR, ch, 0);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CAnswerButton, CButton)
  ON_WM_CHAR()
END_MESSAGE_MAP()

class CMessageBoxWindow : public CDialog {
 public:
  CMessageBoxWindow(std::vector<int> answers, const std::vector<std::string>& captions)
      : CDialog(kMessageBoxTemplate), answers_(std::move(answers)), buttons_(answers_.size()) {
    for (const std::string& c : captions) letters_.push_back(CaptionLetter(c));
  }

 protected:
  BOOL OnInitDialog() override {
    BOOL r = CDialog::OnInitDialog();
    for (size_t i = 0; i < answers_.size(); ++i) buttons_[i].SubclassDlgItem(static_cast<UINT>(answers_[i]), this);
    return r;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && std::find(answers_.begin(), answers_.end(), id) != answers_.end()) {
      EndDialog(id);
      return TRUE;
    }
    if (id == IDCANCEL || id == IDOK) return TRUE;  // Esc or Enter without such a button
    return CDialog::OnCommand(wParam, lParam);
  }
  // A button's letter typed (either case) answers with that button.
  afx_msg void OnChar(UINT ch, UINT, UINT) {
    if (ch >= 0x80) return;
    const char typed = static_cast<char>(std::toupper(static_cast<int>(ch)));
    for (size_t i = 0; i < answers_.size() && i < letters_.size(); ++i)
      if (letters_[i] != 0 && letters_[i] == typed) {
        EndDialog(answers_[i]);
        return;
      }
  }
  DECLARE_MESSAGE_MAP()

 private:
  std::vector<int> answers_;
  std::vector<char> letters_;
  std::vector<CAnswerButton> buttons_;
};
BEGIN_MESSAGE_MAP(CMessageBoxWindow, CDialog)
  ON_WM_CHAR()
END_MESSAGE_MAP()

class CFileDialogWindow : public CDialog {
 public:
  CFileDialogWindow(const FileDialogRequest& r, std::vector<FileType> types, std::string folder, std::string name)
      : CDialog(kFileDialogTemplate), request_(r), types_(std::move(types)), folder_(std::move(folder)),
        name_(std::move(name)) {}
  std::string path;
  // The folder the dialog shows.
  const std::string& Folder() const { return folder_; }

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    for (const FileType& t : types_) Types()->AddString(t.description.c_str());
    if (!types_.empty()) Types()->SetCurSel(0);
    SetDlgItemText(kName, name_.c_str());
    Fill();
    // The name takes the focus with its text selected, so a typed name replaces it.
    GotoDlgCtrl(GetDlgItem(kName));
    return FALSE;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == kEntries && code == LBN_SELCHANGE) {
      std::string e = Selected();
      if (!e.empty() && e.back() != '/') SetDlgItemText(kName, e.c_str());
      return TRUE;
    }
    if (id == kEntries && code == LBN_DBLCLK) {
      std::string e = Selected();
      if (!e.empty() && (e.back() == '/' || e == "..")) Enter(e);
      else if (!e.empty()) Choose(e);
      return TRUE;
    }
    if (id == kTypes && code == CBN_SELCHANGE) {
      Fill();
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }
  void OnOK() override {
    CString typed;
    GetDlgItemText(kName, typed);
    std::string t = typed.GetString();
    if (t.empty()) {
      // OK on a selected folder enters it.
      std::string e = Selected();
      if (!e.empty() && (e.back() == '/' || e == "..")) Enter(e);
      return;
    }
    Choose(t);
  }

 private:
  CListBox* Entries() { return static_cast<CListBox*>(GetDlgItem(kEntries)); }
  CComboBox* Types() { return static_cast<CComboBox*>(GetDlgItem(kTypes)); }
  std::string Selected() {
    int sel = Entries()->GetCurSel();
    if (sel < 0 || sel >= static_cast<int>(entries_.size())) return {};
    return entries_[sel];
  }
  void Enter(const std::string& entry) {
    fs::path next = entry == ".." ? fs::path(folder_).parent_path() : fs::path(folder_) / entry.substr(0, entry.size() - 1);
    std::error_code ec;
    next = fs::weakly_canonical(next, ec);
    if (ec || !fs::is_directory(next, ec)) return;
    folder_ = next.string();
    SetDlgItemText(kName, "");
    Fill();
  }
  // A typed or double-clicked name: a folder is entered, a name in a folder that does not exist
  // is refused with a message naming that folder (the dialog stays open), anything else is the
  // answer.
  void Choose(const std::string& name) {
    std::error_code ec;
    fs::path p = fs::path(name).is_absolute() ? fs::path(name) : fs::path(folder_) / name;
    if (fs::is_directory(p, ec)) {
      folder_ = fs::weakly_canonical(p, ec).string();
      SetDlgItemText(kName, "");
      Fill();
      return;
    }
    const std::string missing = MissingFolder(folder_, name);
    if (!missing.empty()) {
      CString text;
      text.Format(StandardText(StdText::FolderMissing), missing.c_str());
      CString title;
      GetWindowText(title);
      MessageBox(text, title, MB_OK | MB_ICONEXCLAMATION);
      GotoDlgCtrl(GetDlgItem(kName));
      return;
    }
    path = ChosenPath(folder_, name, request_.defaultExt, !request_.open);
    EndDialog(IDOK);
  }
  void Fill() {
    int type = Types()->GetCurSel();
    std::vector<std::string> patterns;
    if (type >= 0 && type < static_cast<int>(types_.size())) patterns = types_[type].patterns;
    entries_ = FolderEntries(folder_, patterns);
    Entries()->ResetContent();
    for (const std::string& e : entries_) Entries()->AddString(e.c_str());
    SetDlgItemText(kFolderLabel, ShownFolder().c_str());
  }

  // The folder as its label has room for it: a path too long loses its first folders to "...".
  std::string ShownFolder() {
    CRect room;
    GetDlgItem(kFolderLabel)->GetClientRect(&room);
    std::string shown = folder_;
    size_t cut = 0;
    while (LabelTextSize(shown, 100000).cx > room.Width()) {
      cut = folder_.find('/', cut + 1);
      if (cut == std::string::npos) break;
      shown = "..." + folder_.substr(cut);
    }
    return shown;
  }

  FileDialogRequest request_;
  std::vector<FileType> types_;
  std::string folder_, name_;
  std::vector<std::string> entries_;
};
}  // namespace

MessageBoxLayout LayOutMessageBox(const MessageBoxRequest& r) {
  MessageBoxLayout l;
  l.lines = Lines(r.text);
  std::vector<std::string> answers = MessageBoxButtons(r.type);
  int deflt = DefaultMessageBoxResult(r.type);
  const short buttonW = 50, buttonH = 14, gap = 6, margin = 10, minLineH = 10;
  // The text is measured in the labels' font: a line wider than the widest box wraps at word
  // breaks as its label wraps it, and each label takes the height of its wrapped lines.
  const int maxTextDlu = 400 - 2 * margin, slackDlu = 2;
  const int maxTextPx = DluToPixels(maxTextDlu - slackDlu, true);
  int textW = 0;
  for (const std::string& line : l.lines)
    textW = std::max(textW, PixelsToDlu(LabelTextSize(line, maxTextPx).cx, true) + slackDlu);
  short buttonsW = static_cast<short>(answers.size() * buttonW + (answers.size() - 1) * gap);
  l.width = static_cast<short>(std::max({textW, static_cast<int>(buttonsW), 120}) + 2 * margin);
  const int labelPx = DluToPixels(l.width - 2 * margin, true);
  for (const std::string& a : answers) l.captions.push_back(ButtonCaption(a));
  short y = margin;
  for (const std::string& line : l.lines) {
    short h = static_cast<short>(std::max<int>(minLineH, PixelsToDlu(LabelTextSize(line, labelPx).cy, false) + 1));
    l.items.push_back({-1, DlgItemKind::Label, line.c_str(), 0, margin, y, static_cast<short>(l.width - 2 * margin), h, nullptr});
    y = static_cast<short>(y + h);
  }
  short buttonsY = static_cast<short>(y + margin);
  l.height = static_cast<short>(buttonsY + buttonH + margin);
  short x = static_cast<short>((l.width - buttonsW) / 2);
  for (size_t i = 0; i < answers.size(); ++i) {
    int id = MessageBoxResultFor(r.type, answers[i]);
    l.ids.push_back(id);
    l.items.push_back({id, id == deflt ? DlgItemKind::DefPushButton : DlgItemKind::PushButton, l.captions[i].c_str(),
                       WS_TABSTOP, x, buttonsY, buttonW, buttonH, nullptr});
    x = static_cast<short>(x + buttonW + gap);
  }
  return l;
}

int RunMessageBoxWindow(const MessageBoxRequest& r, const std::string& caption) {
  MessageBoxLayout l = LayOutMessageBox(r);
  DlgTemplate t{kMessageBoxTemplate, caption.c_str(), l.width, l.height, l.items.data(), l.items.size()};
  TemplateScope scope(t);
  CMessageBoxWindow box(l.ids, l.captions);
  int result = static_cast<int>(box.DoModal());
  return std::find(l.ids.begin(), l.ids.end(), result) != l.ids.end() ? result : DefaultMessageBoxResult(r.type);
}

namespace {
// Where the last open and the last save dialog of the run ended.
std::string& LastFolder(bool open) {
  static std::string folders[2];
  return folders[open ? 1 : 0];
}

// The folder of the main window's document, "" when it has none on disk.
std::string DocumentFolder() {
  CWinApp* app = AfxGetApp();
  auto* frame = app ? dynamic_cast<CFrameWnd*>(app->m_pMainWnd) : nullptr;
  CDocument* doc = frame && ::IsWindow(frame->m_hWnd) ? frame->GetActiveDocument() : nullptr;
  if (!doc || doc->GetPathName().IsEmpty()) return {};
  return fs::path(doc->GetPathName().GetString()).parent_path().string();
}

// The folder a file dialog starts in: the one its initial name gives; else where the last dialog
// of its kind (open or save) ended, then the document's folder; else the working folder.
fs::path StartFolder(const FileDialogRequest& r) {
  std::error_code ec;
  fs::path initial(r.fileName);
  std::vector<std::string> tries;
  if (initial.has_parent_path()) tries.push_back(initial.parent_path().string());
  tries.insert(tries.end(), {LastFolder(r.open), DocumentFolder()});
  for (const std::string& t : tries)
    if (!t.empty() && fs::is_directory(t, ec)) return fs::weakly_canonical(t, ec);
  return fs::weakly_canonical(fs::current_path(ec), ec);
}
}  // namespace

bool RunFileDialogWindow(const FileDialogRequest& r, std::string& path) {
  std::vector<FileType> types = ParseFileFilter(r.filter);
  if (types.empty()) types.push_back({StandardText(StdText::AllFiles), {"*.*"}});
  std::error_code ec;
  fs::path initial(r.fileName);
  fs::path folder = StartFolder(r);
  const std::string title = r.title.empty() ? StandardText(r.open ? StdText::OpenTitle : StdText::SaveAsTitle) : r.title;
  const std::string folderText = folder.string();
  // The labels' column is as wide as its widest label; the fields take the rest up to the buttons.
  const char* const labels[] = {StandardText(StdText::LookIn), StandardText(StdText::FileName), StandardText(StdText::FilesOfType)};
  short labelW = 40;
  for (const char* label : labels)
    labelW = static_cast<short>(std::max(static_cast<int>(labelW), PixelsToDlu(LabelTextSize(label, 10000).cx, true) + 2));
  const short fieldX = static_cast<short>(7 + labelW + 3), fieldW = static_cast<short>(195 - fieldX);
  std::vector<DlgItemTemplate> controls = {
      {-1, DlgItemKind::Label, labels[0], 0, 7, 7, labelW, 9, nullptr},
      {kFolderLabel, DlgItemKind::Label, folderText.c_str(), 0, fieldX, 7, static_cast<short>(250 - fieldX), 9, nullptr},
      {kEntries, DlgItemKind::ListBox, nullptr, WS_TABSTOP | WS_VSCROLL, 7, 20, 243, 110, nullptr},
      {-1, DlgItemKind::Label, labels[1], 0, 7, 138, labelW, 9, nullptr},
      {kName, DlgItemKind::Edit, nullptr, WS_TABSTOP, fieldX, 136, fieldW, 12, nullptr},
      {-1, DlgItemKind::Label, labels[2], 0, 7, 154, labelW, 9, nullptr},
      {kTypes, DlgItemKind::DropList, nullptr, WS_TABSTOP, fieldX, 152, fieldW, 60, nullptr},
      {IDOK, DlgItemKind::DefPushButton, StandardText(r.open ? StdText::OpenButton : StdText::SaveButton), WS_TABSTOP, 200, 135, 50, 14, nullptr},
      {IDCANCEL, DlgItemKind::PushButton, StandardText(StdText::Cancel), WS_TABSTOP, 200, 152, 50, 14, nullptr},
  };
  DlgTemplate t{kFileDialogTemplate, title.c_str(), 257, 172, controls.data(), controls.size()};
  TemplateScope scope(t);
  CFileDialogWindow dlg(r, types, folder.string(), initial.filename().string());
  // The next dialog of the kind starts where this one ended: the chosen file's folder, or the
  // folder shown when it was cancelled.
  if (dlg.DoModal() != IDOK) {
    LastFolder(r.open) = dlg.Folder();
    return false;
  }
  path = dlg.path;
  LastFolder(r.open) = fs::path(path).parent_path().string();
  return true;
}

std::vector<FileType> ParseFileFilter(const std::string& filter) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : filter) {
    if (c == '|') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  std::vector<FileType> types;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty()) break;  // the "||" at the end
    FileType t{parts[i], {}};
    std::string p;
    for (char c : parts[i + 1] + ";") {
      if (c == ';') {
        if (!p.empty()) t.patterns.push_back(p);
        p.clear();
      } else if (c != ' ') {
        p += c;
      }
    }
    types.push_back(t);
  }
  return types;
}

bool MatchesPattern(const std::string& name, const std::string& pattern) {
  if (pattern == "*.*" || pattern == "*") return true;
  // Iterative wildcard match with one back-track point for the last '*'.
  size_t n = 0, p = 0, star = std::string::npos, mark = 0;
  auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<std::string> FolderEntries(const std::string& folder, const std::vector<std::string>& patterns) {
  std::vector<std::string> dirs, files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    std::error_code typeEc;
    if (it->is_directory(typeEc)) {
      dirs.push_back(name + "/");
    } else if (patterns.empty() ||
               std::any_of(patterns.begin(), patterns.end(), [&](const std::string& p) { return MatchesPattern(name, p); })) {
      files.push_back(name);
    }
  }
  std::sort(dirs.begin(), dirs.end());
  std::sort(files.begin(), files.end());
  std::vector<std::string> out;
  fs::path f(folder);
  if (f.has_relative_path()) out.emplace_back("..");
  out.insert(out.end(), dirs.begin(), dirs.end());
  out.insert(out.end(), files.begin(), files.end());
  return out;
}

std::string MissingFolder(const std::string& folder, const std::string& typed) {
  fs::path p = (fs::path(typed).is_absolute() ? fs::path(typed) : fs::path(folder) / typed).lexically_normal();
  if (!p.has_filename()) p = p.parent_path();  // "sub/" names the folder sub
  const fs::path parent = p.parent_path();
  std::error_code ec;
  if (parent.empty() || fs::is_directory(parent, ec)) return {};
  return parent.string();
}

std::string ChosenPath(const std::string& folder, const std::string& typed, const std::string& defaultExt, bool save) {
  fs::path p = fs::path(typed).is_absolute() ? fs::path(typed) : fs::path(folder) / typed;
  if (save && !defaultExt.empty() && !p.has_extension()) p += "." + (defaultExt[0] == '.' ? defaultExt.substr(1) : defaultExt);
  return p.string();
}

}  // namespace kes::ui
