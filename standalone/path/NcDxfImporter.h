// CNcDxfImporter: the receiver of DXF drawings. The DXF library walks the file and reports what it
// recognises; points, lines, arcs, circles and the segments of polylines become the drawing's own
// entities (arcs, circles and polylines seen from above in the plane of their extrusion), scaled by
// the header variable "$DIMLFAC", all of one import as one undo step. It takes the model only:
// what lies in paper space is left out. What it does not take is counted by kind.
#pragma once
#include <dxflib/dl_creationadapter.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/mfc/mfc.h"
#include "standalone/path/NcDxfBlocks.h"
#include "standalone/path/NcDxfGuard.h"
#include "standalone/path/NcUndoScope.h"

class CAcDbEntity;
class CAcGePoint2d;

class CNcDxfImporter : public DL_CreationAdapter {
public:
  // Scale 1, no polyline, a new undo record for the document and view.
  CNcDxfImporter(CNcDoc* pDocument, CNcCommandView* pView);
  // Applies the record (the entities enter the drawing) and hands it to the undo manager, also
  // when nothing was imported.
  ~CNcDxfImporter() override;

  void addPoint(const DL_PointData& data) override;
  void addLine(const DL_LineData& data) override;
  void addArc(const DL_ArcData& data) override;
  void addCircle(const DL_CircleData& data) override;
  void addPolyline(const DL_PolylineData& data) override;
  void addVertex(const DL_VertexData& data) override;
  void setVariableDouble(const std::string& key, double value, int code) override;
  // A block definition collects what is reported until its end and adds nothing by itself; each
  // reference adds the block's entities where it places them.
  void addBlock(const DL_BlockData& data) override;
  void endBlock() override;
  void addInsert(const DL_InsertData& data) override;

  // Lets the library read the named file into the importer; FALSE when it cannot be opened, is
  // too large, is no drawing (no section) or gives an extrusion direction that is not a finite
  // number (nothing is imported then). What was reported before damage in the file is kept.
  BOOL ReadFile(const char* path);
  // The same for a DXF text in memory.
  BOOL ReadText(const std::string& text);
  // The most items references may add to one import (a hundred thousand unless set before the
  // read).
  void SetPlacementBudget(long long budget) { m_budget = m_budgetSet = budget; }
  // The undo step the import collects into.
  CNcUndoScope& UndoScope() { return m_undo; }
  // What the import left out, as one line ("" when nothing): the entities of kinds it does not
  // take (splines, ellipses, hatches, texts, dimensions and the like), arcs and circles, and
  // polylines with arcs, that their tilted plane or a reference scaled unevenly would make
  // ellipses (named with that reason), references it cannot place or whose placing would pass the
  // budget, and the entities of paper space (as one kind); the kinds in the order they first
  // appear.
  std::string LeftOut() const { return m_leftOut.Text(); }
  // How many entities the import brought.
  long long Imported() const { return m_imported; }

