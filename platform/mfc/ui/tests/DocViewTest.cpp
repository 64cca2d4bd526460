// Document, view and frame: command routing with ranges and update handlers, menus from
// templates, the single-document template's New/Open/Save, and the application's profile.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>
#include "platform/mfc/mfc.h"
#include "platform/mfc/ui/ScriptDriver.h"
#include "platform/mfc/ui/StandardTexts.h"
#include "platform/mfc/ui/ui.h"
#include "platform/win/file_failures.h"

namespace {

const UINT kRes = 9400;
const kes::ui::MenuItemTemplate kMenuRows[] = {
    {0, 0, "&File", MF_POPUP},
    {1, ID_FILE_NEW, "&New", 0},
    {1, ID_FILE_SAVE, "&Save", 0},
    {1, 0, nullptr, MF_SEPARATOR},
    {1, 0, "Recent", MF_POPUP},
    {2, 9510, "Deep", 0},
    {0, 0, "&Draw", MF_POPUP},
    {1, 9501, "Line", 0},
    {1, 9502, "Circle", 0},
    {1, 9503, "Grey", 0},
    {1, 9504, "Snap", 0},
    {1, 9600, "Nobody", 0},
};
const AFX_STRING_ROW kStrings[] = {{kRes, "Test\n\nTest\nTest File (*.tst)\n.tst\nTest.Document\nTest Document"}};

// A document of one number.
class CTestDoc : public CDocument {
  DECLARE_DYNCREATE(CTestDoc)
 public:
  int value = 0;
  int deleted = 0;
  bool refuse = false;      // the loader gives up with a user exception
  bool failStore = false;   // the storer gives up half way
  void DeleteContents() override {
    value = 0;
    ++deleted;
  }
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << (int32_t)value;
      if (failStore) AfxThrowUserException();
    } else {
      int32_t v = 0;
      ar >> v;
      if (v < 0) AfxThrowUserException();
      value = v;
    }
  }
};
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)

class CTestView : public CView {
  DECLARE_DYNCREATE(CTestView)
 public:
  std::vector<UINT> ran;
  int snap = 0;
  void OnDraw(CDC* pDC) override { pDC->FillSolidRect(0, 0, 10, 10, RGB(0, 0, 255)); }

 protected:
  afx_msg void OnRange(UINT id) { ran.push_back(id); }
  afx_msg void OnUpdateRange(CCmdUI* ui) {
    if (ui->m_nID == 9503) ui->Enable(FALSE);
    if (ui->m_nID == 9504) ui->SetCheck(snap);
  }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestView, CView)
BEGIN_MESSAGE_MAP(CTestView, CView)
  ON_COMMAND_RANGE(9500, 9599, OnRange)
  ON_UPDATE_COMMAND_UI_RANGE(9500, 9599, OnUpdateRange)
END_MESSAGE_MAP()

class CTestFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CTestFrame)
};
IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)

class CTestApp : public CWinApp {
 public:
  CTestApp() : CWinApp("DocViewTest") {}
};

class DocViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(::testing::TempDir()) / ("docview_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    kes::ui::RegisterMenuTemplate({kRes, kMenuRows, std::size(kMenuRows)});
    AfxRegisterStringTable(reinterpret_cast<HINSTANCE>((uintptr_t)0x9400), kStrings, std::size(kStrings));
    previous_ = kes::ui::SetDriver(&script_);
    NewApp();
  }
  // The application afresh, with its template.
  void NewApp() {
    EndApp();
    app_ = std::make_unique<CTestApp>();
    app_->AddDocTemplate(new CSingleDocTemplate(kRes, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame),
                                                RUNTIME_CLASS(CTestView)));
  }
  void EndApp() {
    if (app_ && app_->m_pMainWnd) app_->m_pMainWnd->DestroyWindow();
    app_.reset();
  }
  void TearDown() override {
    EndApp();
    kes::ui::SetDriver(previous_);
    AfxUnregisterStringTable(reinterpret_cast<HINSTANCE>((uintptr_t)0x9400));
    std::filesystem::remove_all(dir_);
  }
  CFrameWnd* Frame() { return static_cast<CFrameWnd*>(app_->m_pMainWnd); }
  CTestView* View() { return static_cast<CTestView*>(Frame()->GetActiveView()); }
  CTestDoc* Doc() { return static_cast<CTestDoc*>(Frame()->GetActiveDocument()); }

  std::filesystem::path dir_;
  kes::ui::ScriptDriver script_;
  kes::ui::UiDriver* previous_ = nullptr;
  std::unique_ptr<CTestApp> app_;
};

