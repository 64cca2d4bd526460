// A started program on a script driver, with a view that creates a recording command for every id,
// for the tests of the command line and the main frame.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/mfc/ui/ScriptDriver.h"
#include "platform/win/codec.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcViewport.h"
#include "standalone/shell/DlgBarCmdView.h"
#include "standalone/shell/NcApp.h"
#include "standalone/shell/NcDoc.h"
#include "standalone/shell/NcEditCommand.h"
#include "standalone/shell/NcInputLoop.h"
#include "standalone/shell/NcMainFrame.h"
#include "standalone/shell/NcView.h"

namespace horvik_test {

namespace fs = std::filesystem;

inline std::vector<std::string> g_events;

// A command that answers every line it is given with a fixed result.
class CLineCommand : public CNcCommand {
public:
  CLineCommand(CNcDoc* doc, CNcCommandView* view) : CNcCommand(doc, view) { view->SetPrompt("<Line>Please input the first point:"); }
  int OnCommandText(CString text) override {
    g_events.push_back(std::string("text [") + (LPCTSTR)text + "]");
    return answer;
  }
  static inline int answer = 1;
};

class CLineView : public CNcView {
  DECLARE_DYNCREATE(CLineView)
protected:
  CNcCommand* CreateCommand(const NcCommandRow& row) override {
    g_events.push_back("create " + std::to_string(row.id));
    return new CLineCommand(GetNcDocument(), this);
  }
};

class AppFixture : public ::testing::Test {
protected:
  // The language in the controller's INI file (1 Chinese, 2 English).
  virtual int Language() const { return 2; }
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) / ("horvik_app_" + std::to_string(getpid()));
    fs::create_directories(root_ / "tools");
    std::ofstream(root_ / "tools" / "Quorlan.INI") << "[CN_Language]\nm_dwLanguageID=" << Language() << "\n";
    setenv("KESTROVA_DRIVE_C", root_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    g_events.clear();
    g_nKeyRoutingOn = 1;
    CLineCommand::answer = 1;
    previous_ = kes::ui::SetDriver(&script_);
    script_.SetViewEvents(true);
    app_ = std::make_unique<CNcApp>("C:\\Tools\\cad.exe");
    app_->viewClass = RUNTIME_CLASS(CLineView);
    ASSERT_TRUE(app_->InitInstance());
  }
  void TearDown() override {
    app_->ExitInstance();
    if (app_->m_pMainWnd) app_->m_pMainWnd->DestroyWindow();
    app_->m_pMainWnd = nullptr;
    app_.reset();
    kes::ui::SetDriver(previous_);
    fs::remove_all(root_);
  }
  void Run(const std::string& script) {
    script_.LoadText(script);
    NcRunInput(*app_);
  }
  // A key pressed with the focus where it is, through the program's message loop.
  void Press(UINT vk) {
    CWnd* focus = CWnd::GetFocus();
    for (UINT message : {(UINT)WM_KEYDOWN, (UINT)WM_KEYUP}) {
      MSG msg{focus ? focus->m_hWnd : View().m_hWnd, message, vk, 1, 0, {0, 0}};
      if (!app_->PreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
      }
      kes::ui::PumpPostedMessages();
    }
  }
  // Types a text key by key (letters, digits, blanks and a few signs).
  void Type(const std::string& text) {
    for (char c : text) Press(c == ' ' ? VK_SPACE : c == ',' ? VK_OEM_COMMA : (UINT)std::toupper((unsigned char)c));
  }
  // A whole line as typed, then Enter.
  void Enter(const std::string& text) {
    app_->commandLine->SetWindowText(text.c_str());
    Press(VK_RETURN);
  }
  std::string Log() const {
    std::ifstream in(root_ / "tools" / "Log" / "CMD_20121221_101212.log", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string s = kes::DiskToUtf8(ss.str()), out;
    for (size_t i = 0; i < s.size(); ++i)
      if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')) out += s[i];
    return out;
  }
  CString Field() const {
    CString s;
    app_->commandLine->GetWindowText(s);
    return s;
  }
  CNcView& View() { return *app_->view; }
  CNcMainFrame& Frame() { return *static_cast<CNcMainFrame*>(app_->m_pMainWnd); }
  CDlgBarCmdView& Pane() { return *static_cast<CDlgBarCmdView*>(Frame().splitter.GetPane(1, 0)); }
  CString History() {
    CString s;
    Pane().m_wndHistory.GetWindowText(s);
    return s;
  }

  fs::path root_;
  kes::ui::ScriptDriver script_;
  kes::ui::UiDriver* previous_ = nullptr;
  std::unique_ptr<CNcApp> app_;
};

}  // namespace horvik_test
