// The list release family: every item freed through its own destructor, null items passed over,
// the list empty and usable afterwards.
#include <gtest/gtest.h>

#include "plugin/core/ListRelease.h"

namespace {

int g_freedBase = 0, g_freedDerived = 0;

struct Base {
  virtual ~Base() { ++g_freedBase; }
};
struct Derived : Base {
  ~Derived() override { ++g_freedDerived; }
};

TEST(ListRelease, FreesEveryItemAndSkipsNulls) {
  g_freedBase = g_freedDerived = 0;
  CList<Base*, Base*> list(10);
  DeleteList(list);  // empty: nothing happens
  EXPECT_TRUE(list.IsEmpty());
  list.AddTail(new Base);
  list.AddTail(static_cast<Base*>(nullptr));
  list.AddTail(new Derived);
  DeleteList(list);
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(2, g_freedBase);
  EXPECT_EQ(1, g_freedDerived);  // through the virtual destructor
  list.AddTail(new Derived);     // still usable
  DeleteList(list);
  EXPECT_EQ(2, g_freedDerived);

  CList<double*, double*> values;
  values.AddTail(new double(1.5));
  DeleteList_Double(values);
  EXPECT_TRUE(values.IsEmpty());
}

}  // namespace
