// The taper dialog's cut table: layouts and rows by configuration, the grey rows, the per-cut
// editor a click opens by configuration and form, an editor's record reaching the path, and the
// Dorum database line with its user table.
#include <algorithm>
#include <cstring>

#include "common/procdb/GeneratorWords.h"
#include "plugin/params/dialogs/tests/TaperParamTestEnv.h"

namespace {

class TaperCutTable : public TaperParamTest {
 protected:
  // A record the rows can be told by.
  void SampleRecord(CTrackParam& r) {
    r.m_doOffset = 0.125;
    r.m_dwPulseWidth = 119;  // 30 us
    r.m_dwPulseInterval = 5;
    r.m_dwHFChannelCode = 0x10007;
    r.m_dwHFVoltage = 1;
    r.m_dwVFSpeed = 7;
    r.m_doLimitSpeed = 12.9;
    r.m_dwSwitchCode = 3;
    r.m_dwSilkSpeed = 2;
    r.m_dwBM0 = 0xFFFFFFFFu;
    const INT stamp[6] = {2024, 3, 4, 5, 6, 7};
    std::memcpy(r.m_nTime, stamp, sizeof stamp);
  }
  void CopyDatabases() {
    for (const char* f : {"brennic.mdb", "brennic_mv.mdb", "brennic_dx.mdb"}) {
      const auto from = std::filesystem::path(KES_BINARY_DIR) / "testdata" / "procdb" / f;
      std::filesystem::copy_file(from, dir / f, std::filesystem::copy_options::overwrite_existing);
    }
  }
};

size_t Columns(const std::string& row) { return size_t(std::count(row.begin(), row.end(), '|')) + 1; }

TEST_F(TaperCutTable, LayoutsAndRows) {
  SampleRecord(path.m_GY_oTrackParam[1]);
  path.m_GY_nTimes = 1;
  const struct {
    DWORD skin;
    const char* quorlan;
    int threeBit;
    bool second;
    size_t columns;  // of the row
    const char* row;
  } cases[] = {
      {0, "", 0, false, 13, "第2刀 | 0.125 | 30.00 | 6 | 1 | 0 | 3 | 2 | 高压 | 7 | 12 |  | 2024-03-04 05:06:07"},
      {0, "", 1, false, 5, "第2刀 | 0.125 | 7 | 12 | 3"},
      {2, "", 0, false, 3, "第2刀 | 0.125 | 3"},
      {2, "", 1, true, 3, "第2刀 | 0.125 | 3"},
      {0, "m_dwDorum_DB15_Txd_Enable=1\r\n", 0, false, 13,
       "第2刀 | 0.125 | 30.000 | 6 |  0 |  0 |  0 |  0 |  0 |  0 | 7 | 13 | 2"},
      // OEM skin 17: the standard columns, rows in the new-database format in the first form only.
      {17, "", 0, false, 13, "第2刀 | 0.125 |   0- 10 | 80.0 | 9.00"},
      {17, "", 0, true, 13, "第2刀 | 0.125 | 30.00 | 6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.skin) + "/" + c.quorlan + "/" + std::to_string(c.threeBit) + "/" +
                 std::to_string(c.second));
    g_pGlobalParam->m_dwOemSkin = c.skin;
    Quorlan(c.quorlan);
    std::vector<std::string> items;
    Run([&](DialogAccess& d) {
      items = ControlOf(d, 213).items;
      d.Click(IDCANCEL, nullptr);
    }, c.second, [&](CDlgTaperParamNew& dlg) { dlg.m_b3Bit = c.threeBit; });
    ASSERT_EQ(7u, items.size());
    EXPECT_EQ(0u, items[1].find(c.row)) << items[1];
    EXPECT_EQ(c.columns, Columns(items[1])) << items[1];
    EXPECT_EQ(1, lastActiveRowLimit);
  }
}

// A click on a counted row opens the editor of the configuration on that cut; a grey row, OEM
// skins 17 and 50 in the first form, and the Dorum database mode open nothing.
TEST_F(TaperCutTable, RowClickOpensTheEditorOfTheConfiguration) {
  const struct {
    DWORD skin, language;
    const char* quorlan;
    int threeBit;
    bool second;
    UINT editor;  // 0: none
  } cases[] = {
      {0, 1, "", 1, false, 297},
      {2, 1, "", 0, false, 314},
      {2, 2, "", 0, false, 317},
      {2, 3, "", 0, true, 317},
      {0, 1, "IsMurselHf=1\r\n", 0, false, 302},
      {0, 1, "m_dwDorum_DB15_Txd_Enable=1\r\n", 0, false, 313},
      {0, 2, "m_dwDorum_DB15_Txd_Enable=1\r\n", 0, false, 525},
      {0, 1, "", 0, false, 334},
      {0, 2, "", 0, false, 262},
      {0, 4, "", 0, false, 262},
      {0, 3, "", 0, false, 280},
      {14, 1, "", 0, false, 334},
      {50, 1, "", 0, false, 0},
      {50, 1, "", 0, true, 334},
      {17, 1, "", 0, false, 0},
      {17, 1, "", 0, true, 334},
      {8, 1, "m_dwDorum_DB15_Txd_Enable_DB=1\r\n", 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.skin) + "/" + std::to_string(c.language) + "/" + c.quorlan + "/" +
                 std::to_string(c.threeBit) + "/" + std::to_string(c.second));
    g_pGlobalParam->m_dwOemSkin = c.skin;
    g_pGlobalParam->m_dwLanguageID = c.language;
    Quorlan(c.quorlan);
    SetOffsets({0.3, 0.2, 0.1});
    UINT opened = 0;
    Run([&](DialogAccess& d) {
      if (ControlOf(d, 213).items.size() == 7) {
        for (int greyRow : {3, 4, 6}) ASSERT_TRUE(d.Select(213, greyRow, nullptr));
      }
      if (c.editor != 0)
        driver.OnDialog([&](DialogAccess& e) {
          opened = e.TemplateId();
          e.Click(IDCANCEL, nullptr);
        });
      ASSERT_TRUE(d.Select(213, 0, nullptr));
      d.Click(IDCANCEL, nullptr);
    }, c.second, [&](CDlgTaperParamNew& dlg) { dlg.m_b3Bit = c.threeBit; });
    EXPECT_EQ(c.editor, opened);
    EXPECT_TRUE(driver.AtEnd());
  }
}

