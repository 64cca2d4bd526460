/*
 * Files repair and variable-parameter nodes through a memory filer and compares what comes back
 * byte by byte. The repair node is also read field by field, which pins the order of its record.
 * The last test looks up a node in a list by a point near one of its ends.
 */
#include <cstring>

#include "plugin/path/NodeFiling.h"
#include "plugin/path/tests/EntityTestUtil.h"

namespace {

TEST(NodeFiling, RepaireFieldOrderAndHeaderKept) {
  CNode_Repaire a;
  a.m_nHeader = 11;
  a.m_ptStart.set(1, 2, 3);
  a.m_ptEnd.set(4, 5, 6);
  a.m_doReserved1 = 7;
  a.m_doReserved2 = 8;
  a.m_nLastPass = 3;
  a.m_nStartEntId = 10100;
  a.m_nEndEntId = 10300;
  a.m_doStartParam = 0.25;
  a.m_doEndParam = 0.75;
  a.m_oTrackParam[6].m_doOffset = 0.5;
  KesTypedDwgFiler w(AcDb::kCopyFiler, nullptr);
  WriteRepaireNode(&w, a);

  // The raw fields in filing order: the last pass index comes after the two parameters.
  KesTypedDwgFiler r(w.bytes(), AcDb::kCopyFiler, nullptr);
  INT header = 0, start = 0, end = 0, last = 0;
  AcGePoint3d p;
  double d = 0;
  // Sizes and order here mirror the writer, so a field moved there shifts the values read below.
  r.readBytes(&header, 4);
  r.readBytes(&p, 24);
  r.readBytes(&p, 24);
  r.readBytes(&d, 8);
  r.readBytes(&d, 8);
  r.readBytes(&start, 4);
  r.readBytes(&end, 4);
  r.readBytes(&d, 8);
  EXPECT_EQ(d, 0.25);
  r.readBytes(&d, 8);
  r.readBytes(&last, 4);
  EXPECT_EQ(r.filerStatus(), Acad::eOk);
  EXPECT_EQ(last, 3);

  CNode_Repaire b;
  // A value unlike the filed 11, to show whether the reader takes the header.
  b.m_nHeader = 99;
  KesTypedDwgFiler r2(w.bytes(), AcDb::kCopyFiler, nullptr);
  ASSERT_EQ(ReadRepaireNode(&r2, b), Acad::eOk);
  EXPECT_TRUE(r2.atEnd());
  // The filed header is consumed but not stored: the node keeps its own.
  EXPECT_EQ(b.m_nHeader, 99);
  // Levelled so that the comparison of whole records, gap bytes included, can succeed.
  b.m_nHeader = a.m_nHeader;
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
}

TEST(NodeFiling, VariableParamRoundTrip) {
  CNode_VariableParam a;
  a.m_bFlag = 0;
  a.m_ptPassStart[3].set(3, 3, 3);
  a.m_ptPassEnd[6].set(6, 6, 6);
  a.m_doEndParam = 0.5;
  a.m_oTrackParam[0].m_dwBM1 = 12;
  KesTypedDwgFiler w(AcDb::kCopyFiler, nullptr);
  WriteVariableParamNode(&w, a);
  CNode_VariableParam b;
  KesTypedDwgFiler r(w.bytes(), AcDb::kCopyFiler, nullptr);
  ASSERT_EQ(ReadVariableParamNode(&r, b), Acad::eOk);
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
}

TEST(NodeFiling, FindVariableParamNodeByEitherEnd) {
  CVariableParamNodeList nodes;
  for (int i = 0; i < 3; ++i) {
    CNode_VariableParam* n = new CNode_VariableParam;
    // The nodes run from 0 to 5, 10 to 15 and 20 to 25 along x.
    n->m_ptStart.set(i * 10.0, 0, 0);
    n->m_ptEnd.set(i * 10.0 + 5, 0, 0);
    nodes.AddTail(n);
  }
  CNode_VariableParam* found = nullptr;
  POSITION pos = nullptr;
  int index = -1;
  // The point lies 0.01 from the end of the second node, within the tolerance of 0.1.
  EXPECT_TRUE(FindVariableParamNode(AcGePoint3d(15.01, 0, 0), 0.1, nodes, found, pos, index));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(found, nodes.GetAt(pos));
  // The nearest ends, 5 and 10, are 2 and 3 away.
  EXPECT_FALSE(FindVariableParamNode(AcGePoint3d(7, 0, 0), 0.1, nodes, found, pos, index));
  DeleteVariableParamList(nodes);
  EXPECT_TRUE(nodes.IsEmpty());
}

}  // namespace