TEST_F(DocViewTest, NewDocumentBuildsFrameViewAndMenu) {
  app_->OnFileNew();
  ASSERT_NE(nullptr, Frame());
  ASSERT_NE(nullptr, View());
  ASSERT_NE(nullptr, Doc());
  EXPECT_EQ(Doc(), View()->GetDocument());
  EXPECT_EQ(1, Doc()->deleted);
  EXPECT_STREQ("Untitled", Doc()->GetTitle());  // the template names no document
  CRect frameRc, viewRc;
  Frame()->GetClientRect(&frameRc);
  View()->GetClientRect(&viewRc);
  EXPECT_EQ(frameRc.Size(), viewRc.Size());  // the view fills the frame
  CMenu* menu = Frame()->GetMenu();
  ASSERT_NE(nullptr, menu);
  EXPECT_EQ(2u, menu->GetMenuItemCount());
  EXPECT_EQ((UINT)-1, menu->GetMenuItemID(0));
  CMenu* draw = menu->GetSubMenu(1);
  ASSERT_NE(nullptr, draw);
  EXPECT_EQ(9502u, draw->GetMenuItemID(1));
  CString text;
  menu->GetMenuString(9510, text, MF_BYCOMMAND);  // found in a sub-sub-menu
  EXPECT_STREQ("Deep", text);
  EXPECT_EQ(0u, menu->GetSubMenu(0)->GetMenuItemID(2));  // separator
  // A second New re-uses the document and empties it.
  Doc()->value = 5;
  CDocument* first = Doc();
  app_->OnFileNew();
  EXPECT_EQ(first, Doc());
  EXPECT_EQ(0, Doc()->value);
}

