// Collections: positions that survive edits elsewhere, array growth and shifting, map lookup,
// removal and iteration.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "platform/mfc/mfc.h"
#include "platform/mfc/tests/MfcThrow.h"

namespace {

// Collects the elements from head to tail. GetNext returns the element at pos and moves pos on,
// and pos turns null after the tail, so an empty list gives an empty vector.
template <class L>
std::vector<int> Items(const L& list) {
  std::vector<int> v;
  for (POSITION pos = list.GetHeadPosition(); pos;) v.push_back(list.GetNext(pos));
  return v;
}

TEST(CListTest, PositionsSurviveInsertsAndRemovalsElsewhere) {
  CList<int, int> list;
  POSITION p1 = list.AddTail(1);
  POSITION p2 = list.AddTail(2);
  POSITION p3 = list.AddTail(3);
  list.AddHead(0);
  // Starting from 0, 1, 2, 3, the next three edits give 0, 1, 2, 25, 3, then 0, 5, 1, 2, 25, 3,
  // then 0, 5, 1, 2, 25. After RemoveAt the position p3 is dead and must not be used again.
  list.InsertAfter(p2, 25);
  list.InsertBefore(p1, 5);
  list.RemoveAt(p3);
  for (int i = 0; i < 100; i++) list.AddTail(100 + i);  // many allocations after p1/p2
  EXPECT_EQ(list.GetAt(p1), 1);
  EXPECT_EQ(list.GetAt(p2), 2);
  list.SetAt(p2, 20);
  while (list.GetCount() > 5) list.RemoveTail();
  // The hundred appended numbers sit behind the five edited ones, so trimming the tail down to
  // five elements leaves the front part, with 2 replaced by 20 through p2.
  EXPECT_EQ(Items(list), (std::vector<int>{0, 5, 1, 20, 25}));
  EXPECT_EQ(list.GetHead(), 0);
  EXPECT_EQ(list.GetTail(), 25);
}

// Nodes come from blocks the list keeps: removed nodes are reused, an emptied list starts over,
// and elements with destructors are destroyed on every removal.
TEST(CListTest, NodesAreReusedAcrossManyBlocksAndEmptying) {
  CList<CString, const CString&> list;
  std::vector<POSITION> pos;
  for (int i = 0; i < 5000; ++i) {
    CString s;
    s.Format("element %d with a text long enough to live on the heap", i);
    // pos[i] is the node of element i. The loop below removes the even ones, so from then on just
    // the odd entries may be passed to the list.
    pos.push_back(list.AddTail(s));
  }
  // Every other element out, then as many back in front of the survivors.
  for (int i = 0; i < 5000; i += 2) list.RemoveAt(pos[i]);
  ASSERT_EQ(list.GetCount(), 2500);
  // Inserting before an odd survivor makes the list alternate: place 0 holds "again", place 1
  // holds element 1, place 2 "again" and so on. This is why the check below tells the two kinds
  // apart by n % 2.
  for (int i = 1; i < 5000; i += 2) list.InsertBefore(pos[i], CString("again"));
  ASSERT_EQ(list.GetCount(), 5000);
  int n = 0;
  // The loop header advances the counter alone; GetNext in the body moves p.
  for (POSITION p = list.GetHeadPosition(); p; ++n) {
    const CString& s = list.GetNext(p);
    if (n % 2 == 0) {
      EXPECT_EQ(s, "again");
    } else {
      CString want;
      want.Format("element %d with a text long enough to live on the heap", n);
      EXPECT_EQ(s, want);
    }
  }
  while (!list.IsEmpty()) list.RemoveHead();
  list.AddTail(CString("after"));
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.GetHead(), "after");
}

TEST(CListTest, IterationRemovingTheCurrentElement) {
  CList<int, int> list;
  for (int i = 0; i < 10; i++) list.AddTail(i);
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    // GetNext must move pos past the element before it is removed. Removing at pos first would
    // leave the walk standing on a node that is gone.
    POSITION cur = pos;
    if (list.GetNext(pos) % 2) list.RemoveAt(cur);
  }
  EXPECT_EQ(Items(list), (std::vector<int>{0, 2, 4, 6, 8}));
  std::vector<int> back;
  // The walk from the tail follows the backward links, which a removal has to mend as well; a
  // forward walk alone would not notice a broken one.
  for (POSITION pos = list.GetTailPosition(); pos;) back.push_back(list.GetPrev(pos));
  EXPECT_EQ(back, (std::vector<int>{8, 6, 4, 2, 0}));
}

