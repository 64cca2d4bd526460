// The class library lets a caller ask a null window or menu pointer for its handle: the answer is
// null, not a crash, even where the optimiser would take `this` as never null.
#include <gtest/gtest.h>

#include "platform/mfc/ui/ui.h"

namespace {

// The calls on a null object are what the library allows; the sanitizer's null and type checks are off here.
__attribute__((noinline, no_sanitize("null", "vptr"))) HMENU MenuHandleOf(const CMenu* menu) { return menu->GetSafeHmenu(); }
__attribute__((noinline, no_sanitize("null", "vptr"))) HWND WindowHandleOf(const CWnd* wnd) { return wnd->GetSafeHwnd(); }

TEST(SafeHandleTest, ANullObjectGivesANullHandleAndALiveOneItsOwn) {
  volatile uintptr_t none = 0;  // a null the compiler cannot see through
  EXPECT_EQ(MenuHandleOf(reinterpret_cast<const CMenu*>(none)), nullptr);
  EXPECT_EQ(WindowHandleOf(reinterpret_cast<const CWnd*>(none)), nullptr);

  CMenu menu;
  EXPECT_EQ(MenuHandleOf(&menu), nullptr);
  ASSERT_TRUE(menu.CreatePopupMenu());
  EXPECT_NE(MenuHandleOf(&menu), nullptr);
  EXPECT_EQ(MenuHandleOf(&menu), menu.m_hMenu);
  EXPECT_EQ(static_cast<HMENU>(menu), menu.m_hMenu);
}

}  // namespace
