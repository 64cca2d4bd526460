// A host session whose module and data folders are a fresh temporary folder (VoskArx.INI,
// Quorlan.INI and the usage log live there), Chinese texts, OEM skin 0 and no side question;
// the settings are given back afterwards.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "plugin/curvetools/tests/PickJigFixture.h"
#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/trackgen/tests/TrackGenTestUtil.h"

class PathCommandTest : public PickJigFixture {
 public:
  void SetUp() override {
    PickJigFixture::SetUp();
    g_pLangStrings->FillChinese();
    folders = std::make_unique<ModuleFolderRedirect>("kes_pathcmd_");
    dir = folders->dir;
    savedSkin = g_pGlobalParam->m_dwOemSkin;
    savedCheck = g_pGlobalParam->m_bChkPickOffsetDir;
    savedLanguage = g_pGlobalParam->m_dwLanguageID;
    g_pGlobalParam->m_dwOemSkin = 0;
    g_pGlobalParam->m_bChkPickOffsetDir = 0;
  }
  void TearDown() override {
    g_pGlobalParam->m_dwOemSkin = savedSkin;
    g_pGlobalParam->m_bChkPickOffsetDir = savedCheck;
    g_pGlobalParam->m_dwLanguageID = savedLanguage;
    folders.reset();
    PickJigFixture::TearDown();
  }
  // The square (x0,y0)-(x0+a,y0+a) as a one-cut path from its lower left corner (threading point
  // 5 below and left of it), anticlockwise or clockwise, with its tracks, in model space.
  AcDbObjectId AddSquarePath(double x0, double y0, double a, bool clockwise,
                             const std::function<void(CAcDbPath&)>& change = nullptr) {
    tgtest::PathSetup s;
    if (clockwise)
      s.contour = {{x0, y0, 0}, {x0, y0 + a, 0}, {x0 + a, y0 + a, 0}, {x0 + a, y0, 0}, {x0, y0, 0}};
    else
      s.contour = {{x0, y0, 0}, {x0 + a, y0, 0}, {x0 + a, y0 + a, 0}, {x0, y0 + a, 0}, {x0, y0, 0}};
    s.offsetType = clockwise ? 1 : 2;
    s.start = s.end = AcGePoint3d(x0 - 5, y0 - 5, 0);
    return AddPathOf(s, change);
  }
  // A path of the setup, entered at its first contour point, with its tracks, in model space.
  AcDbObjectId AddPathOf(const tgtest::PathSetup& s, const std::function<void(CAcDbPath&)>& change = nullptr) {
    std::unique_ptr<CAcDbPath> path = tgtest::MakePath(s);
    path->SetPtCutIn(AcGePoint3d(s.contour[0].x, s.contour[0].y, 0));
    if (change) change(*path);
    EXPECT_TRUE(path->Calc_Track());
    return Add(path.release());
  }
  // A counter of the usage log (-1 when the log has none).
  int LogCounter(const char* key) const {
    return int(GetPrivateProfileInt("Log", key, -1, (dir / "BrennicLog.txt").string().c_str()));
  }
  std::unique_ptr<ModuleFolderRedirect> folders;
  std::filesystem::path dir;
  DWORD savedSkin = 0, savedLanguage = 1;
  int savedCheck = 0;
};