  double scale;
  INT announcedCount;
  INT closed;
  INT vertexCount;
  double prevX, prevY;    // unscaled
  double firstX, firstY;  // unscaled
  double prevBulge;

private:
  // A polyline segment from (x1, y1) to (x2, y2) in the polyline's plane: a line, or the arc of its
  // bulge (see BulgeArc).
  void AddSegment(double x1, double y1, double x2, double y2, double bulge);
  void AddEntity(CAcDbEntity* pEntity);
  // The library reports an entity of the kind: the entities of kinds not taken that come before
  // it in the file are counted as left out first. True when the entity lies in paper space: it is
  // counted as left out then.
  bool Reached(NcDxfReported kind);
  // Counts the entities of kinds not taken from where the import stands up to the mark.
  void PassTo(size_t mark);
  // The map from the plane of the entity being reported (its extrusion direction and elevation)
  // into the drawing's coordinates; false, or null, for the drawing's own plane.
  bool EntityPlane(NcDxfPlace& place);
  const NcDxfPlace* EntityPlane();
  // Brings an arc, a circle or a polyline segment from its own plane (null: the drawing's) into
  // drawing coordinates; false, counted as left out, when seen from above it is no circle.
  bool FromOwnPlane(NcDxfItem& item, const NcDxfPlace* place);
  // Counts an arc, a circle or a polyline's arc segment left out for the reason ("tilted",
  // "scaled unevenly"): a polyline once where it is placed, however many arcs it has.
  void LeaveOutCurve(const NcDxfItem& item, const char* why);
  // An item of the drawing: into the open block definition, else placed into the drawing.
  void Put(const NcDxfItem& item);
  // Adds the item mapped by place (then scaled); a reference expands its block, depth deep. why:
  // the reason a map that is no similarity distorts, null at the drawing's level.
  void Emit(const NcDxfItem& item, const NcDxfPlace& place, int depth, const char* why = nullptr);
  void Expand(const NcDxfItem& item, const NcDxfPlace& place, int depth, const char* why);
  // What a block expanded depth deep places, counted before anything is placed: its entities,
  // and for each reference its cells times what its block places (one at least); a reference
  // whose count would take the block past the budget, and every reference after it, are left
  // out (from the item index cut on). Counted once per block and depth.
  struct Count {
    long long placed = 0;
    size_t cut = 0;
    bool named = false;  // the references cut were counted as left out
  };
  const Count& CountOf(const CNcDxfBlocks::Block& block, int depth);
  // What a reference expanded depth deep places (capped past the budget).
  long long PlacedBy(const NcDxfInsert& in, int depth);
  CNcDxfBlocks m_blocks;
  std::vector<const CNcDxfBlocks::Block*> m_expanding;  // the blocks being expanded, outermost first
  std::vector<NcDxfItem> m_deferred;  // drawing references to blocks defined further on
  long long m_budget;                 // items references may still add (a cell adding none counts one)
  long long m_budgetSet;              // the budget the import began with
  bool m_budgetFull = false;          // a drawing reference passed it: every later one is left out
  std::map<std::pair<const CNcDxfBlocks::Block*, int>, Count> m_counts;
  std::vector<const CNcDxfBlocks::Block*> m_counting;  // the blocks being counted
  long long m_cell = 0;               // the cell being placed (its serial number)
  std::pair<int, long long> m_polylineLeftOut{-1, -1};  // the polyline and cell last counted
  int m_polylines = 0;                // the polylines reported so far
  bool m_polylineLightweight = false;
  // A 3-D polyline is a contour where it lies flat: its segments wait here until its last vertex
  // tells whether all its vertices lie at one height; then they are put, or it is left out.
  bool m_polyline3d = false;
  bool m_polylineFlat = true;
  double m_polylineLowZ = 0.0, m_polylineHighZ = 0.0;  // the heights of its vertices so far
  std::vector<NcDxfItem> m_polylineWaiting;
  void EndPolyline3d();
  bool m_readDone = false;            // the library has reported the whole file
  CNcDxfLeftOut m_leftOut;
  long long m_imported = 0;
  // The vertex count of each polyline still to come, in file order (-1 for a lightweight one,
  // whose count the library announces itself).
  std::deque<INT> m_polylineCounts;
  // Where the import stands in the file's entities (see NcDxfScan::marks).
  std::vector<int32_t> m_marks;
  std::vector<bool> m_paper;
  std::vector<std::string> m_leftOutKinds;
  size_t m_mark = 0;
  std::vector<size_t> m_reportedAt[static_cast<int>(NcDxfReported::Count)];  // marks of each kind
  size_t m_reportedNext[static_cast<int>(NcDxfReported::Count)] = {};
  NcDxfPlace m_entityPlace;
  NcDxfPlace m_polylinePlace;     // the plane of the polyline whose vertices are coming
  bool m_polylineInPlane = false;  // its vertices need the map

  CNcUndoScope m_undo;
};

// Largest DXF file the import reads; a larger one is refused as unreadable.
constexpr long long kNcDxfMaxFileBytes = 256LL * 1024 * 1024;
