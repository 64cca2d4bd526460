// CCmdEditPath_NodeJig: the frame of the commands that add and delete the nodes of 2-axis paths.
// It collects every 2-axis path of model space (their contour snap off while it runs), keeps a
// placeholder line as the dragged entity until a path is hit, reads points and keywords in one
// loop, touches a path at its first hit (a snapshot, open for writing, highlighted, optionally
// its per-pass element lists), draws the current path's node markers on the view, regenerates
// the touched paths at Enter and gives them back their snapshot's nodes and tracks at Esc.
// A member command supplies its modes, prompts, handlers, hit test, markers and the node data
// that regeneration and restore work on.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/cad/cad.h"
#include "platform/cad/ed/AcEdJig.h"
#include "platform/mfc/mfc.h"
#include "plugin/geometry/GeEntList.h"
#include "plugin/path/AcDbPath.h"

class CWnd;
class CDC;

typedef CList<CAcDbPath*, CAcDbPath*> CPathPtrList;

class CCmdEditPath_NodeJig : public AcEdJig {
 public:
  static constexpr int kMaxPaths = 20;
  static constexpr int kPasses = 7;
  // Colours of the markers (COLORREF values).
  static constexpr DWORD kGreen = 64000;     // red 0, green 250, blue 0
  static constexpr DWORD kRed = 250;         // red 250
  static constexpr DWORD kBlue = 0xFA0000;   // blue 250

  // One keyword pair and the mode it selects.
  struct Keyword {
    const char* shortWord;
    const char* longWord;
    int mode;
  };

  ~CCmdEditPath_NodeJig() override;
  CCmdEditPath_NodeJig(const CCmdEditPath_NodeJig&) = delete;
  CCmdEditPath_NodeJig& operator=(const CCmdEditPath_NodeJig&) = delete;

  // The whole command; the outcome is in the drawing and in the usage log.
  void RunCommand();
  // Every entity of model space opened for reading in turn; closed again unless keep returns true.
  static bool WalkModelSpace(const std::function<bool(AcDbEntity*)>& keep);
  // A marker dot of about 10 pixels at a world point.
  static void DrawDot(CDC& dc, const AcGePoint3d& p, DWORD colour);
  // Marker dots at world points in their colours, shown on the view's transient layer in place of
  // what the prompt showed before (a sampler's last cursor position) until the prompt ends.
  struct Dot {
    AcGePoint3d at;
    DWORD colour;
  };
  static void ShowDots(std::vector<Dot> dots);

  DragStatus sampler() override;
  bool update() override;
  AcDbEntity* entity() const override;

  // ---- state, readable by tests ----
  CWnd* m_pView;
  int m_nDragStatus;
  AcGePoint3d m_ptPick;
  AcDbEntity* m_pDragEntity;
  CAcDbPath* m_pCurPath;
  CPathPtrList m_listTouched;
  CPathPtrList m_listSnapshot;
  CPathPtrList m_listUntouched;
  int m_nMode;
  int m_nPathCount;
  int m_nCurPath;
  // Per touched path (members with pass slots only): the contour, its offset to each pass and
  // to the tab pass, as own elements numbered 10000, 10100, ...
  CGeEnt2dList m_listContour[kMaxPaths];
  CGeEnt2dList m_listPass[kMaxPaths][kPasses];
  CGeEnt2dList m_listTaiJie[kMaxPaths];

 protected:
  // passSlots: the member locates nodes on the passes and keeps the per-path element lists.
  explicit CCmdEditPath_NodeJig(bool passSlots);

  // ---- what a member supplies ----
  // The usage-log name; null for a member that logs nothing.
  virtual const char* LogName() const = 0;
  virtual const char* BuildPrompt() const = 0;
  // Printed after the mode prompt (the box members ask for the box's first corner).
  virtual const char* ExtraPrompt() const { return nullptr; }
  virtual const Keyword* Keywords(int& count) const = 0;
  // The handler of the current mode, with m_ptPick; false ends the command (restore, no log).
  virtual bool HandlePoint() = 0;
  // The member's points drawn as dots, with their colour.
  virtual void MarkerPoints(std::vector<AcGePoint3d>& points, DWORD& colour) const = 0;
  // Drawn on the view after the markers (a rubber box, say).
  virtual void DrawOverlay(CDC& dc) { (void)dc; }
  // Called for a newly touched path after the frame's steps.
  virtual void OnTouched(CAcDbPath* path) { (void)path; }
  // Called at collection for every model-space entity that is not a 2-axis path (open for reading).
  virtual void CollectOther(AcDbEntity* entity) { (void)entity; }
  // The member's own dragged entity in place of the placeholder line; null for the placeholder.
  virtual AcDbEntity* CreateDragEntity() { return nullptr; }
  // Regeneration of one touched path (Enter).
  virtual void RegeneratePath(CAcDbPath* path);
  // The member's node data of path replaced by the snapshot's (Esc); tracks are the frame's.
  virtual void RestoreNodes(CAcDbPath* path, CAcDbPath* snapshot) = 0;

