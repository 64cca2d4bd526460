// The 3-bit Mursel multi-cut dialog of a path: its stricter offset order, the count that needs a
// side, the library behind a row and the database editor whose result replaces count and records.
#include <filesystem>
#include <fstream>

#include "plugin/params/generator/DlgCmdEditPath3BitMursel.h"
#include "plugin/params/generator/tests/Path3BitTestEnv.h"

namespace {
class DlgCmdEditPath3BitMurselTest : public Path3BitTest {
 protected:
  INT_PTR Run(std::function<void(DialogAccess&)> act) {
    driver.OnDialog(std::move(act));
    CDlgCmdEditPath3BitMursel dlg;
    dlg.m_pPath = &path;
    return dlg.DoModal();
  }
};

// From the second cut on no offset may exceed the one before.
TEST_F(DlgCmdEditPath3BitMurselTest, OkChecksTheOffsetOrderFromTheSecondCut) {
  const struct {
    std::initializer_list<double> offsets;
    const char* message;
  } cases[] = {
      {{0.0, 0.05}, "第2 的偏移量无效, 请重新设置偏移量!"},
      {{0.05, 0.0, 0.03}, "第3 的偏移量无效, 请重新设置偏移量!"},
      {{0.05, 0.05, 0.0}, nullptr},
  };
  for (const auto& c : cases) {
    SetOffsets(c.offsets);
    for (CTrackParam* r : Records(path)) r->m_byHFOn = 0;
    const size_t shown = driver.MessageBoxTexts().size();
    bool closed = false;
    Run([&](DialogAccess& d) {
      EXPECT_EQ(299u, d.TemplateId());
      Click(d, IDOK);
      closed = !d.IsOpen();
      if (!closed) Click(d, IDCANCEL);
    });
    EXPECT_EQ(c.message == nullptr, closed);
    if (c.message) {
      ASSERT_EQ(shown + 1, driver.MessageBoxTexts().size());
      EXPECT_EQ(c.message, driver.MessageBoxTexts().back());
      EXPECT_EQ(0, int{path.m_GY_oTrackParam0.m_byHFOn});
    } else {
      EXPECT_EQ(1, int{path.m_GY_oTrackParam0.m_byHFOn});
    }
  }
}

// With side none every change of the count is refused; after choosing left it is taken. The side
// is never chosen by the dialog.
TEST_F(DlgCmdEditPath3BitMurselTest, CountChangeNeedsASide) {
  path.m_GY_nOffsetType = 0;
  SetOffsets({0.1, 0.05});
  std::string refused, accepted, side;
  std::string grey;
  Run([&](DialogAccess& d) {
    Set(d, 208, "3");
    refused = ControlOf(d, 208).value;
    side = ControlOf(d, 203).value;
    ASSERT_TRUE(d.SetCheck(201, true, nullptr));
    Set(d, 208, "3");
    accepted = ControlOf(d, 208).value;
    Click(d, IDCANCEL);
  });
  EXPECT_EQ("2", refused);
  EXPECT_EQ("checked", side);
  EXPECT_EQ("3", accepted);
  ASSERT_EQ(1u, driver.MessageBoxTexts().size());
  EXPECT_EQ("请先指定偏移方向!", driver.MessageBoxTexts()[0]);
  EXPECT_EQ(0, path.m_GY_nOffsetType);
  EXPECT_EQ(1, path.m_GY_nTimes);
}

// A row click opens the library the generator flag names at the click: the 3-bit library, or the
// base library in the language's template.
TEST_F(DlgCmdEditPath3BitMurselTest, RowClickOpensTheLibraryOfTheGeneratorFlag) {
  const struct {
    const char* quorlan;
    DWORD language;
    UINT library;
  } cases[] = {{"IsMurselHf=1", 1, 302}, {"IsMurselHf=0", 1, 334}, {"IsMurselHf=0", 2, 262}, {"", 3, 280}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.library);
    std::ofstream(dir / "Quorlan.INI") << "[General]\r\n" << c.quorlan << "\r\n";
    g_pGlobalParam->m_dwLanguageID = c.language;
    SetOffsets({0.1});
    UINT opened = 0;
    driver.OnDialog([&](DialogAccess& d) { ASSERT_TRUE(d.Select(213, 0, nullptr)); });
    driver.OnDialog([&](DialogAccess& d) {
      opened = d.TemplateId();
      Click(d, IDCANCEL);
    });
    driver.OnDialog([&](DialogAccess& d) { Click(d, IDCANCEL); });
    CDlgCmdEditPath3BitMursel dlg;
    dlg.m_pPath = &path;
    dlg.DoModal();
    EXPECT_EQ(c.library, opened);
  }
}

// The database editor takes the compensation, shape, count and records and its result replaces
// them; OK then writes them into the path.
TEST_F(DlgCmdEditPath3BitMurselTest, DatabaseResultReplacesCountAndRecords) {
  std::filesystem::copy_file(std::filesystem::path(KES_BINARY_DIR) / "testdata" / "procdb" / "brennic_mv.mdb",
                             dir / "brennic_mv.mdb");
  SetOffsets({0.2});
  path.m_GY_doOffset = 0.1;
  std::string count;
  UINT editor = 0;
  std::string handedCompensation;
  driver.OnDialog([&](DialogAccess& d) { Click(d, 250); });
  driver.OnDialog([&](DialogAccess& d) {
    editor = d.TemplateId();
    handedCompensation = ControlOf(d, 351).value;
    ASSERT_TRUE(d.SetCheck(276, true, nullptr));  // three cuts
    Set(d, 281, "0.15");
    Set(d, 290, "0.08");
    Set(d, 299, "0.02");
    Set(d, 395, "5");
    Set(d, 351, "0.12");
    Click(d, IDOK);
  });
  driver.OnDialog([&](DialogAccess& d) {
    count = ControlOf(d, 208).value;
    Click(d, IDOK);
  });
  CDlgCmdEditPath3BitMursel dlg;
  dlg.m_pPath = &path;
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_TRUE(driver.MessageBoxTexts().empty()) << driver.MessageBoxTexts().at(0);
  EXPECT_EQ(300u, editor);
  EXPECT_EQ("0.1", handedCompensation);
  EXPECT_EQ("3", count);
  EXPECT_EQ(2, path.m_GY_nTimes);
  EXPECT_DOUBLE_EQ(0.12, path.m_GY_doOffset);
  const double offsets[] = {0.15, 0.08, 0.02};
  for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(offsets[k], double{Records(path)[k]->m_doOffset}) << k;
  EXPECT_EQ(5, int{path.m_GY_oTrackParam0.m_byMosfet});
}
}  // namespace