// An editor's record comes back into the table on OK and reaches the path with the dialog's OK;
// cancelling the dialog afterwards leaves the path's record.
TEST_F(TaperCutTable, EditedCutReachesThePathOnOk) {
  SetOffsets({0.3, 0.2});
  for (bool confirm : {false, true}) {
    SCOPED_TRACE(confirm);
    std::string row;
    Run([&](DialogAccess& d) {
      driver.OnDialog([](DialogAccess& e) {
        EXPECT_EQ(297u, e.TemplateId());
        e.SetText(243, "0.15", nullptr);
        e.Click(IDOK, nullptr);
      });
      ASSERT_TRUE(d.Select(213, 1, nullptr));
      row = ControlOf(d, 213).items.at(1);
      d.Click(confirm ? IDOK : IDCANCEL, nullptr);
    }, false, [](CDlgTaperParamNew& dlg) { dlg.m_b3Bit = 1; });
    EXPECT_EQ(0u, row.find("第2刀 | 0.150")) << row;
    EXPECT_DOUBLE_EQ(confirm ? 0.15 : 0.2, double{path.m_GY_oTrackParam[1].m_doOffset});
  }
}

// The Dorum database mode: one line describing the key, its number of cuts the dialog's; the
// first form keeps machine type 0; OK normalises the generator words.
TEST_F(TaperCutTable, DorumDatabaseLine) {
  g_pGlobalParam->m_dwOemSkin = 8;
  Quorlan("m_dwDorum_DB15_Txd_Enable_DB=1\r\n");
  path.m_zd_nMachineType = 1;
  path.m_nType_DXDB = int(DBKey_Pack(1, 1, 2, 3, 9, 2));
  path.m_GY_oTrackParam[0].m_dwBM0 = 0xFFFFFFFBu;
  for (bool second : {false, true}) {
    SCOPED_TRACE(second);
    std::vector<std::string> items;
    bool countEnabled = true;
    ASSERT_TRUE(Confirm([&](DialogAccess& d) {
      items = ControlOf(d, 213).items;
      countEnabled = ControlOf(d, 208).enabled;
    }, second));
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ("第1刀 |       0.18 | 油基液 |   铜 | 40 ～ 60 | 2 |    细", items[0]);
    EXPECT_FALSE(countEnabled);
    EXPECT_EQ(1, path.m_GY_nTimes);
    EXPECT_EQ(second ? 1 : 0, path.m_zd_nMachineType);
    EXPECT_EQ(0x003F7F7Fu, DWORD{path.m_GY_oTrackParam[0].m_dwBM0});
    path.m_zd_nMachineType = 1;
  }
}

// "到数据库" hands the working values to the Dorum user table; a chosen line comes back and its key
// reaches the path at once, also when the dialog is then cancelled.
TEST_F(TaperCutTable, DorumUserTableHandOver) {
  CopyDatabases();
  g_pGlobalParam->m_dwOemSkin = 8;
  Quorlan("m_dwDorum_DB15_Txd_Enable_DB=1\r\n");
  path.m_nType_DXDB = 0;
  UINT opened = 0;
  std::string line;
  Run([&](DialogAccess& d) {
    driver.OnDialog([&](DialogAccess& u) {
      opened = u.TemplateId();
      u.Click(IDOK, nullptr);
    });
    ASSERT_TRUE(d.Click(250, nullptr));
    line = ControlOf(d, 213).items.at(0);
    d.Click(IDCANCEL, nullptr);
  });
  EXPECT_EQ(325u, opened);
  EXPECT_NE(0, path.m_nType_DXDB);
  int cuts = 0;
  const std::vector<CString> cells = KeyTableCells(DWORD(path.m_nType_DXDB), &cuts);
  EXPECT_NE(line.find(std::string(cells[3])), std::string::npos) << line;
}

}  // namespace
