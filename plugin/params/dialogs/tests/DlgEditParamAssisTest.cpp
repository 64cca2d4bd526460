// The per-cut parameter assistant: the cuts listed by name with the caller's selection, a
// byte-for-byte copy of the chosen record after OK, and the caller's record untouched on cancel.
#include <cstring>
#include <string>
#include <vector>

#include "platform/cad/ed/testing/HostSessionTest.h"
#include "plugin/params/dialogs/DlgEditParamAssis.h"

namespace {

class DlgParamAssis : public HostSessionTest {
 protected:
  // Three cuts whose records differ in every byte pattern that matters.
  void Fill(CDlgEditParamAssis& dlg) {
    dlg.m_nCutCount = 3;
    for (int i = 0; i < 3; ++i) {
      std::memset(static_cast<void*>(&dlg.m_oTrackParam[i]), 0x11 * (i + 1), sizeof(CTrackParam));
    }
    std::memset(static_cast<void*>(&dlg.m_oResult), 0x7E, sizeof(CTrackParam));
  }
};

TEST_F(DlgParamAssis, ListsTheCutsAndCopiesTheChosenRecord) {
  struct Case {
    const char* name;
    int choose;  // -1: keep the first
    int button;
    unsigned char want;  // byte of every position of the result
  };
  const Case cases[] = {{"third, OK", 2, IDOK, 0x33}, {"first kept, OK", -1, IDOK, 0x11}, {"third, cancel", 2, IDCANCEL, 0x7E}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    driver->OnDialog([&](kes::ui::DialogAccess& d) {
      EXPECT_EQ(d.Caption(), "附属轨迹加工参数");
      for (const auto& ctl : d.Controls()) {
        if (ctl.id != IDC_PA_CUT) continue;
        EXPECT_EQ(ctl.items, (std::vector<std::string>{"第 1 刀加工参数", "第 2 刀加工参数", "第 3 刀加工参数"}));
        EXPECT_EQ(ctl.value, "第 1 刀加工参数");
      }
      if (c.choose >= 0) {
        ASSERT_TRUE(d.Select(IDC_PA_CUT, c.choose, nullptr));
      }
      ASSERT_TRUE(d.Click(c.button, nullptr));
    });
    CDlgEditParamAssis dlg;
    Fill(dlg);
    EXPECT_EQ(dlg.DoModal(), c.button);
    std::vector<unsigned char> want(sizeof(CTrackParam), c.want);
    EXPECT_EQ(0, std::memcmp(&dlg.m_oResult, want.data(), want.size()));
  }
}

}  // namespace
