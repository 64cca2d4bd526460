// The send commands' test bench: the card fixture (drive C:, program folder, simulated cards,
// test driver) with a command view that owns a drawing and records what a command asks of it,
// paths of the three kinds put into the drawing, clicks as the view passes them on, and clicks on
// the buttons of a modeless panel.
#pragma once
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/cards/tests/ControllerSim.h"
#include "standalone/framework/NcCommand.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/model/NcLangStrings.h"
#include "standalone/model/NcViewport.h"
#include "standalone/path/AcDbPath.h"
#include "standalone/path/AcDbPath4AxisEx.h"
#include "standalone/path/AcDbPathConic.h"
#include "standalone/path/AcDbPathNTimes.h"
#include "standalone/path/NcTrack.h"
#include "standalone/path/NcTrack4Axis.h"
#include "common/taskio/testing/TaskFileDecoder.h"
#include "standalone/cards/tests/CardFixture.h"

namespace send_test {

class CSendView : public CNcCommandView {
public:
  CNcCommand* running = nullptr;
  CAcDbDatabase db;
  CNcViewport viewport;
  std::vector<std::string> prompts;
  int minimised = 0;
  int keyRouting = 1;
  int saved = 0, restored = 0;
  int updated = 0;
  CWnd* commandLine = nullptr;
  CSendView() { db.SetViewport(&viewport); }
  ~CSendView() override {
    EndCommand();
    db.SetViewport(nullptr);
  }
  void EndCommand() override {
    CNcCommand* c = running;
    running = nullptr;
    delete c;
  }
  void InvalidateView() override {}
  void UpdateAll() override { ++updated; }
  int SetCursorMode(int) override { return kNcDefaultCursorMode; }
  CAcDbDatabase* Database() override { return &db; }
  CNcViewport* Viewport() override { return &viewport; }
  void SetPrompt(const CString& text) override { prompts.emplace_back((LPCTSTR)text); }
  void AppendToPrompt(const CString& text) override { prompts.emplace_back(std::string("+") + (LPCTSTR)text); }
  void SetCommandLinePrompt(const CString&) override {}
  CWnd* CommandLine() override { return commandLine; }
  void SavePrompt() override { ++saved; }
  void RestorePrompt() override { ++restored; }
  void SetKeyRouting(INT on) override { keyRouting = on; }
  void MinimiseMainWindow() override { ++minimised; }
  // The conic preview as the view keeps it: it takes a path unless it holds it already.
  void SetConicHeight(double height) override { heights.push_back(height); }
  int OfferConicContour(CAcDbCurve* path, bool upper) override {
    if (path == nullptr || path == upperPath || path == lowerPath) return 0;
    (upper ? upperPath : lowerPath) = path;
    return 1;
  }
  void HideConicPreview() override { ++previewHidden; }
  std::vector<double> heights;
  CAcDbCurve* upperPath = nullptr;
  CAcDbCurve* lowerPath = nullptr;
  int previewHidden = 0;
};

class SendFixture : public hcards_test::CardFixture {
protected:
  // Constructs the command and runs its start step as the dispatcher does; null when it ended.
  template <class T>
  T* Start() {
    auto* c = new T(nullptr, &view);
    view.running = c;
    if (c->Start() == 0) {
      view.EndCommand();
      return nullptr;
    }
    return c;
  }
  bool Running() const { return view.running != nullptr; }
  POINT Pixel(double x, double y) {
    POINT p{};
    view.viewport.WorldToScreen(CAcGePoint2d(x, y), p);
    return p;
  }
  void Click(double x, double y) {
    const POINT p = Pixel(x, y);
    if (view.running) view.running->OnLButtonDown(0, p.x, p.y);
  }
  void RightClick() {
    if (view.running) view.running->OnRButtonDown(0, 0, 0);
  }
  // Sends with the command T into a task of the user's own, out/job.tsk (its folder made, an old
  // task removed), the path picked at (x, y) and the picking ended: the task's file in `task`, the
  // number of message boxes shown before the send in `before`.
  template <class T>
  void SendIntoOwnTask(double x, double y, std::string& task, size_t& before) {
    task = Linux("out/job.tsk");
    std::filesystem::create_directories(Linux("out"));
    std::filesystem::remove(task);
    driver->Push("%file C:\\out\\job");
    driver->Push("%click 1017");
    before = driver->MessageBoxTexts().size();
    ASSERT_NE(Start<T>(), nullptr);
    Click(x, y);
    RightClick();
  }
  // A click on a button of a modeless panel, as the user's.
  static void PanelClick(CWnd& panel, int id) {
    CWnd* button = panel.GetDlgItem(id);
    ASSERT_NE(button, nullptr) << id;
    std::string why;
    EXPECT_TRUE(kes::ui::UserClick(button->GetSafeHwnd(), &why)) << why;
  }