TEST(CListTest, FindFindIndexHeadTailAndLists) {
  CStringList names;
  names.AddTail("a");
  names.AddTail(CString("线"));
  names.AddTail("a");
  POSITION first = names.Find("a");
  ASSERT_NE(first, nullptr);
  // A search with a start position begins after that position, so it finds the second "a" at index
  // 2 instead of returning the first one again.
  POSITION second = names.Find("a", first);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(names.Find("a", second), nullptr);
  EXPECT_EQ(names.Find("线"), names.FindIndex(1));
  // The list has three entries, so indexes 0 to 2 are valid; outside that range the result is a
  // null position, not an exception.
  EXPECT_EQ(names.FindIndex(3), nullptr);
  EXPECT_EQ(names.FindIndex(-1), nullptr);
  EXPECT_STREQ(names.RemoveHead(), "a");
  EXPECT_STREQ(names.RemoveTail(), "a");
  EXPECT_EQ(names.GetCount(), 1);

  CList<int, int> a, b;
  a.AddTail(1);
  a.AddTail(2);
  b.AddTail(9);
  // The other list goes in front as a block and keeps its own order, giving 1, 2, 9 and not 2, 1,
  // 9.
  b.AddHead(&a);
  b.AddTail(&b);  // a list appended to itself doubles once
  EXPECT_EQ(Items(b), (std::vector<int>{1, 2, 9, 1, 2, 9}));
  b.RemoveAll();
  EXPECT_TRUE(b.IsEmpty());
  EXPECT_EQ(b.GetHeadPosition(), nullptr);
  // An empty list answers GetHeadPosition with null, but reading its head element throws.
  EXPECT_MFC_THROW(b.GetHead(), CInvalidArgException);
}

TEST(CArrayTest, SetSizeGrowsZeroFilledAndShrinks) {
  CArray<int, int> a;
  // The first argument is the new length, the second the growth step; the step adds no elements.
  a.SetSize(5, 10);
  EXPECT_EQ(a.GetSize(), 5);
  EXPECT_EQ(a.GetUpperBound(), 4);
  for (int i = 0; i < 5; i++) EXPECT_EQ(a[i], 0);
  a[4] = 44;
  a.SetSize(2);
  a.SetSize(30);
  EXPECT_EQ(a.GetCount(), 30);
  // Index 4 held 44 before the array shrank to 2. Growing to 30 must clear it, whether or not the
  // same storage is used again.
  EXPECT_EQ(a[4], 0) << "re-grown elements start at zero";
  a.SetSize(0);
  // Size zero gives the storage back, unlike shrinking to a smaller size that is not zero.
  EXPECT_EQ(a.GetData(), nullptr);
  EXPECT_MFC_THROW(a.SetSize(-1), CInvalidArgException);
}

