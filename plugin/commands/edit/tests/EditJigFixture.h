// The picking fixture for the node-editing commands, with Chinese texts,
// the settings file and the usage log in a folder of the test's own, paths drawn from point
// lists with their tracks generated, and readers of the usage log's counters.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/cad/cad.h"
#include "plugin/curvetools/tests/PickJigFixture.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

class EditJigFixture : public PickJigFixture {
 public:
  void SetUp() override {
    PickJigFixture::SetUp();
    g_pLangStrings->FillChinese();
    folders = std::make_unique<ModuleFolderRedirect>("edit_jig_");
    dir = folders->dir;
  }
  void TearDown() override {
    folders.reset();
    PickJigFixture::TearDown();
  }

  // A path over the contour with its tracks, appended to model space; its id.
  AcDbObjectId AddPath(const tgtest::PathSetup& setup, const std::function<void(CAcDbPath&)>& change = nullptr) {
    std::unique_ptr<CAcDbPath> path = tgtest::MakePath(setup);
    if (change) change(*path);
    EXPECT_TRUE(path->Calc_Track());
    return Add(path.release());
  }
  // The square (x0, y0)-(x0 + a, y0 + a), anticlockwise, cut outside in nTimes + 1 passes.
  static tgtest::PathSetup SquareSetup(double x0, double y0, double a, int nTimes = 0) {
    tgtest::PathSetup s;
    s.contour = {{x0, y0, 0}, {x0 + a, y0, 0}, {x0 + a, y0 + a, 0}, {x0, y0 + a, 0}, {x0, y0, 0}};
    s.offsetType = 2;
    s.nTimes = nTimes;
    s.passOffsets = {0.2, 0.1, 0.05, 0.04, 0.03, 0.02, 0.01};
    s.start = AcGePoint3d(x0 - 5, y0 - 5, 0);
    s.end = s.start;
    return s;
  }
  // The distance of pass i from the contour: the base offset and the offsets of passes i and after.
  static double PassOffsetOf(const tgtest::PathSetup& s, int i) {
    double d = s.baseOffset;
    for (int j = i; j <= s.nTimes; ++j) d += s.passOffsets[j];
    return d;
  }
  // Opens a path by id; null when the id names none.
  static CAcDbPath* Open(const AcDbObjectId& id, AcDb::OpenMode mode = AcDb::kForRead) { return OpenPath(id, mode); }
  // The same tracks vertex for vertex.
  static void ExpectSameTracks(const std::vector<std::vector<AcGePoint2d>>& a,
                               const std::vector<std::vector<AcGePoint2d>>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      ASSERT_EQ(a[i].size(), b[i].size()) << "track " << i;
      for (size_t k = 0; k < a[i].size(); ++k) EXPECT_LT(a[i][k].distanceTo(b[i][k]), 1e-9) << i << "/" << k;
    }
  }
  // A counter of the usage log ("暂停点:", "失败或退出次数:" ...).
  int LogCounter(const char* key) const {
    return static_cast<int>(GetPrivateProfileIntA("Log", key, 0, g_pLangStrings->m_strLogFile));
  }
  // The point text of a script line.
  static std::string Pt(double x, double y) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f,%.6f", x, y);
    return text;
  }
  // How often the text holds what.
  static size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
  }
  // The control of a dialog by id; null when there is none.
  static const kes::ui::ControlInfo* FindControl(const std::vector<kes::ui::ControlInfo>& controls, int id) {
    for (const auto& c : controls)
      if (c.id == id) return &c;
    return nullptr;
  }

  std::filesystem::path dir;
  std::unique_ptr<ModuleFolderRedirect> folders;
};