TEST_F(DocViewTest, CommandRangesAndTheirUpdateHandlers) {
  app_->OnFileNew();
  View()->snap = 1;
  Frame()->UpdateMenuStates();
  CMenu* menu = Frame()->GetMenu();
  EXPECT_EQ(0u, menu->GetMenuState(9501, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_EQ(MF_GRAYED, menu->GetMenuState(9503, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_EQ(MF_CHECKED, menu->GetMenuState(9504, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_EQ(MF_GRAYED, menu->GetMenuState(9600, MF_BYCOMMAND) & MF_GRAYED);  // no handler anywhere
  EXPECT_EQ(0u, menu->GetMenuState(ID_FILE_NEW, MF_BYCOMMAND) & MF_GRAYED);    // the application's
  View()->snap = 0;
  Frame()->UpdateMenuStates();
  EXPECT_EQ(0u, menu->GetMenuState(9504, MF_BYCOMMAND) & MF_CHECKED);
  // Chosen commands: the range handler gets the id; a disabled one is not carried out. A command
  // from an accelerator (code 1, no control) is carried out as a menu's is.
  Frame()->SendMessage(WM_COMMAND, 9501, 0);
  Frame()->SendMessage(WM_COMMAND, 9599, 0);
  Frame()->SendMessage(WM_COMMAND, 9503, 0);
  Frame()->SendMessage(WM_COMMAND, 9600, 0);
  Frame()->SendMessage(WM_COMMAND, MAKEWPARAM(9502, 1), 0);
  Frame()->SendMessage(WM_COMMAND, MAKEWPARAM(9503, 1), 0);
  EXPECT_EQ((std::vector<UINT>{9501, 9599, 9502}), View()->ran);
  int check = -1;
  EXPECT_TRUE(kes::ui::QueryCommandState(Frame(), 9504, &check));
  EXPECT_EQ(0, check);
  EXPECT_FALSE(kes::ui::QueryCommandState(Frame(), 9503));
}

TEST_F(DocViewTest, SaveOpenAndAFailedOpen) {
  app_->OnFileNew();
  Doc()->value = 42;
  Doc()->SetModifiedFlag();
  std::string path = (dir_ / "one.tst").string();
  script_.Push("%file " + path);
  Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);  // no name yet: the save dialog asks
  EXPECT_FALSE(Doc()->IsModified());
  EXPECT_STREQ(path.c_str(), Doc()->GetPathName());
  EXPECT_STREQ("one.tst", Doc()->GetTitle());
  app_->OnFileNew();
  EXPECT_EQ(0, Doc()->value);
  ASSERT_NE(nullptr, app_->OpenDocumentFile(path.c_str()));
  EXPECT_EQ(42, Doc()->value);
  EXPECT_FALSE(Doc()->IsModified());
  // A loader that gives up: no message of the framework, and the document keeps what it held.
  std::string bad = (dir_ / "bad.tst").string();
  {
    std::ofstream f(bad, std::ios::binary);
    int32_t v = -1;
    f.write(reinterpret_cast<const char*>(&v), 4);
  }
  size_t boxes = script_.MessageBoxTexts().size();
  EXPECT_EQ(nullptr, app_->OpenDocumentFile(bad.c_str()));
  EXPECT_EQ(boxes, script_.MessageBoxTexts().size());
  EXPECT_EQ(42, Doc()->value);
  EXPECT_FALSE(Doc()->IsModified());
  EXPECT_STREQ(path.c_str(), Doc()->GetPathName());
  // Held with changes (and not saved when asked), it stays changed.
  Doc()->value = 7;
  Doc()->SetModifiedFlag();
  script_.Push("%answer no");
  EXPECT_EQ(nullptr, app_->OpenDocumentFile(bad.c_str()));
  EXPECT_EQ(boxes + 1, script_.MessageBoxTexts().size());
  EXPECT_EQ(7, Doc()->value);
  EXPECT_TRUE(Doc()->IsModified());
  Doc()->SetModifiedFlag(FALSE);
  // A file that is not there: a message.
  EXPECT_EQ(nullptr, app_->OpenDocumentFile((dir_ / "missing.tst").c_str()));
  EXPECT_EQ(boxes + 2, script_.MessageBoxTexts().size());
  // A truncated file: a message too.
  std::ofstream((dir_ / "short.tst").string(), std::ios::binary) << "x";
  EXPECT_EQ(nullptr, app_->OpenDocumentFile((dir_ / "short.tst").c_str()));
  EXPECT_EQ(boxes + 3, script_.MessageBoxTexts().size());
}

// New and Open reuse the one document: a changed one asks first. Yes saves it (a save that fails or
// whose dialog is cancelled keeps everything as it was and opens nothing), No lets it go, Cancel
// keeps it and opens nothing; an unchanged one asks nothing. A file that cannot be read after the
// answer leaves the document as it was.
TEST_F(DocViewTest, NewAndOpenAskBeforeAChangedDocumentIsReused) {
  enum Op { New, Open, OpenBad };
  enum Answer { Unasked, Yes, YesSaveFails, YesDialogCancelled, No, Cancel };
  enum Path { Held, Other, None };
  const struct Case {
    Op op;
    Answer answer;  // Unasked: the document is not modified
    size_t boxes;   // the question, and the message of a failed save
    bool opened;
    int value;      // the document's contents afterwards
    Path path;
    bool modified;
    int onDisk;     // what held.tst holds afterwards (5 before, 6 when saved)
  } cases[] = {
      {New, Unasked, 0, true, 0, None, false, 5},
      {New, Yes, 1, true, 0, None, false, 6},
      {New, YesSaveFails, 2, false, 6, Held, true, 5},
      {New, YesDialogCancelled, 1, false, 6, None, true, 5},
      {New, No, 1, true, 0, None, false, 5},
      {New, Cancel, 1, false, 6, Held, true, 5},
      {Open, Unasked, 0, true, 9, Other, false, 5},
      {Open, Yes, 1, true, 9, Other, false, 6},
      {Open, YesSaveFails, 2, false, 6, Held, true, 5},
      {Open, YesDialogCancelled, 1, false, 6, None, true, 5},
      {Open, No, 1, true, 9, Other, false, 5},
      {Open, Cancel, 1, false, 6, Held, true, 5},
      {OpenBad, Unasked, 0, false, 6, Held, false, 5},
      {OpenBad, Yes, 1, false, 6, Held, false, 6},
      {OpenBad, YesSaveFails, 2, false, 6, Held, true, 5},
      {OpenBad, YesDialogCancelled, 1, false, 6, None, true, 5},
      {OpenBad, No, 1, false, 6, Held, true, 5},
      {OpenBad, Cancel, 1, false, 6, Held, true, 5},
  };
  const std::string held = (dir_ / "held.tst").string(), other = (dir_ / "other.tst").string(),
                    bad = (dir_ / "bad.tst").string();
  auto write = [](const std::string& path, int32_t v) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(&v), 4);
  };
  auto read = [](const std::string& path) {
    int32_t v = -100;
    std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(&v), 4);
    return v;
  };
  write(other, 9);
  write(bad, -1);  // the loader gives up on it without a message of the framework
  const char* answers[] = {"", "yes", "yes", "yes", "no", "cancel"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.op == New ? "new" : c.op == Open ? "open" : "open bad") + ", answer " +
                 std::to_string(c.answer));
    NewApp();
    app_->OnFileNew();
    Doc()->value = 5;
    ASSERT_TRUE(Doc()->OnSaveDocument(held.c_str()));
    Doc()->SetPathName(held.c_str());
    Doc()->value = 6;
    Doc()->SetModifiedFlag(c.answer != Unasked);
    Doc()->failStore = c.answer == YesSaveFails;
    if (c.answer == YesDialogCancelled) Doc()->m_strPathName.Empty();  // Yes asks for a name
    CDocument* const doc = Doc();
    const size_t boxes = script_.MessageBoxTexts().size(), dialogs = script_.FileDialogRequests().size();
    if (c.answer != Unasked) script_.Push(std::string("%answer ") + answers[c.answer]);
    if (c.answer == YesDialogCancelled) script_.Push("%file <cancel>");
    CDocument* got = app_->OpenDocumentFile(c.op == New ? nullptr : c.op == Open ? other.c_str() : bad.c_str());
    EXPECT_EQ(c.opened, got != nullptr);
    EXPECT_TRUE(script_.AtEnd()) << "every scripted answer was taken";
    ASSERT_EQ(boxes + c.boxes, script_.MessageBoxTexts().size());
    if (c.boxes > 0) {
      EXPECT_EQ("Save changes to held.tst?", script_.MessageBoxTexts()[boxes]);
    }
    if (c.boxes > 1) {
      EXPECT_EQ("Cannot save the file " + held + ".", script_.MessageBoxTexts()[boxes + 1]);
    }
    EXPECT_EQ(dialogs + (c.answer == YesDialogCancelled ? 1 : 0), script_.FileDialogRequests().size());
    EXPECT_EQ(doc, Doc()) << "the one document stays";
    EXPECT_EQ(c.value, Doc()->value);
    EXPECT_STREQ(c.path == Held ? held.c_str() : c.path == Other ? other.c_str() : "", Doc()->GetPathName());
    EXPECT_EQ(c.modified, Doc()->IsModified() != FALSE);
    EXPECT_EQ(c.onDisk, read(held));
    EXPECT_EQ(9, read(other));
    // What the window's title names follows the document.
    EXPECT_STREQ(!c.opened ? "held.tst" : c.op == New ? "Untitled" : "other.tst", Doc()->GetTitle());
    Doc()->SetModifiedFlag(FALSE);
  }
}

