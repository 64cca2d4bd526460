// CCmdDrawTiaoBu: the jump-step command (_VoskDrawTiaoBu). Picks finished paths, orders them
// (three or more: from the rightmost threading point, then always the nearest one) and records
// them in one CAcDbTiaoBu on layer "Brennic". The drag of the jig is never used.
// CCmdCreatePlanLine: a jig without members that no command builds.
#pragma once
#include "platform/cad/cad.h"
#include "plugin/path/AcDbTiaoBu.h"

using TiaoBuPointArray = CArray<tagAcDbTiaoBuPoint, const tagAcDbTiaoBuPoint&>;

class CCmdDrawTiaoBu : public AcEdJig {
 public:
  CCmdDrawTiaoBu();
  ~CCmdDrawTiaoBu() override;

  DragStatus sampler() override;
  bool update() override { return true; }
  AcDbEntity* entity() const override { return nullptr; }

  void Run();

  // The jump-step order of three records or more: by descending threading x, then a chain that
  // always takes the remaining record whose threading point is nearest to the last one taken.
  static void OrderRecords(TiaoBuPointArray& records);
  // A copy of the records by descending threading x (into m_arPoint2) or y (into m_arPoint3);
  // returns the length of the jumps in that order. Nothing calls it.
  double OrderByAxis(bool byY);

  TiaoBuPointArray m_arPoint;
  TiaoBuPointArray m_arPoint2;
  TiaoBuPointArray m_arPoint3;
  CArray<AcDbObjectId, const AcDbObjectId&> m_arIds;  // picked paths, in pick order, repeats kept

 private:
  void Reset();
  // The selection loop; false when it was cancelled.
  bool PickPaths();
  void TakeSelection(const ads_name ss);
  void CollectRecords();
  bool AppendEntity(CAcDbTiaoBu* entity);
};

class CCmdCreatePlanLine : public AcEdJig {
 public:
  DragStatus sampler() override { return kNoChange; }
  bool update() override { return true; }
  AcDbEntity* entity() const override { return nullptr; }
};
