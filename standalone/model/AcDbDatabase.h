// The drawing: the ordered entities of the document, the id counter and the intersection table.
// It is the body of the document file.
#pragma once
#include <memory>
#include <vector>

#include "platform/mfc/mfc.h"
#include "standalone/model/AcDbEntityIterator.h"
#include "standalone/model/AcDbIntersectTable.h"
#include "standalone/model/AcGePoint2d.h"

class CAcDbCurveGrid;
class CAcDbEntity;
class CAcGeLine2d;
class CNcEntitySnapshot;
class CNcViewport;

// Fewer snapshots than this are replaced one by one.
constexpr size_t kAcDbBatchReplaceMin = 16;

// Entities handed out by the pick and selection operations.
typedef CArray<CAcDbEntity*, CAcDbEntity*> CAcDbEntityArray;

class CAcDbDatabase {
public:
  CAcDbDatabase();
  virtual ~CAcDbDatabase();
  CAcDbDatabase(const CAcDbDatabase&) = delete;
  CAcDbDatabase& operator=(const CAcDbDatabase&) = delete;

  // The document's viewport (not owned): entities build their screen cache on Add.
  void SetViewport(CNcViewport* pViewport) { m_pViewport = pViewport; }
  CNcViewport* GetViewport() const { return m_pViewport; }

  INT NewId();
  INT GetLastId() const { return m_nLastId; }
  // Appends the entity and takes it over; returns its own id (null entity: not added, 0).
  INT Add(CAcDbEntity* pEntity);
  // Unlinks and deletes the first entity with the id, with its display entry and intersection
  // records; 0 when no entity has it.
  int Remove(INT id);
  // Deletes every entity, resets the id counter and empties the intersection table.
  void RemoveAll();
  CAcDbEntity* FindById(INT id) const;
  // The one path through which commands change the drawing; 0 only for a null snapshot.
  int ReplaceFromSnapshot(const CNcEntitySnapshot* pSnapshot, int bComputeIntersections);
  // ReplaceFromSnapshot of each snapshot in order, with the same result; many at once take time in
  // proportion to their number rather than to it times the size of the drawing.
  void ReplaceFromSnapshots(const std::vector<const CNcEntitySnapshot*>& snapshots, int bComputeIntersections);
  // As ReplaceFromSnapshots of the entities' images, with the entities themselves taken over
  // (null ones are skipped): no image is written or read. bScreenCaches 0: the entities taken over
  // get no screen cache (for a caller that regenerates the display right after, RegenAll).
  void ReplaceWithEntities(const std::vector<CAcDbEntity*>& entities, int bComputeIntersections,
                           int bScreenCaches = 1);
  // Records where a curve entity entering the drawing meets the curves already there.
  void ComputeIntersections(CAcDbEntity* pEntity);
  // Empties the display list and lets every entity register again.
  void RegenAll();
  // A heap iterator over the entities; the caller deletes it.
  CAcDbEntityIterator* NewIterator() const;
  CAcDbIntersectTable& GetIntersectTable() { return m_intersections; }
  const CAcDbEntityList& GetEntityList() const { return m_entities; }
  int GetCount() const { return static_cast<int>(m_entities.GetCount()); }

  // The document body: intersection table, last id, entity count, the entities as objects.
  // A load that fails leaves the database empty.
  void Serialize(CArchive& ar);

  // ---- spatial queries ----
  // The box used to zoom to the whole drawing (an empty drawing gives -10 .. 10).
  void GetExtents(double& maxX, double& minX, double& maxY, double& minY) const;
  void PickAt(const CAcGePoint2d& pt, double aperturePixels, CAcDbEntityArray& out) const;
  // As PickAt, for curve entities that are not paths.
  void PickCurveAt(const CAcGePoint2d& pt, double aperturePixels, CAcDbEntityArray& out) const;
  // Curves (not paths) within 0.001 of the point, in drawing order.
  void PickCurvesThroughPoint(const CAcGePoint2d& pt, CAcDbEntityArray& out) const;
  void SelectWindow(const CAcGePoint2d& c1, const CAcGePoint2d& c2, CAcDbEntityArray& out) const;
  void SelectCrossing(const CAcGePoint2d& c1, const CAcGePoint2d& c2, CAcDbEntityArray& out) const;

protected:
  double ApertureToWorld(double pixels) const;
  // The query grid, made from the drawing when there is none.
  CAcDbCurveGrid& CurveGrid() const;
  // Unlinks and deletes the entity at the position, with its display entry and intersections (its
  // records stay when the caller takes them out itself).
  void RemoveAt(POSITION pos, bool withRecords = true);
  // ReplaceFromSnapshot's steps for the id: its first entity leaves, the new one (may be null) enters.
  void ReplaceOne(INT id, CAcDbEntity* pEntity, int bComputeIntersections);
  // The batch of ReplaceFromSnapshots over count items; next(i, id) gives the i-th item's entity
  // (or null) and sets its id, or returns false for an item that is skipped.
  template <class Next>
  void ReplaceBatch(size_t count, Next next, int bComputeIntersections);

  CNcViewport* m_pViewport;
  bool m_bScreenCaches = true;  // Add builds the entity's screen cache (when there is a viewport)
  CAcDbEntityList m_entities;  // owns the entities, in order of addition
  CAcDbIntersectTable m_intersections;
  INT m_nLastId;
  // The curves (not paths) by where they lie, for PickCurvesThroughPoint: made at its first call,
  // then kept by Add and RemoveAt; dropped by RemoveAll and when erased curves fill it.
  mutable std::unique_ptr<CAcDbCurveGrid> m_pCurveGrid;
};

// The database of the open document (null while none exists).
CAcDbDatabase* AcDbCurrentDatabase();

// Path kinds that the drawing model treats apart; the path classes are registered by their own
// library, so they are recognised by class name.
BOOL AcDbIsPath(const CObject* pOb);           // the 2-axis path and its subclasses
BOOL AcDbIsTaperPath(const CObject* pOb);      // the taper path
BOOL AcDbIsMultiPassPath(const CObject* pOb);  // the multi-pass path

// How the path library answers whether a taper or multi-pass path meets a straight edge (its
// EnumLines test); without a registered test such paths never meet an edge.
typedef BOOL (*AcDbPathEdgeTest)(CAcDbEntity* pPath, CAcGeLine2d& edge);
void AcDbSetPathEdgeTest(AcDbPathEdgeTest test);
