// CNcDxfImporter: the receiver of DXF drawings. The DXF library walks the file and reports what it
// recognises; points, lines, arcs, circles and the segments of polylines become the drawing's own
// entities (arcs, circles and polylines seen from above in the plane of their extrusion), scaled by
// the header variable "$DIMLFAC", all of one import as one undo step. What it does not take is
// counted by kind.
#pragma once
#include <dxflib/dl_creationadapter.h>

#include <deque>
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
  // too large, is no drawing (no section) or holds a line longer than the library reads (nothing
  // is imported then). What was reported before damage in the file is kept.
  BOOL ReadFile(const char* path);
  // The same for a DXF text in memory.
  BOOL ReadText(const std::string& text);
  // The most items references may add to one import (a million unless set before the read).
  void SetPlacementBudget(long long budget) { m_budget = budget; }
  // The undo step the import collects into.
  CNcUndoScope& UndoScope() { return m_undo; }
  // What the import left out, as one line ("" when nothing): the entities of kinds it does not
  // take (splines, ellipses, hatches, texts, dimensions and the like), curves a reference would
  // distort, curves whose plane is seen edgewise, and references it cannot place; the kinds in
  // the order they first appear.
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
  // it in the file are counted as left out first.
  void Reached(NcDxfReported kind);
  // Counts the entities of kinds not taken from where the import stands up to the mark.
  void PassTo(size_t mark);
  // The map from the plane of the entity being reported (its extrusion direction and elevation)
  // into the drawing's coordinates; false, or null, for the drawing's own plane.
  bool EntityPlane(NcDxfPlace& place);
  const NcDxfPlace* EntityPlane();
  // Brings an arc, a circle or a polyline segment from its own plane (null: the drawing's) into
  // drawing coordinates; false, counted as left out, when seen from above it is no circle.
  bool FromOwnPlane(NcDxfItem& item, const NcDxfPlace* place);
  // An item of the drawing: into the open block definition, else placed into the drawing.
  void Put(const NcDxfItem& item);
  // Adds the item mapped by place (then scaled); a reference expands its block, depth deep.
  void Emit(const NcDxfItem& item, const NcDxfPlace& place, int depth);
  void Expand(const NcDxfItem& item, const NcDxfPlace& place, int depth);
  CNcDxfBlocks m_blocks;
  std::vector<const CNcDxfBlocks::Block*> m_expanding;  // the blocks being expanded, outermost first
  std::vector<NcDxfItem> m_deferred;  // drawing references to blocks defined further on
  long long m_budget;                 // items references may still add (a cell adding none counts one)
  bool m_readDone = false;            // the library has reported the whole file
  CNcDxfLeftOut m_leftOut;
  long long m_imported = 0;
  // The vertex count of each polyline still to come, in file order (-1 for a lightweight one,
  // whose count the library announces itself).
  std::deque<INT> m_polylineCounts;
  // Where the import stands in the file's entities (see NcDxfScan::marks).
  std::vector<int32_t> m_marks;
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
