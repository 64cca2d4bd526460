/*
 * Files repair and variable-parameter nodes one field at a time, and searches or empties lists of
 * them. Each writer and its reader form a pair that must name the same fields in the same order,
 * since nothing in the stream identifies a field. The gap bytes of the in-memory records are
 * skipped, so the filed form is shorter than the struct.
 */
#include "plugin/path/NodeFiling.h"

#include "plugin/path/CustomEntity.h"

CNode_SearchPoint::CNode_SearchPoint()
    : m_pTrack(nullptr), m_posTrack(nullptr), m_nVertex(0), m_nWhere(0), m_doBulge1(0.0), m_doBulge2(0.0),
      m_nReserved{} {}

// The scalar fields and two points take 96 bytes and the seven 506-byte parameter records 3542,
// giving 3638; the struct's 3648 include 10 gap bytes that are not filed.
void WriteRepaireNode(AcDbDwgFiler* filer, const CNode_Repaire& node) {
  FilePut(filer, node.m_nHeader);
  FilePut(filer, node.m_ptStart);
  FilePut(filer, node.m_ptEnd);
  FilePut(filer, node.m_doReserved1);
  FilePut(filer, node.m_doReserved2);
  FilePut(filer, node.m_nStartEntId);
  FilePut(filer, node.m_nEndEntId);
  FilePut(filer, node.m_doStartParam);
  FilePut(filer, node.m_doEndParam);
  // Filed after the parameters although it precedes the entity ids in memory; moving it would
  // shift the fields read after it.
  FilePut(filer, node.m_nLastPass);
  for (const CTrackParam& p : node.m_oTrackParam) filer->writeBytes(p.Bytes(), sizeof(CTrackParam));
}

Acad::ErrorStatus ReadRepaireNode(AcDbDwgFiler* filer, CNode_Repaire& node) {
  // The header must still be consumed to keep later reads aligned, but node.m_nHeader keeps the
  // value it had.
  INT header = 0;
  FileGet(filer, header);
  FileGet(filer, node.m_ptStart);
  FileGet(filer, node.m_ptEnd);
  FileGet(filer, node.m_doReserved1);
  FileGet(filer, node.m_doReserved2);
  FileGet(filer, node.m_nStartEntId);
  FileGet(filer, node.m_nEndEntId);
  FileGet(filer, node.m_doStartParam);
  FileGet(filer, node.m_doEndParam);
  FileGet(filer, node.m_nLastPass);
  for (CTrackParam& p : node.m_oTrackParam) filer->readBytes(p.Bytes(), sizeof(CTrackParam));
  // Status is checked only here, after the last field, so on an error the node's contents should
  // not be relied on.
  return filer->filerStatus();
}

void WriteVariableParamNode(AcDbDwgFiler* filer, const CNode_VariableParam& node) {
  FilePut(filer, node.m_nHeader);
  FilePut(filer, node.m_bFlag);
  FilePut(filer, node.m_ptStart);
  FilePut(filer, node.m_ptEnd);
  // The seven start points are filed as a block before the seven end points, not as start and end
  // pairs.
  for (const AcGePoint3d& p : node.m_ptPassStart) FilePut(filer, p);
  for (const AcGePoint3d& p : node.m_ptPassEnd) FilePut(filer, p);
  FilePut(filer, node.m_doReserved1);
  FilePut(filer, node.m_doReserved2);
  FilePut(filer, node.m_nStartEntId);
  FilePut(filer, node.m_nEndEntId);
  FilePut(filer, node.m_doStartParam);
  FilePut(filer, node.m_doEndParam);
  for (const CTrackParam& p : node.m_oTrackParam) filer->writeBytes(p.Bytes(), sizeof(CTrackParam));
}

Acad::ErrorStatus ReadVariableParamNode(AcDbDwgFiler* filer, CNode_VariableParam& node) {
  INT header = 0;
  FileGet(filer, header);
  FileGet(filer, node.m_bFlag);
  FileGet(filer, node.m_ptStart);
  FileGet(filer, node.m_ptEnd);
  for (AcGePoint3d& p : node.m_ptPassStart) FileGet(filer, p);
  for (AcGePoint3d& p : node.m_ptPassEnd) FileGet(filer, p);
  FileGet(filer, node.m_doReserved1);
  FileGet(filer, node.m_doReserved2);
  FileGet(filer, node.m_nStartEntId);
  FileGet(filer, node.m_nEndEntId);
  FileGet(filer, node.m_doStartParam);
  FileGet(filer, node.m_doEndParam);
  for (CTrackParam& p : node.m_oTrackParam) filer->readBytes(p.Bytes(), sizeof(CTrackParam));
  return filer->filerStatus();
}

void DeleteVariableParamList(CVariableParamNodeList& nodes) { DeleteOwnedItems(nodes); }
void DeleteRepaireList(CRepaireNodeList& nodes) { DeleteOwnedItems(nodes); }

// On a miss, node and pos are left unchanged and index equals the number of nodes, so callers must
// test the result first. A match at the third node gives index 2.
BOOL FindVariableParamNode(const AcGePoint3d& pt, double dist, CVariableParamNodeList& nodes,
                           CNode_VariableParam*& node, POSITION& pos, int& index) {
  index = 0;
  POSITION p = nodes.GetHeadPosition();
  while (p) {
    // GetNext moves p on to the following node, so the current position is saved first for the
    // caller.
    POSITION at = p;
    CNode_VariableParam* n = nodes.GetNext(p);
    // The comparison is strict: a point exactly dist away does not match, and a dist of 0 finds
    // nothing.
    if (NodeDistance3d(n->m_ptStart, pt) < dist || NodeDistance3d(n->m_ptEnd, pt) < dist) {
      node = n;
      pos = at;
      return TRUE;
    }
    ++index;
  }
  return FALSE;
}
