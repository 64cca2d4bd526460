// CNcDxfWriter: the drawing as a minimal DXF file, one ENTITIES section of the records each
// entity writes, then the end-of-file marker.
#pragma once
#include "platform/mfc/mfc.h"

class CAcDbDatabase;
class CNcCommandView;

class CNcDxfWriter {
public:
  // The view whose drawing is written (not owned).
  explicit CNcDxfWriter(CNcCommandView* pView);
  virtual ~CNcDxfWriter();

  // Writes the view's drawing into the named file as WriteDrawing does; FALSE when the view has no
  // drawing or the file cannot be written.
  BOOL WriteFile(LPCTSTR fileName);
  // Writes the drawing into the named file under a temporary name and puts it in place once
  // complete; a previous file is kept as "<name>.bak" (replacing an older backup). FALSE, with
  // the previous file untouched, when the file cannot be written.
  static BOOL WriteDrawing(CAcDbDatabase& database, LPCTSTR fileName);

private:
  CNcCommandView* m_pView;
};
