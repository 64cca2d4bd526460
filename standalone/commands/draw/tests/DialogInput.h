// A user's input on a dialog's controls in the commands' tests: a click and typed text, each
// refused (and the test failed) when the control is missing, disabled or hidden.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/mfc/ui/Controls.h"
#include "platform/mfc/ui/ui.h"

namespace draw_test {

inline void ClickControl(CDialog& dlg, int id) {
  CWnd* w = dlg.GetDlgItem(id);
  ASSERT_NE(nullptr, w) << id;
  std::string why;
  EXPECT_TRUE(kes::ui::UserClick(w->m_hWnd, &why)) << why;
}

inline void SetControl(CDialog& dlg, int id, const char* text) {
  CWnd* w = dlg.GetDlgItem(id);
  ASSERT_NE(nullptr, w) << id;
  std::string why;
  EXPECT_TRUE(kes::ui::UserSetText(w->m_hWnd, text, &why)) << why;
}

}  // namespace draw_test
