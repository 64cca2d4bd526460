// CNcDoc: the one document. It owns the drawing database, the viewport and the undo manager,
// carries the drawing-aid switches and files a drawing as a .ncp file (header, viewport block,
// database).
#pragma once
#include "platform/mfc/ui/ui.h"
#include "standalone/framework/NcUndo.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcGeTolerance.h"
#include "standalone/model/NcViewport.h"

// The newest .ncp version this program writes and reads.
constexpr uint32_t kNcFileVersion = 1;

// The .ncp header.
#pragma pack(push, 1)
struct NcFileHeader {
  char magic[4];      // "NCP"
  char maker[32];     // "Brennic"
  uint32_t version;   // 1
  char notice[64];
  int32_t inchUnit;   // 0 millimetres, 1 inches
  uint8_t zeros[148];
};
#pragma pack(pop)
static_assert(sizeof(NcFileHeader) == 256);
static_assert(offsetof(NcFileHeader, version) == 36);
static_assert(offsetof(NcFileHeader, notice) == 40);
static_assert(offsetof(NcFileHeader, inchUnit) == 104);

class CNcDoc : public CDocument {
  DECLARE_DYNCREATE(CNcDoc)
public:
  CNcDoc();
  ~CNcDoc() override;

  // A new drawing starts with the stored settings (read again from the registry).
  BOOL OnNewDocument() override;
  // Cancels the running command, resets the viewport, deletes every entity, empties both undo
  // stacks.
  void DeleteContents() override;
  void Serialize(CArchive& ar) override;
  // An opened drawing whose saved view does not show all of its extents in the view it is shown
  // in is fitted and centred there, as Zoom All does; one whose saved view shows it all keeps it.
  BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
  // The check above for the view's size now: until the drawing is first painted or its view is
  // zoomed or panned, each new size of the view checks again (a drawing fitted once is fitted
  // again to the new size).
  void FitOpenedView();
  // The drawing has been painted: the view is the user's from now on.
  void EndOpenedView() { openedViewPending = false; }
  // Clears the idle highlight, empties the display list and lets every entity register again.
  void UpdateAll();
  void DrawAll(CDC* pDC);
  // A world point outside the view less a 10-pixel border becomes the view's centre (then UpdateAll).
  void EnsureVisible(const CAcGePoint2d& point);

  CNcUndoManager undoManager;
  CNcViewport* viewport;   // owned
  CAcDbDatabase database;
  CAcGeTolerance tolerance;
  INT osnapOn;
  INT polarOn;
  INT orthoOn;
  INT coordinateReadout;

private:
  bool openedViewPending = false;  // opened and not yet painted
  bool openedViewFitted = false;   // fitted since it was opened
  double openedView[3] = {};       // origin x, y and scale as opened or last fitted
};
