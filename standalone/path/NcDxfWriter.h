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

  // Asks for the file and writes it; "Create file failed!" when it cannot be written. FALSE when
  // nothing was written (cancelled or failed).
  BOOL WriteFile();
  // Writes the drawing into the named file under a temporary name and puts it in place once
  // complete; a previous file is kept as "<name>.bak" (replacing an older backup). FALSE, with
  // the previous file untouched, when the file cannot be written.
  static BOOL WriteDrawing(CAcDbDatabase& database, LPCTSTR fileName);

private:
  CNcCommandView* m_pView;
};