  // ---- the frame's steps, for the members ----
  enum class Hit { kHit, kMiss, kFull };
  // The frame's search order: the current path, the other touched paths, the untouched paths (the
  // first hit is touched). A hit makes the path current and the dragged entity. kFull: the hit
  // path would be one touch too many; the limit message is set as the prompt.
  Hit LocatePath(const std::function<bool(CAcDbPath*)>& hits);
  // First touch: snapshot, highlight, pass lists, OnTouched; the path becomes current. False
  // when the slots are full.
  bool TouchPath(CAcDbPath* path);
  void MakeCurrent(int index);
  CAcDbPath* TouchedAt(int index) const;
  int IndexOfTouched(const CAcDbPath* path) const;
  bool HasPassSlots() const { return m_bPassSlots; }
  // Offset of pass i (0..6) of a path and its compensation side (-1, 0, +1).
  static double PassOffset(const CAcDbPath* path, int i);
  static int PassSide(const CAcDbPath* path);
  // Reads the text typed instead of a point and changes the mode, or sets the invalid-input text.
  void ParseKeyword();
  void SetMessage(const char* text) { setDispPrompt("%s", text); }
  // The frame's drag with the placeholder (the box members ask for a second point this way).
  int DragForPoint();
  // The contour of a path as own numbered elements, its offset to each pass and to the tab pass.
  static void BuildPassListsInto(const CAcDbPath* path, CGeEnt2dList& contour, CGeEnt2dList* passes,
                                 CGeEnt2dList& tab);

  // Where a point lies on the passes of a slot: the tab pass first (cut 0), then passes 0..6.
  struct PassPlace {
    int pass = -1;
    bool onTab = false;
    CGeEnt2d* element = nullptr;  // the slot's element holding the point
    int index = 0;                // its index in the pass list
    double param = 0;             // fraction of its length at the foot point
    AcGePoint2d foot;
    bool inserted = false;        // an element the offset inserted (id off the hundreds)
    bool hasContour = false;      // the contour point at the same fraction was found
    AcGePoint2d contour;
  };
  // False when no pass list of the slot holds the point (tolerance 0.0001).
  bool PlaceOnPasses(const AcGePoint3d& pt, int slot, PassPlace& place) const;
  // The place written into a node record (pass, tab and inserted flags, element, fraction, the
  // point on the pass and, when found, on the contour).
  template <class Node>
  static void SetNodePlace(Node& node, const PassPlace& place) {
    node.m_bOnTaiJie = place.onTab ? 1 : 0;
    node.m_bInsertedEnt = place.inserted ? 1 : 0;
    if (place.hasContour) {
      node.m_ptRef.x = place.contour.x;
      node.m_ptRef.y = place.contour.y;
    }
    node.m_nEntId = place.element->m_nID;
    node.m_ptNode.x = place.foot.x;
    node.m_ptNode.y = place.foot.y;
    node.m_nPass = place.pass;
    node.m_nEntIndex = place.index;
    node.m_doParam = place.param;
  }
  // The point on one of the path's track polylines, with the foot point on the first track hit.
  static bool LocateOnPathTracks(CAcDbPath* path, const AcGePoint3d& pt, AcGePoint3d& foot);
  static bool PtIsOnPathTracks(CAcDbPath* path, const AcGePoint3d& pt);
  // Dots of about 10 pixels at the world points, in the colour.
  void DrawDots(CDC& dc, const std::vector<AcGePoint3d>& points, DWORD colour) const;

 private:
  bool CollectPaths();
  void AddPlaceholder();
  void ErasePlaceholder();
  void BuildPassLists(int slot, CAcDbPath* path);
  void FreePassLists();
  void DrawNodeMarkers();
  void RegenerateTouched();
  void RestoreTouched();
  void EndCommand();

  bool m_bPassSlots;
  AcDbObjectId m_idPlaceholder;
  AcDbEntity* m_pPlaceholder;
};

// Typed text upper-cased and trimmed on the left and then on the right, as keywords compare.
std::string NodeJig_NormaliseKeyword(const char* text);
// The invalid-input text of the string set.
const char* NodeJig_InvalidInputText();
// The message that refuses a path beyond the touched-path slots.
const char* NodeJig_TooManyPathsText();
