// The legacy taper command's flow: both contours in, starts aligned, sync pairs, sections
// matched, and its path entity added to model space on the path layer.
#include "plugin/legacy/CmdKVLegacyTaper.h"

#include "platform/cad/cad.h"
#include "plugin/path/AcDbPath.h"
#include "plugin/path/AcDbPath4AxisEx.h"

CCmdKVLegacyTaper::CCmdKVLegacyTaper() : m_pPath(new CAcDbPath), m_pPath4Axis(new CAcDbPath4AxisEx) {
  m_pPath4Axis->ReadDefaultHFParam4Axis();
}

// Run returns early on several paths without cleaning up, so the highlights, chains and sync
// points it leaves behind are released here.
CCmdKVLegacyTaper::~CCmdKVLegacyTaper() {
  Release_CurveList(m_lstUpperCurve);
  Release_CurveList(m_lstLowerCurve);
  Delete_GeEntList(m_lstUpperEnt);
  Delete_GeEntList(m_lstLowerEnt);
  Delete_SyPointList(m_lstSyPoint);
  delete m_pPath;  // still ours when the run did not add it
  delete m_pPath4Axis;
}

// The list holds only ids, so each curve is opened again to remove its highlight. An id that no
// longer opens as a curve is skipped, and RemoveAll then drops just the ids.
void CCmdKVLegacyTaper::Release_CurveList(CCurveIdList& curves) {
  for (POSITION pos = curves.GetHeadPosition(); pos;) {
    AcDbCurve* c = OpenCurve(curves.GetNext(pos));
    if (c == nullptr) continue;
    c->unhighlight();
    c->close();
  }
  curves.RemoveAll();
}

// The two piece lists own their elements and are deleted at the end; the sections only borrow
// pointers from them.
void CCmdKVLegacyTaper::MatchSections() {
  CGeEnt2dList upperPieces, lowerPieces;
  breakEntListBySyPt(m_lstUpperEnt, upperPieces, m_lstSyPoint, true);
  breakEntListBySyPt(m_lstLowerEnt, lowerPieces, m_lstSyPoint, false);
  // Both positions are passed by reference and carried from round to round, so they must not be
  // reset inside the loop.
  POSITION pu = upperPieces.GetHeadPosition(), pl = lowerPieces.GetHeadPosition();
  CPoint3dList upperNodes, lowerNodes;
  for (POSITION ps = m_lstSyPoint.GetHeadPosition(); ps;) {
    SyPoint* cur = m_lstSyPoint.GetNext(ps);
    // GetNext has already moved ps on, so GetAt peeks at the following pair without advancing.
    // Pairs A, B, C give (A,B), (B,C) and (C,null).
    SyPoint* next = ps ? m_lstSyPoint.GetAt(ps) : nullptr;
    CGeEnt2dList upperSection, lowerSection;  // the pieces' pointers, not owned
    Extract_SectionBySyPt(upperPieces, pu, upperSection, cur, next, true);
    Extract_SectionBySyPt(lowerPieces, pl, lowerSection, cur, next, false);
    // Matching needs elements on both sides, so an empty section ends the loop; the piece lists
    // are still deleted below.
    if (upperSection.IsEmpty() || lowerSection.IsEmpty()) break;
    if (upperSection.GetCount() == lowerSection.GetCount())
      Match_SectionsOneToOne(upperSection, lowerSection, upperNodes, lowerNodes, m_doHeight);
    else
      Match_SectionsByRatio(upperSection, lowerSection, upperNodes, lowerNodes, m_doHeight);
    // Emptied each round so that the next section starts without the nodes of this one.
    Delete_PointList(upperNodes);
    Delete_PointList(lowerNodes);
  }
  Delete_GeEntList(upperPieces);
  Delete_GeEntList(lowerPieces);
}

void CCmdKVLegacyTaper::Run() {
  // An earlier run on the same object clears the pointer once its path is in the drawing, so a new
  // entity is needed then.
  if (m_pPath == nullptr) m_pPath = new CAcDbPath;
  acutPrintf("请选择上表面图元");
  if (!SelectSurfaceCurves(m_lstUpperCurve, m_lstUpperDir)) return;
  CurveToEnt(m_lstUpperCurve, m_lstUpperDir, m_lstUpperEnt);
  acutPrintf("请选择下表面图元");
  if (!SelectSurfaceCurves(m_lstLowerCurve, m_lstLowerDir)) return;
  CurveToEnt(m_lstLowerCurve, m_lstLowerDir, m_lstLowerEnt);
  // The flag decides which contour is passed as the first one; chains, closed flags and centre
  // points have to swap together.
  const bool aligned =
      m_bUpperFirst == 1
          ? Align_ChainStarts(m_lstUpperEnt, m_lstLowerEnt, m_bUpperClosed, m_bLowerClosed, m_ptUpperCG, m_ptLowerCG)
          : Align_ChainStarts(m_lstLowerEnt, m_lstUpperEnt, m_bLowerClosed, m_bUpperClosed, m_ptLowerCG, m_ptUpperCG);
  if (!aligned) return;
  Calc_AutoSyPoints(m_lstUpperEnt, m_lstLowerEnt, m_lstSyPoint);
  MatchSections();

  // The path entity goes into model space as constructed.
  AcDbBlockTable* table = nullptr;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return;
  AcDbBlockTableRecord* space = nullptr;
  if (table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite) != Acad::eOk) {
    table->close();
    return;
  }
  m_pPath->setLayer("Brennic");
  AcDbObjectId id;
  // Once appended, the entity belongs to the database: it is closed, not deleted, and the pointer
  // is cleared so that the destructor's delete does nothing. If the append fails, the object still
  // owns it.
  if (space->appendAcDbEntity(id, m_pPath) == Acad::eOk) {
    m_pPath->close();
    m_pPath = nullptr;
  }
  space->close();
  table->close();
}