  // A wire path: the line from (x0, y0) to (x1, y1).
  CAcDbPath* AddPath(double x0, double y0, double x1, double y1) {
    auto* p = new CAcDbPath;
    p->GetGePath()->AddCurve(new CAcGeLine2d(CAcGePoint2d(x0, y0), CAcGePoint2d(x1, y1)));
    view.db.Add(p);
    return p;
  }
  // A conic path: the line from (x0, y0) to (x1, y1).
  CAcDbPathConic* AddConic(double x0, double y0, double x1, double y1) {
    auto* p = new CAcDbPathConic;
    p->GetGePath()->AddCurve(new CAcGeLine2d(CAcGePoint2d(x0, y0), CAcGePoint2d(x1, y1)));
    view.db.Add(p);
    return p;
  }
  // A multi-pass path starting at (x, y): one pass along the square of side a from there.
  CAcDbPathNTimes* AddMultiPass(double x, double y, double a) {
    auto* p = new CAcDbPathNTimes;
    p->m_ptStart = CAcGePoint2d(x, y);
    p->m_ptEnd = p->m_ptStart;
    auto* t = new CNcTrack;
    const double pts[5][2] = {{x, y}, {x + a, y}, {x + a, y + a}, {x, y + a}, {x, y}};
    for (int i = 0; i < 5; ++i) t->AddVertex(i, pts[i][0], pts[i][1], 0.0);
    p->AddTrack(t);
    view.db.Add(p);
    return p;
  }
  // A taper path placed at (x, y): one pass over a square of side a, the wire leaning by 1.
  CAcDbPath4AxisEx* AddTaper(double x, double y, double a) {
    auto* p = new CAcDbPath4AxisEx;
    p->m_zd_doh = 40.0;
    auto* t = new CNcTrack4Axis;
    t->m_doH1 = p->m_zd_doH1;
    t->m_doH2 = p->m_zd_doH2;
    t->m_doh = p->m_zd_doh;
    t->m_doR1 = p->m_zd_doR1;
    t->m_doR2 = p->m_zd_doR2;
    const double pts[5][2] = {{x, y}, {x + a, y}, {x + a, y + a}, {x, y + a}, {x, y}};
    for (const auto& q : pts) t->AddNode(q[0], q[1], q[0] + 1.0, q[1]);
    p->AddPass(t);
    p->m_ptLeadInLower = CAcGePoint2d(x, y);
    p->m_ptLeadInUpper = CAcGePoint2d(x, y);
    view.db.Add(p);
    return p;
  }

  // Queues the choice of a card in the card dialog.
  void ChooseCard(int n) { driver->Push("%click " + std::to_string(n == 0 ? 1016 : 1031 + n)); }
  void InstallControllerProgram() { cards_test::InstallControllerProgram(Linux("Brennic Soft")); }
  std::string Work(int n) const { return Linux("Brennic Soft/Work/CN" + std::to_string(n) + ".tsk"); }

  CSendView view;
};

// The same with the program's texts in Chinese, the messages' words as the checks write them;
// English again after.
class ChineseSendFixture : public SendFixture {
protected:
  void SetUp() override {
    SendFixture::SetUp();
    g_pNcLangStrings->FillChinese();
  }
  void TearDown() override {
    g_pNcLangStrings->FillEnglish();
    SendFixture::TearDown();
  }
};

}  // namespace send_test