// The document's messages about its file (a file that cannot be opened or read, a save that fails,
// the question before closing, the Save As dialog's question before replacing a file) speak the
// language the program chose.
TEST_F(DocViewTest, FileMessagesSpeakTheProgramsLanguage) {
  using kes::ui::StdLanguage;
  const std::string missing = (dir_ / "missing.tst").string(), shortFile = (dir_ / "short.tst").string(),
                    unwritable = (dir_ / "no-such-folder" / "x.tst").string(), old = (dir_ / "old.tst").string();
  std::ofstream(shortFile, std::ios::binary) << "x";
  std::ofstream(old, std::ios::binary) << "old";
  const struct {
    const char* what;
    std::function<void()> act;
    std::string english, chinese;
  } cases[] = {
      {"open missing", [&] { app_->OpenDocumentFile(missing.c_str()); },
       "Cannot open the file " + missing + ".", "无法打开文件 " + missing + "。"},
      {"open truncated", [&] { app_->OpenDocumentFile(shortFile.c_str()); },
       "Unexpected file format: " + shortFile + ".", "意外的文件格式: " + shortFile + "。"},
      {"save fails", [&] { Doc()->OnSaveDocument(unwritable.c_str()); },
       "Cannot save the file " + unwritable + ".\n" + unwritable + ": the folder " + (dir_ / "no-such-folder").string() +
           " does not exist",
       "无法保存文件 " + unwritable + "。\n" + unwritable + ": the folder " + (dir_ / "no-such-folder").string() +
           " does not exist"},
      {"close modified",
       [&] {
         Doc()->SetTitle("closing.tst");
         Doc()->SetModifiedFlag();
         script_.Push("%answer cancel");
         Frame()->SendMessage(WM_CLOSE, 0, 0);
         Doc()->SetModifiedFlag(FALSE);
       },
       "Save changes to closing.tst?", "是否将更改保存到 closing.tst?"},
      {"replace",
       [&] {
         script_.Push("%file " + old);
         script_.Push("%answer no");
         CFileDialog dlg(FALSE, "tst", nullptr, OFN_OVERWRITEPROMPT, "Test (*.tst)|*.tst||");
         dlg.DoModal();
       },
       "old.tst already exists.\nDo you want to replace it?", "old.tst 已存在。\n要替换它吗?"},
  };
  for (StdLanguage language : {StdLanguage::English, StdLanguage::Chinese}) {
    kes::ui::SetStandardLanguage(language);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (language == StdLanguage::Chinese ? " (Chinese)" : " (English)"));
      NewApp();
      app_->OnFileNew();
      const size_t boxes = script_.MessageBoxTexts().size();
      c.act();
      ASSERT_EQ(boxes + 1, script_.MessageBoxTexts().size());
      EXPECT_EQ(language == StdLanguage::Chinese ? c.chinese : c.english, script_.MessageBoxTexts().back());
    }
  }
  kes::ui::SetStandardLanguage(StdLanguage::English);
}

