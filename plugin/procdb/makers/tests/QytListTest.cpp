// The lists of a .qyt database: numbers, searches, the query and where each layout keeps its
// level choices.
#include <gtest/gtest.h>

#include <vector>

#include "plugin/procdb/makers/QytDatabase.h"
#include "plugin/procdb/makers/tests/MakersTestEnv.h"

namespace {
// The caller owns the returned record until Add_Record links it into a list. Levels fill m_byLevel
// from index 0, so {1, 2} sets bytes 0 and 1; the bytes not given keep what the record's
// constructor put there. No more levels may be passed than the array holds.
tagQytRecord* NewRecord(DWORD processNo, std::initializer_list<int> levels = {}) {
  tagQytRecord* r = new tagQytRecord;
  r->m_dwProcessNo = processNo;
  int i = 0;
  for (int v : levels) r->m_byLevel[i++] = static_cast<BYTE>(v);
  return r;
}

// Reads the numbers in list order, so comparing with the result checks the order as well as the
// content. Each entry is dereferenced, so the list must hold no null pointer; an empty list gives
// an empty vector.
std::vector<DWORD> Numbers(const CQytRecordList& list) {
  std::vector<DWORD> out;
  for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos)->m_dwProcessNo);
  return out;
}
}  // namespace

// The rows fit one rule: the record count plus one if that number is free, else a free number
// below it. {1, 5, 9} therefore gives 4 rather than the gap at 2, and {7} gives 2, while {2, 3, 4}
// finds 4 taken and falls back to 1.
TEST(QytList, NextFreeNumber) {
  const struct {
    std::vector<DWORD> used;
    DWORD next;
  } cases[] = {{{1, 2, 3}, 4}, {{2, 3, 4}, 1}, {{1, 5, 9}, 4}, {{1, 2, 4}, 3}, {{}, 1}, {{7}, 2}};
  for (const auto& c : cases) {
    CQytDatabase db;
    // True selects the user list and false the factory list; each numbers its records on its own.
    for (DWORD n : c.used) db.Add_Record(NewRecord(n), true);
    DWORD next = 0;
    EXPECT_TRUE(db.Get_NextFreeId(next, true));
    EXPECT_EQ(next, c.next) << ::testing::PrintToString(c.used);
    EXPECT_FALSE(CQytDatabase::Is_IdUsed(next, db.List(true)));
    DWORD factoryNext = 0;
    db.Get_NextFreeId(factoryNext, false);  // the other list is empty
    EXPECT_EQ(factoryNext, 1u);
  }
}

// The steps build on one another, so their order matters: the factory list goes from 5, 6, 7 to 5,
// 7, then 5, then 5, 0, and ends at 5.
TEST(QytList, AddRemoveDeleteAndFind) {
  LayoutScope skin(0);
  CQytDatabase db;
  db.Add_Record(nullptr, false);  // ignored
  EXPECT_EQ(db.Header().m_dwFactoryCount, 0u);
  // Level byte 0 repeats the number, so the same record can be found by number and by level.
  for (DWORD n : {5u, 6u, 7u}) db.Add_Record(NewRecord(n, {static_cast<int>(n)}), false);
  EXPECT_EQ(db.Header().m_dwFactoryCount, 3u);

  tagQytRecord* found = nullptr;
  EXPECT_TRUE(db.Find_RecordById(found, 6, false));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->m_byLevel[0], 6);
  // The pointer still holds record 6 from the search above, so the null below proves that a failed
  // search clears it.
  EXPECT_FALSE(db.Find_RecordById(found, 6, true));
  EXPECT_EQ(found, nullptr);

  // The matching record is handed over with the number and the record after it.
  tagQytRecord key;
  // The other bytes keep their initial value, as they do in the records from NewRecord, so byte 0
  // alone decides which record matches.
  key.m_byLevel[0] = 6;
  DWORD number = 0;
  tagQytRecord *next = nullptr, *removed = nullptr;
  ASSERT_TRUE(db.Remove_MatchingRecord(key, false, number, next, removed));
  EXPECT_EQ(number, 6u);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(DWORD{next->m_dwProcessNo}, 7u);
  ASSERT_NE(removed, nullptr);
  // The removed record is no longer in the list, so the test must free it. The next record is
  // still linked and must not be deleted here.
  delete removed;
  EXPECT_EQ(db.Header().m_dwFactoryCount, 2u);
  // The outputs still hold 6 and record 7 from the first call; a search without a match has to
  // reset them to 0 and null.
  EXPECT_FALSE(db.Remove_MatchingRecord(key, false, number, next, removed));
  EXPECT_EQ(number, 0u);
  EXPECT_EQ(next, nullptr);

  // Deleting the last record gives no next record.
  EXPECT_TRUE(db.Delete_RecordById(7, next, false));
  EXPECT_EQ(next, nullptr);
  EXPECT_FALSE(db.Delete_RecordById(7, next, false));
  EXPECT_EQ(Numbers(db.List(false)), std::vector<DWORD>{5});

  tagQytRecord* last = nullptr;
  db.Get_LastRecord(last, false);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(DWORD{last->m_dwProcessNo}, 5u);
  db.Get_LastRecord(last, true);
  EXPECT_EQ(last, nullptr);

  // A copy is appended with number 0; unlinking by index hands the record back.
  db.Add_RecordCopy(*db.List(false).GetHead(), false);
  EXPECT_EQ(Numbers(db.List(false)), (std::vector<DWORD>{5, 0}));
  // The pointer is fetched before the call because Remove_RecordAt returns just success or
  // failure, and afterwards the list no longer leads to the record.
  tagQytRecord* taken = db.List(false).GetTail();
  EXPECT_TRUE(db.Remove_RecordAt(1, false));
  delete taken;
  EXPECT_FALSE(db.Remove_RecordAt(1, false));
  EXPECT_FALSE(db.Remove_RecordAt(-1, false));
}

