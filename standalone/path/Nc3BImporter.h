// CNc3BImporter: reads a 3B program (blocks "B x B y B J G<axis> <instruction>") and draws its moves
// from the drawing origin as lines and arcs, all of one file as one undo step. A block that cannot
// be read or drawn asks whether to go on; No leaves the drawing unchanged.
#pragma once
#include <istream>

#include "platform/mfc/mfc.h"
#include "standalone/model/AcGePoint2d.h"
#include "standalone/path/NcUndoScope.h"

class CNcCommandView;

class CNc3BImporter {
public:
  // Current point at the origin, not done, a new undo record for the document and view.
  CNc3BImporter(CNcDoc* pDocument, CNcCommandView* pView);
  // Done: the record is applied and handed to the undo manager; else it is dropped.
  virtual ~CNc3BImporter();
  CNc3BImporter(const CNc3BImporter&) = delete;
  CNc3BImporter& operator=(const CNc3BImporter&) = delete;

  // 0 when the file cannot be opened ("Can't open the 3B file:%s!") or the user stops at a bad
  // line; 1 and done after the last line. A file that draws nothing (no 3B program) is told on the
  // command line ("Nothing was imported from %s.") and fails a command-line run.
  int ImportFile(const char* path);
  // The lines of an opened program.
  int ImportStream(std::istream& in);

  // One upper-cased, trimmed program line: 1 when it was parsed and drawn.
  int ParseBlock(const CString& line);

  CAcGePoint2d current;
  INT done;
  double x, y, J;     // millimetres after parsing
  INT countAxis;      // 0 GX, 1 GY
  INT instruction;    // 1-4 L1-L4, 5-8 NR1-NR4, 9-12 SR1-SR4
  double radius;
  double ySign, xSign;

private:
  int DrawLine();
  int DrawArc();
  // The point of the arc after a travel d along the counted axis, relative to the centre; 0 when
  // the travel runs past the circle so that no point of it can be reached.
  int PointAtTravel(double sx, double sy, double d, CAcGePoint2d& pt) const;

  CNcCommandView* m_pView;
  int m_nDrawn = 0;  // moves drawn
  CNcUndoScope m_undo;
};
