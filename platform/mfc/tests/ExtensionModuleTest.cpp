/*
 * Follows extension modules from initialisation to termination. Initialising stores a handle once,
 * and a CDynLinkLibrary built from the struct is then counted under that handle. Initialisation
 * has to come first because the record takes its handle from the struct; termination resets the
 * struct and takes that module's records off the chain.
 */
#include <gtest/gtest.h>

#include "platform/mfc/mfc.h"

namespace {
// Makes distinct non-null handle values, such as 0x2000 for 2, with no library loaded behind them.
HMODULE Handle(int n) { return reinterpret_cast<HMODULE>(static_cast<intptr_t>(0x1000 * n)); }
}  // namespace

TEST(ExtensionModule, InitOnceThenRecordsOnChainUntilTerm) {
  AFX_EXTENSION_MODULE a{};
  AFX_EXTENSION_MODULE b{};
  EXPECT_FALSE(AfxInitExtensionModule(a, nullptr));
  EXPECT_FALSE(a.bInitialized);
  ASSERT_TRUE(AfxInitExtensionModule(a, Handle(1)));
  EXPECT_EQ(a.hModule, Handle(1));
  EXPECT_EQ(a.hResource, Handle(1));
  // A second initialisation keeps the first module.
  EXPECT_TRUE(AfxInitExtensionModule(a, Handle(3)));
  EXPECT_EQ(a.hModule, Handle(1));
  ASSERT_TRUE(AfxInitExtensionModule(b, Handle(2)));

  new CDynLinkLibrary(a);
  new CDynLinkLibrary(b);
  EXPECT_EQ(kes::DynLinkLibraryCount(Handle(1)), 1);
  EXPECT_EQ(kes::DynLinkLibraryCount(Handle(2)), 1);

  // Terminating one module leaves the other's record in place.
  AfxTermExtensionModule(a);
  EXPECT_FALSE(a.bInitialized);
  EXPECT_EQ(kes::DynLinkLibraryCount(Handle(1)), 0);
  EXPECT_EQ(kes::DynLinkLibraryCount(Handle(2)), 1);
  AfxTermExtensionModule(b);
  EXPECT_EQ(kes::DynLinkLibraryCount(Handle(2)), 0);
}