// Each case stores the value 7 for one level and then looks at all twelve bytes. The plain layout
// puts level n in byte n, qzw leaves out byte 1 so that level 1 goes to byte 2, and hobrek starts
// at byte 2 so that level 9 goes to byte 11.
TEST(QytList, LevelChoicesByLayout) {
  struct Case {
    const char* name;
    DWORD skin;
    bool qzw, vank;
    int level;
    int byte;  // -1: nothing stored
  };
  // The first refused level differs by layout, yet each would land on byte 12, one past the end:
  // plain 12, qzw 11 + 1 and hobrek 10 + 2. With both flags set, qzw decides: level 1 goes to byte
  // 2.
  const Case cases[] = {
      {"plain level 0", 0, false, false, 0, 0},   {"plain level 11", 0, false, false, 11, 11},
      {"plain level 12", 0, false, false, 12, -1}, {"qzw level 0", 0, true, false, 0, 0},
      {"qzw level 1", 0, true, false, 1, 2},       {"qzw level 10", 0, true, false, 10, 11},
      {"qzw level 11", 0, true, false, 11, -1},    {"vank level 5", 0, false, true, 5, 5},
      {"qzw before vank", 0, true, true, 1, 2},    {"Dorum", 8, false, false, 0, -1},
      {"hobrek level 0", 50, false, false, 0, 2},  {"hobrek level 9", 50, false, false, 9, 11},
      {"hobrek level 10", 50, false, false, 10, -1}, {"skin 17", 17, false, false, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutScope skin(c.skin, c.qzw, c.vank);
    tagQytRecord r;
    Set_RecordLevel(r, c.level, 7);
    // A byte that was not written reads 255. When the expected byte is -1 no index equals it, so
    // all twelve must still be 255.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(r.m_byLevel[i], i == c.byte ? 7 : 255) << i;
  }
}

TEST(QytList, LevelMatchesByLayout) {
  // The key differs from the record in byte 1 only (and in byte 4 for the second key).
  tagQytRecord record, differs1, differs4;
  for (int i = 0; i < 12; ++i) record.m_byLevel[i] = differs1.m_byLevel[i] = differs4.m_byLevel[i] = 3;
  differs1.m_byLevel[1] = 9;
  differs4.m_byLevel[4] = 9;
  struct Case {
    const char* name;
    DWORD skin;
    bool qzw;
    int count;  // 99: the full match
    bool with1, with4;
  };
  // The count is in levels, not bytes. For qzw, 3 levels are bytes 0, 2 and 3, so both keys match,
  // and the fourth level is byte 4, which refuses the second key. For hobrek, byte 4 is already
  // the third level. A count of 0 or one above the layout's levels matches without comparing,
  // except under skin 17, which refuses every row here.
  const Case cases[] = {
      {"plain count 1", 0, false, 1, true, true},     {"plain count 2", 0, false, 2, false, true},
      {"plain count 0", 0, false, 0, true, true},     {"plain count 13", 0, false, 13, true, true},
      {"plain full", 0, false, 99, false, false},     {"qzw count 3 skips byte 1", 0, true, 3, true, true},
      {"qzw count 4", 0, true, 4, true, false},       {"qzw count 12", 0, true, 12, true, true},
      {"qzw full", 0, true, 99, true, false},         {"Dorum", 8, false, 99, true, true},
      {"hobrek count 2", 50, false, 2, true, true},   {"hobrek count 3", 50, false, 3, true, false},
      {"hobrek full", 50, false, 99, true, false},    {"skin 17 never", 17, false, 0, false, false},
      {"skin 17 full", 17, false, 99, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutScope skin(c.skin, c.qzw);
    // Picks between the two overloads; 99 is a marker of this table and is not passed on as a
    // count.
    const auto match = [&](const tagQytRecord& key) {
      return c.count == 99 ? Match_RecordLevels(record, key) : Match_RecordLevels(record, key, c.count);
    };
    EXPECT_EQ(match(differs1), c.with1);
    EXPECT_EQ(match(differs4), c.with4);
  }
}

TEST(QytList, SearchesFillTheCallersList) {
  LayoutScope skin(0);
  CQytDatabase db;
  db.Add_Record(NewRecord(1, {1, 1, 1}), false);
  db.Add_Record(NewRecord(2, {1, 2, 1}), false);
  db.Add_Record(NewRecord(3, {1, 1, 1}), false);
  // Record 2 differs from this key in byte 1 only, so the full match leaves it out, while the
  // filter on one level compares byte 0 and keeps all three.
  tagQytRecord key;
  key.m_byLevel[0] = key.m_byLevel[1] = key.m_byLevel[2] = 1;
  CQytRecordList found;
  EXPECT_TRUE(db.Find_MatchingRecords(found, key, false));
  EXPECT_EQ(Numbers(found), (std::vector<DWORD>{1, 3}));
  CQytRecordList firstLevel;
  EXPECT_TRUE(db.Filter_RecordsByLevels(firstLevel, key, 1, false));
  EXPECT_EQ(Numbers(firstLevel), (std::vector<DWORD>{1, 2, 3}));
  CQytRecordList none;
  EXPECT_FALSE(db.Find_MatchingRecords(none, key, true));
  EXPECT_TRUE(none.IsEmpty());
}

TEST(QytList, QueryAppliesEveryCriterionThatIsNotIgnored) {
  // material (byte 2), contour kind (byte 6), thickness class (byte 3), efficiency, roughness
  CQytDatabase db;
  // Record 1 meets every criterion, and each of the others breaks exactly one: 2 the efficiency, 3
  // the material, 4 the contour kind, 5 the thickness class, 6 the roughness. A criterion that
  // stopped working would let its record into the first case's result.
  const struct {
    DWORD no;
    int material, kind, thicknessClass;
    DWORD efficiency, roughness;
  } records[] = {
      {1, 2, 0, 2, 20000, 1600}, {2, 2, 0, 2, 20001, 1600}, {3, 3, 0, 2, 15000, 1600},
      {4, 2, 1, 2, 15000, 1600}, {5, 2, 0, 4, 15000, 1600}, {6, 2, 0, 2, 15000, 3200},
  };
  for (const auto& r : records) {
    tagQytRecord* rec = NewRecord(r.no);
    rec->m_byLevel[2] = static_cast<BYTE>(r.material);
    rec->m_byLevel[6] = static_cast<BYTE>(r.kind);
    rec->m_byLevel[3] = static_cast<BYTE>(r.thicknessClass);
    rec->m_dwEfficiency = r.efficiency;
    rec->m_dwRoughness = r.roughness;
    db.Add_Record(rec, false);
  }
  tagQytQuery all;
  all.m_bIgnoreMaterial = all.m_bIgnoreInner = all.m_bIgnoreThickness = all.m_bIgnoreEfficiency =
      all.m_bIgnoreRoughness = false;
  all.m_nMaterial = 2;
  all.m_nContourKind = 0;
  all.m_doThicknessMin = 20;  // class 2 is 20..40
  all.m_doThicknessMax = 40;
  // The bounds are in units a thousand times larger than the stored integers: 20000 is exactly the
  // upper bound 20 and still passes, while 20001 is just beyond it.
  all.m_doEfficiencyMin = 10;
  all.m_doEfficiencyMax = 20;
  all.m_doRoughnessMin = 1.0;
  all.m_doRoughnessMax = 2.0;
  // A default query ignores every criterion and so returns all six records. In the last case a
  // maximum of 39 cuts into class 2, which reaches 40, so overlapping the range is not enough.
  const struct {
    const char* name;
    tagQytQuery query;
    std::vector<DWORD> found;
  } cases[] = {
      {"no criterion ignored", all, {1}},
      {"everything ignored", tagQytQuery{}, {1, 2, 3, 4, 5, 6}},
      {"efficiency only", [&] { tagQytQuery q; q.m_bIgnoreEfficiency = false; q.m_doEfficiencyMin = 10;
                                q.m_doEfficiencyMax = 20; return q; }(), {1, 3, 4, 5, 6}},
      {"thickness class must lie inside", [&] { tagQytQuery q; q.m_bIgnoreThickness = false;
                                               q.m_doThicknessMin = 20; q.m_doThicknessMax = 39;
                                               return q; }(), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CQytRecordList found;
    EXPECT_EQ(db.Query_Records(found, c.query, false), !c.found.empty());
    EXPECT_EQ(Numbers(found), c.found);
  }
  CQytRecordList untouched;
  // The null entry is a marker: a query over an empty list must return false and leave the
  // caller's list as it was. It is counted rather than passed to Numbers, which would dereference
  // it.
  untouched.AddTail(static_cast<tagQytRecord*>(nullptr));
  EXPECT_FALSE(db.Query_Records(untouched, tagQytQuery{}, true));  // the user list is empty
  EXPECT_EQ(untouched.GetCount(), 1);
}