// Adding one element at a time grows the storage by a share of its size, so the elements move
// a bounded number of times; a step the caller gives is the least the storage grows by; a size
// set once allocates once. Every element keeps its place and value.
TEST(CArrayTest, GrowthKeepsIndicesAndMovesElementsRarely) {
  // The limits tell growth by share from growth by a fixed step: at 16 per step, 200000 adds would
  // need 12500 blocks, far above 40. With a step of 100000 the first add makes room for 100000
  // elements and the next growth for 200000, hence 2.
  const struct {
    const char* what;
    int growBy;     // -1: none given
    int count;
    bool setOnce;   // SetSize(count) first, then the elements
    int maxBlocks;  // storage blocks the array may go through
  } cases[] = {
      {"adds", -1, 200000, false, 40},
      {"adds, step 0", 0, 200000, false, 40},
      {"adds, small step", 16, 200000, false, 40},
      {"adds, step of half the count", 100000, 200000, false, 2},
      {"size set once", -1, 200000, true, 1},
      {"size set once with a step", 1000, 200000, true, 1},
      {"one element", -1, 1, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CArray<int, int> a;
    // Setting size 0 with a step stores the step for the later Add calls. A value of -1 skips this
    // and leaves the array at its default.
    if (c.growBy >= 0) a.SetSize(0, c.growBy);
    int blocks = 0;
    const int* seen = nullptr;
    // Counts storage blocks by watching the data pointer. seen starts as null, so the first block
    // counts as one, and it must be refreshed after each write to catch a move.
    auto note = [&] {
      if (a.GetData() != seen) ++blocks;
      seen = a.GetData();
    };
    if (c.setOnce) {
      a.SetSize(c.count, c.growBy);
      note();
      for (int i = 0; i < c.count; ++i) {
        a[i] = 3 * i;
        note();
      }
    } else {
      for (int i = 0; i < c.count; ++i) {
        EXPECT_EQ(a.Add(3 * i), i);
        note();
      }
    }
    EXPECT_LE(blocks, c.maxBlocks);
    ASSERT_EQ(a.GetSize(), c.count);
    EXPECT_EQ(a.GetUpperBound(), c.count - 1);
    // Counting the mismatches gives one result per case rather than up to 200000 separate
    // failures.
    int wrong = 0;
    for (int i = 0; i < c.count; ++i) wrong += a[i] != 3 * i;
    EXPECT_EQ(wrong, 0);
    EXPECT_MFC_THROW(a.GetAt(c.count), CInvalidArgException);
    // Shrinking keeps the storage and the leading elements; growing within it zero-fills.
    a.SetSize(c.count / 2 + 1);
    EXPECT_EQ(a.GetData(), seen);
    a.SetSize(c.count);
    EXPECT_EQ(a.GetData(), seen);
    // With 200000 elements the size drops to 100001, so index 100000 is the last one kept and
    // still holds 300000, while index 100001 comes back as zero.
    EXPECT_EQ(a[c.count / 2], 3 * (c.count / 2));
    // With one element the reduced size is 0 + 1, which is the full size, so nothing was dropped
    // and index 1 does not exist.
    if (c.count / 2 + 1 < c.count) {
      EXPECT_EQ(a[c.count / 2 + 1], 0);
    }
  }
}

TEST(CArrayTest, InsertAtRemoveAtShiftElements) {
  CArray<CString, const char*> a;
  a.Add("a");
  a.Add("d");
  // The array goes from a, d to a, b, d, then to a, b, c, c, d. Inserting at 7 leaves indexes 5
  // and 6 as empty strings and makes the size 8.
  a.InsertAt(1, "b");
  a.InsertAt(2, "c", 2);
  a.InsertAt(7, "z");  // past the end: grows with empty strings
  ASSERT_EQ(a.GetSize(), 8);
  const char* expected[] = {"a", "b", "c", "c", "d", "", "", "z"};
  for (int i = 0; i < 8; i++) EXPECT_STREQ(a[i], expected[i]) << i;
  // Taking out one "c" leaves seven elements; the second call then drops the two empty strings and
  // "z" at indexes 4 to 6, so a, b, c, d remain.
  a.RemoveAt(2, 1);
  a.RemoveAt(4, 3);
  ASSERT_EQ(a.GetSize(), 4);
  EXPECT_STREQ(a[3], "d");
  // Index 3 is valid, but two elements from there would run past the size of 4, so the range is
  // refused as a whole.
  EXPECT_MFC_THROW(a.RemoveAt(3, 2), CInvalidArgException);
  EXPECT_MFC_THROW(a.GetAt(4), CInvalidArgException);
  EXPECT_MFC_THROW(a.ElementAt(-1), CInvalidArgException);

  CArray<CString, const char*> b;
  b.Add("x");
  b.InsertAt(0, &a);
  EXPECT_EQ(b.GetSize(), 5);
  EXPECT_STREQ(b[0], "a");
  EXPECT_STREQ(b[4], "x");
  // Append returns the index of the first element it added, which is the old size: 5, and four
  // more make 9.
  EXPECT_EQ(b.Append(a), 5);
  EXPECT_EQ(b.GetSize(), 9);
  // Copy replaces the content instead of adding to it, so the size falls from 9 to 4.
  b.Copy(a);
  EXPECT_EQ(b.GetSize(), 4);
  // Source and target are the same array, so its four elements have to be read before shifting or
  // regrowing disturbs them. The result is a, a, b, c, d, b, c, d.
  b.InsertAt(1, &b);
  EXPECT_EQ(b.GetSize(), 8);
  EXPECT_STREQ(b[1], "a");
}

TEST(CArrayTest, AddingAnOwnElementWhileGrowing) {
  CArray<CString, const CString&> a;
  a.Add(CString("first"));
  for (int i = 0; i < 50; i++) a.Add(a[0]);  // the argument lives in the storage being regrown
  EXPECT_EQ(a.GetSize(), 51);
  EXPECT_STREQ(a[50], "first");
  // The size is 51, so writing index 60 fills 51 to 59 with empty strings. The argument again
  // refers into the storage that may be replaced.
  a.SetAtGrow(60, a[1]);
  EXPECT_STREQ(a[60], "first");
  EXPECT_STREQ(a[55], "");
}

TEST(CArrayTest, TypedArraysAndPointerArrays) {
  CDWordArray d;
  d.Add(7);
  CByteArray by;
  by.SetSize(3);
  by[2] = 0xFF;
  CStringArray s;
  s.Add("线");
  s.Add(CString("x"));
  EXPECT_STREQ(s.GetAt(0), "线");
  struct Item : CObject {};
  Item x, y;
  CTypedPtrArray<CObArray, Item*> items;
  // The array holds pointers to stack objects, so it must not delete them.
  items.Add(&x);
  items.Add(&y);
  Item* got = items[1];
  EXPECT_EQ(got, &y);
  // ElementAt gives a reference to the typed pointer in the slot, so the assignment changes the
  // array itself.
  items.ElementAt(0) = &y;
  EXPECT_EQ(items.GetAt(0), &y);
}

TEST(CMapTest, LookupSetRemoveAndIterate) {
  CMap<int, int, CString, const char*> m;
  // The value is "a" repeated i % 5 + 1 times; for key 42 that is 2 + 1, so "aaa".
  for (int i = 0; i < 100; i++) m[i] = CString('a', i % 5 + 1);
  EXPECT_EQ(m.GetCount(), 100);
  CString v;
  EXPECT_TRUE(m.Lookup(42, v));
  EXPECT_STREQ(v, "aaa");
  EXPECT_FALSE(m.Lookup(100, v));
  m.SetAt(42, "changed");
  EXPECT_TRUE(m.Lookup(42, v));
  EXPECT_STREQ(v, "changed");
  EXPECT_TRUE(m.RemoveKey(42));
  EXPECT_FALSE(m.RemoveKey(42));
  EXPECT_FALSE(m.Lookup(42, v));
  std::set<int> seen;
  for (POSITION pos = m.GetStartPosition(); pos;) {
    int k;
    m.GetNextAssoc(pos, k, v);
    // insert reports false in second when the key was already there, which would show a key
    // visited twice.
    EXPECT_TRUE(seen.insert(k).second) << "each key once";
  }
  EXPECT_EQ(seen.size(), 99u);
  EXPECT_EQ(seen.count(42), 0u);
  m.RemoveAll();
  EXPECT_EQ(m.GetStartPosition(), nullptr);
}

TEST(CMapTest, RemovingTheKeyJustVisitedKeepsTheWalkGoing) {
  CMap<int, int, int, int> m;
  for (int i = 0; i < 64; i++) m[i] = i;
  int visited = 0;
  for (POSITION pos = m.GetStartPosition(); pos;) {
    int k, v;
    m.GetNextAssoc(pos, k, v);
    visited++;
    // pos already stands on the next association here, so removing the one just returned does not
    // disturb it.
    if (k % 2) m.RemoveKey(k);
  }
  EXPECT_EQ(visited, 64);
  EXPECT_EQ(m.GetCount(), 32);
  int v;
  EXPECT_FALSE(m.Lookup(7, v));
  EXPECT_TRUE(m.Lookup(8, v));
}

TEST(CMapTest, IterationOrderFollowsBuckets) {
  // Integer keys hash as key >> 4: keys 0..15 share bucket 0, 16..31 bucket 1; inside a bucket
  // the newest key comes first.
  CMap<int, int, int, int> m;
  // Bucket 1 gets 17 and then 16, bucket 0 gets 1 and then 2. With the newest first in each
  // bucket, the walk gives 2, 1, 16, 17.
  m[17] = 1;
  m[1] = 2;
  m[2] = 3;
  m[16] = 4;
  std::vector<int> keys;
  for (POSITION pos = m.GetStartPosition(); pos;) {
    int k, v;
    m.GetNextAssoc(pos, k, v);
    keys.push_back(k);
  }
  EXPECT_EQ(keys, (std::vector<int>{2, 1, 16, 17}));
  EXPECT_EQ(HashKey<int>(33), 2u);
}

TEST(CMapTest, StringAndPointerMaps) {
  CMapStringToString ss;
  ss["加工"] = "machining";
  ss.SetAt("Key", "v");
  CString v;
  EXPECT_TRUE(ss.Lookup("加工", v));
  EXPECT_STREQ(v, "machining");
  EXPECT_FALSE(ss.Lookup("key", v)) << "keys are case-sensitive";
  // The hash multiplies by 33 before adding the next character: 97 * 33 + 98 = 3299 for "ab".
  EXPECT_EQ(HashKey<const char*>("ab"), (UINT('a') * 33) + UINT('b'));

  CMapStringToPtr sp;
  int x = 0;
  sp.SetAt("x", &x);
  void* p = nullptr;
  EXPECT_TRUE(sp.Lookup("x", p));
  EXPECT_EQ(p, &x);

  CMapPtrToPtr pp;
  // The bucket count is set while the map is still empty, before the first insertion.
  pp.InitHashTable(101);
  EXPECT_EQ(pp.GetHashTableSize(), 101u);
  pp[&x] = &v;
  EXPECT_TRUE(pp.Lookup(&x, p));
  EXPECT_EQ(p, &v);

  struct Item : CObject {};
  Item a;
  CTypedPtrMap<CMapStringToOb, CString, Item*> typed;
  typed.SetAt("a", &a);
  Item* got = nullptr;
  EXPECT_TRUE(typed.Lookup("a", got));
  EXPECT_EQ(got, &a);
  POSITION pos = typed.GetStartPosition();
  CString key;
  typed.GetNextAssoc(pos, key, got);
  EXPECT_STREQ(key, "a");
  EXPECT_EQ(pos, nullptr);

  // The key argument is a plain reference, which cannot bind to a temporary, so the key needs a
  // named variable. The const reference map further down takes temporaries.
  CMap<CString, CString&, int, int> byPlainRef;
  CString plainKey("k");
  byPlainRef[plainKey] = 4;
  // The hash has to come from the text, not from the address or the argument type, or equal keys
  // would land in different buckets.
  EXPECT_EQ(HashKey<CString&>(plainKey), HashKey<const char*>("k"));

  CMap<CString, const CString&, int, int> byRef;
  byRef[CString("k")] = 3;
  int n = 0;
  EXPECT_TRUE(byRef.Lookup(CString("k"), n));
  EXPECT_EQ(n, 3);
}

TEST(CTypedPtrListTest, TypedAccess) {
  struct Node : CObject {
    int v = 0;
  };
  Node a, b;
  a.v = 1;
  b.v = 2;
  CTypedPtrList<CObList, Node*> list;
  list.AddTail(&a);
  POSITION pb = list.AddTail(&b);
  EXPECT_EQ(list.GetHead()->v, 1);
  EXPECT_EQ(list.GetAt(pb)->v, 2);
  EXPECT_EQ(list.Find(&b), pb);
  int sum = 0;
  for (POSITION pos = list.GetHeadPosition(); pos;) sum += list.GetNext(pos)->v;
  EXPECT_EQ(sum, 3);
  // An int has no CObject base, so this typed list sits on CPtrList, which stores plain pointers.
  CTypedPtrList<CPtrList, int*> ints;
  int i = 5;
  ints.AddHead(&i);
  EXPECT_EQ(*ints.RemoveHead(), 5);
}

}  // namespace