// The file dialogs of Open and Save As offer the document's files and all files, the latter in the
// language the program chose.
TEST_F(DocViewTest, FileDialogFiltersSpeakTheProgramsLanguage) {
  using kes::ui::StdLanguage;
  for (StdLanguage language : {StdLanguage::English, StdLanguage::Chinese}) {
    kes::ui::SetStandardLanguage(language);
    const std::string want = language == StdLanguage::Chinese ? "Test File (*.tst)|*.tst|所有文件 (*.*)|*.*||"
                                                              : "Test File (*.tst)|*.tst|All Files (*.*)|*.*||";
    NewApp();
    app_->OnFileNew();
    for (bool open : {true, false}) {
      SCOPED_TRACE(std::string(open ? "open" : "save as") + (language == StdLanguage::Chinese ? " (Chinese)" : ""));
      const size_t dialogs = script_.FileDialogRequests().size();
      script_.Push("%file <cancel>");
      if (open) app_->OnFileOpen();
      else EXPECT_FALSE(Doc()->DoSave(nullptr));
      ASSERT_EQ(dialogs + 1, script_.FileDialogRequests().size());
      EXPECT_EQ(open, script_.FileDialogRequests().back().open);
      EXPECT_EQ(want, script_.FileDialogRequests().back().filter);
    }
  }
  kes::ui::SetStandardLanguage(StdLanguage::English);
}

// A save that fails, in the serializer or at the file, keeps the previous file whole and says so.
TEST_F(DocViewTest, AFailedSaveKeepsThePreviousFile) {
  app_->OnFileNew();
  const std::string path = (dir_ / "kept.tst").string();
  Doc()->value = 7;
  ASSERT_TRUE(Doc()->OnSaveDocument(path.c_str()));
  const auto before = std::filesystem::file_size(path);
  Doc()->value = 8;
  Doc()->failStore = true;
  Doc()->SetModifiedFlag();
  size_t boxes = script_.MessageBoxTexts().size();
  const int failures = kes::FileFailureCount();
  EXPECT_FALSE(Doc()->OnSaveDocument(path.c_str()));
  EXPECT_EQ(boxes + 1, script_.MessageBoxTexts().size());
  EXPECT_EQ(failures + 1, kes::FileFailureCount());  // a command-line run fails
  EXPECT_TRUE(Doc()->IsModified());
  EXPECT_EQ(before, std::filesystem::file_size(path));
  Doc()->failStore = false;
  EXPECT_FALSE(Doc()->OnSaveDocument((dir_ / "no-such-folder" / "x.tst").c_str()));
  EXPECT_EQ(boxes + 2, script_.MessageBoxTexts().size());
  // Nothing but the saved file is left in the folder, and it still opens with the old value.
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) files += e.is_regular_file();
  EXPECT_EQ(1u, files);
  script_.Push("%answer no");  // the changes that could not be saved are let go
  ASSERT_NE(nullptr, app_->OpenDocumentFile(path.c_str()));
  EXPECT_EQ(7, Doc()->value);
}

