// Field-wise filing of the repair and variable-parameter nodes, and small node-list utilities.
#pragma once
#include "platform/cad/cad.h"
#include "platform/mfc/mfc.h"
#include "plugin/path/NodeRecords.h"

class CAcDbTrack;

// One place where a node point lies on a generated track (work record of the generator; never
// filed, so its track and list-position slots hold real pointers).
struct CNode_SearchPoint {
  AcGePoint3d m_ptNode;
  CAcDbTrack* m_pTrack;
  POSITION m_posTrack;
  INT m_nVertex;
  INT m_nWhere;        // 1 segment start, 2 inside, 3 segment end
  double m_doBulge1;
  double m_doBulge2;
  INT m_nReserved[3];

  CNode_SearchPoint();
};

// Writes the 3638 bytes of a repair node field by field (m_nLastPass after the parameters).
void WriteRepaireNode(AcDbDwgFiler* filer, const CNode_Repaire& node);
// Reads them back; the leading header value is read and dropped.
Acad::ErrorStatus ReadRepaireNode(AcDbDwgFiler* filer, CNode_Repaire& node);
// The same for a variable-parameter node (3971 bytes).
void WriteVariableParamNode(AcDbDwgFiler* filer, const CNode_VariableParam& node);
Acad::ErrorStatus ReadVariableParamNode(AcDbDwgFiler* filer, CNode_VariableParam& node);

typedef CList<CNode_Repaire*, CNode_Repaire*> CRepaireNodeList;
typedef CList<CNode_VariableParam*, CNode_VariableParam*> CVariableParamNodeList;

void DeleteVariableParamList(CVariableParamNodeList& nodes);
void DeleteRepaireList(CRepaireNodeList& nodes);
// The first variable-parameter node whose start or end point lies within `dist` of the point.
BOOL FindVariableParamNode(const AcGePoint3d& pt, double dist, CVariableParamNodeList& nodes,
                           CNode_VariableParam*& node, POSITION& pos, int& index);