// Closing the main window with unsaved changes asks first: Yes saves and closes, No closes
// without saving, Cancel keeps the window and the changes.
TEST_F(DocViewTest, ClosingWithUnsavedChangesAsks) {
  struct Case {
    const char* answer;
    bool closed, saved;
  };
  for (const Case& c : {Case{"yes", true, true}, Case{"no", true, false}, Case{"cancel", false, false}}) {
    const std::string path = (dir_ / "closing.tst").string();
    NewApp();
    app_->OnFileNew();
    Doc()->value = 5;
    ASSERT_TRUE(Doc()->OnSaveDocument(path.c_str()));
    Doc()->SetPathName(path.c_str());
    Doc()->value = 6;
    Doc()->SetModifiedFlag();
    size_t boxes = script_.MessageBoxTexts().size();
    script_.Push(std::string("%answer ") + c.answer);
    Frame()->SendMessage(WM_CLOSE, 0, 0);
    ASSERT_EQ(boxes + 1, script_.MessageBoxTexts().size()) << c.answer;
    EXPECT_EQ("Save changes to closing.tst?", script_.MessageBoxTexts().back());
    EXPECT_EQ(c.closed, app_->m_pMainWnd == nullptr) << c.answer;
    {
      std::ifstream f(path, std::ios::binary);
      int32_t stored = 0;
      f.read(reinterpret_cast<char*>(&stored), 4);
      EXPECT_EQ(c.saved ? 6 : 5, stored) << c.answer;
    }
    if (!c.closed) {
      EXPECT_TRUE(Doc()->IsModified());
    }
    // Unmodified, it closes without a question.
    if (app_->m_pMainWnd) {
      Doc()->SetModifiedFlag(FALSE);
      Frame()->SendMessage(WM_CLOSE, 0, 0);
      EXPECT_EQ(boxes + 1, script_.MessageBoxTexts().size());
      EXPECT_EQ(nullptr, app_->m_pMainWnd);
    }
    // The closed main window ended the message loop; the queue is emptied for what comes next.
    EXPECT_TRUE(kes::ui::QuitPosted());
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
}

TEST_F(DocViewTest, CommandLineNamesTheFileToOpen) {
  std::string path = (dir_ / "cl.tst").string();
  {
    std::ofstream f(path, std::ios::binary);
    int32_t v = 9;
    f.write(reinterpret_cast<const char*>(&v), 4);
  }
  kes::ui::SetCommandLineArgs({path});
  CCommandLineInfo info;
  app_->ParseCommandLine(info);
  EXPECT_EQ(CCommandLineInfo::FileOpen, info.m_nShellCommand);
  EXPECT_TRUE(app_->ProcessShellCommand(info));
  EXPECT_EQ(9, Doc()->value);
  kes::ui::SetCommandLineArgs({});
  CCommandLineInfo none;
  app_->ParseCommandLine(none);
  EXPECT_EQ(CCommandLineInfo::FileNew, none.m_nShellCommand);
}

TEST_F(DocViewTest, ProfileLivesUnderTheRegistryKey) {
  EXPECT_EQ(7u, app_->GetProfileInt("NcSettings", "Unit", 7));
  EXPECT_FALSE(app_->WriteProfileInt("NcSettings", "Unit", 1));  // neither a key nor an INI file
  app_->SetRegistryKey("Brennic");
  EXPECT_EQ(7u, app_->GetProfileInt("NcSettings", "Unit", 7));
  EXPECT_STREQ("dflt", app_->GetProfileString("NcSettings", "Name", "dflt"));
  EXPECT_TRUE(app_->WriteProfileInt("NcSettings", "Unit", 0));
  EXPECT_TRUE(app_->WriteProfileString("NcSettings", "Name", "线切割"));
  EXPECT_EQ(0u, app_->GetProfileInt("NcSettings", "Unit", 7));
  EXPECT_STREQ("线切割", app_->GetProfileString("NcSettings", "Name"));
  EXPECT_EQ(7u, app_->GetProfileInt("Other", "Unit", 7));
  // Stored in the registry, under the key and the application's name.
  HKEY h = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Brennic\\DocViewTest\\NcSettings", 0, KEY_READ, &h));
  RegCloseKey(h);
  // A new application object reads what the first one wrote.
  app_.reset();
  CTestApp again;
  again.SetRegistryKey("Brennic");
  EXPECT_EQ(0u, again.GetProfileInt("NcSettings", "Unit", 7));
  EXPECT_TRUE(again.WriteProfileString("NcSettings", nullptr, nullptr));
  EXPECT_EQ(7u, again.GetProfileInt("NcSettings", "Unit", 7));
  app_ = std::make_unique<CTestApp>();
}

}  // namespace
