// The taper process track command: a path becomes a track with sync points, a track is opened
// again, the sync-point panel's boxes, and Finish and Undo as one step.
#include <gtest/gtest.h>

#include <memory>

#include "platform/mfc/ui/Controls.h"
#include "standalone/commands/path/NcCmdCreateTaperTrack.h"
#include "standalone/commands/path/NcDlgSyncPoint.h"
#include "standalone/commands/path/tests/PathFixture.h"
#include "standalone/model/AcGeLine2d.h"
#include "standalone/path/AcDbPathConic.h"

namespace path_test {
namespace {

// Drives the taper process track command through its two picks, a plain path and an existing
// track. Square builds the contour, SquareTrack turns it into a track, and a click on its bottom
// edge takes the command to step 1, where the panel opens and clicks edit workTrack. Tick works
// the panel, so it needs that step reached first. Results are read back from the drawing through
// Tracks and PlainPaths once the command has ended.
class TaperTrackCommand : public PathFixture {
protected:
  // A closed path around the square (0,0)-(10,10), without lead-in.
  static CAcDbPath* Square() {
    auto* p = new CAcDbPath;
    const CAcGePoint2d c[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    // The fifth corner repeats the first, so the fourth line runs from (0,10) back to (0,0) and
    // the contour meets itself.
    for (int i = 0; i < 4; ++i) p->GetGePath()->AddCurve(new CAcGeLine2d(c[i], c[i + 1]));
    p->GetGePath()->SetClosed(1);
    return p;
  }
  // A taper process track made from the square path.
  static CAcDbPathConic* SquareTrack() {
    // The square is only needed while the track is constructed from it and is freed on return; the
    // caller gets the new track as a raw pointer.
    std::unique_ptr<CAcDbPath> path(Square());
    return new CAcDbPathConic(*path);
  }
  void RClick(double x, double y) {
    POINT p = Pixel(x, y);
    if (view.running) view.running->OnRButtonDown(0, p.x, p.y);
  }
  // The cast is unchecked, so this holds only between Start and the end of the command.
  CNcCmdCreateTaperTrack* Cmd() { return static_cast<CNcCmdCreateTaperTrack*>(view.running); }
  void Tick(int id) {
    std::string why;
    EXPECT_TRUE(kes::ui::UserClick(Cmd()->dialog->GetDlgItem(id)->m_hWnd, &why)) << why;
  }
  std::vector<CAcDbPathConic*> Tracks() const { return All<CAcDbPathConic>(); }
  // Paths() counts the tracks as well, so they are subtracted: one converted square gives 1 - 1 =
  // 0 plain paths.
  int PlainPaths() const { return static_cast<int>(Paths().size() - Tracks().size()); }
};

TEST_F(TaperTrackCommand, PathBecomesATrackWithItsSyncPointsAndUndoBringsItBack) {
  Enter({Square()});
  Start<CNcCmdCreateTaperTrack>();
  EXPECT_EQ("<Create Taper Process Track>Please Select the Process track that need be converted!", LastLine());
  Cmd()->OnDone();  // Finish before any pick: nothing, the command stays
  EXPECT_TRUE(Running());
  Click(5, 0);
  ASSERT_EQ(1, Cmd()->step);
  EXPECT_TRUE(Cmd()->dialog->IsWindowVisible());
  EXPECT_FALSE(Cmd()->dialog->GetDlgItem(kNcSyncEdit)->IsWindowVisible());  // "Edit Syn Point" stays hidden
  Tick(kNcSyncInsert);
  CAcDbPathConic* work = Cmd()->workTrack;
  struct Case {
    const char* name;
    double x, y;
    int count;  // sync points afterwards
  } cases[] = {
      {"on the bottom edge", 5, 0, 1},
      {"5 pixels off the path", 5, 0.5, 1},
      {"a segment end", 10, 0, 1},
      {"the start", 0, 0, 1},
      {"on the right edge", 10, 5, 2},
  };
  // The rows build on one another, each count being the running total: the first click gives 1,
  // the next three leave it at 1, and the right edge makes it 2.
  for (const Case& c : cases) {
    Move(c.x, c.y);
    Click(c.x, c.y);
    EXPECT_EQ(c.count, work->m_syncParams.GetSize()) << c.name;
  }
  Cmd()->dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);  // Finish
  EXPECT_FALSE(Running());
  ASSERT_EQ(1u, Tracks().size());
  EXPECT_EQ(0, PlainPaths());
  CAcDbPathConic* track = Tracks()[0];
  ASSERT_EQ(2, track->m_syncParams.GetSize());
  // The sync points lie on the contour where they were clicked.
  CAcGePoint2d p;
  // A sync point is stored as a parameter of the contour, so it is turned back into a point before
  // being compared with the click.
  ASSERT_TRUE(track->GetGePath()->GetPointAtParam(track->m_syncParams[0], p));
  EXPECT_LT(p.DistanceTo(CAcGePoint2d(5, 0)), 1e-9);
  ASSERT_TRUE(track->GetGePath()->GetPointAtParam(track->m_syncParams[1], p));
  EXPECT_LT(p.DistanceTo(CAcGePoint2d(10, 5)), 1e-9);
  view.undo.Undo();
  EXPECT_TRUE(Tracks().empty());
  EXPECT_EQ(1, PlainPaths());
  // Nothing is left after a single Undo, so replacing the path by the track was one step.
  EXPECT_FALSE(view.undo.CanUndo());
}

TEST_F(TaperTrackCommand, ATrackIsOpenedAgainAndItsSyncPointDeleted) {
  auto* old = SquareTrack();
  old->AddSyncPoint(0.5);
  Enter({old});
  Start<CNcCmdCreateTaperTrack>();
  Click(5, 0);
  ASSERT_EQ(1, Cmd()->step);
  CAcDbPathConic* source = Tracks()[0];
  EXPECT_EQ(source, Cmd()->sourceTrack);
  EXPECT_EQ(0, source->m_bShowMarkers);  // hidden while its copy is edited
  Tick(kNcSyncInsert);
  Tick(kNcSyncDelete);  // the boxes exclude each other
  EXPECT_FALSE(Cmd()->dialog->IsTicked(kNcSyncInsert));
  EXPECT_TRUE(Cmd()->dialog->IsTicked(kNcSyncDelete));
  CAcGePoint2d at;
  // The click position is worked out from the stored parameter 0.5, so it lands on the sync point
  // wherever that lies on the square.
  source->GetGePath()->GetPointAtParam(0.5, at);
  Move(at.x, at.y);
  Click(at.x, at.y);
  EXPECT_EQ(0, Cmd()->workTrack->m_syncParams.GetSize());
  Tick(IDOK);
  EXPECT_FALSE(Running());
  ASSERT_EQ(1u, Tracks().size());
  EXPECT_EQ(0, Tracks()[0]->m_syncParams.GetSize());
  view.undo.Undo();
  ASSERT_EQ(1u, Tracks().size());
  // Undo must bring back the track with its sync point and with markers showing, not in the hidden
  // state it had during editing.
  EXPECT_EQ(1, Tracks()[0]->m_syncParams.GetSize());
  EXPECT_NE(0, Tracks()[0]->m_bShowMarkers);
}

TEST_F(TaperTrackCommand, ThePanelOfTheLanguage) {
  // The language is global to the program, so it is put back at the end; the check in the loop is
  // an EXPECT, which lets a mismatch still reach that line.
  const DWORD saved = g_pNcLangStrings->m_dwLanguageID;
  for (auto [language, id] : {std::pair{1u, kNcSyncPointTemplateZh}, std::pair{2u, kNcSyncPointTemplateEn}}) {
    g_pNcLangStrings->m_dwLanguageID = language;
    CNcDlgSyncPoint panel(nullptr);
    EXPECT_EQ(id, panel.GetTemplateID()) << language;
  }
  g_pNcLangStrings->m_dwLanguageID = saved;
}

TEST_F(TaperTrackCommand, CancelShowsTheOpenedTrackAgainAndChangesNothing) {
  Enter({SquareTrack()});
  Start<CNcCmdCreateTaperTrack>();
  Click(5, 0);
  EXPECT_EQ(0, Tracks()[0]->m_bShowMarkers);
  // The right click is far from the 10 x 10 square and ends the command without Finish, so the
  // hidden track must reappear and no undo step may exist.
  RClick(50, 50);
  EXPECT_FALSE(Running());
  EXPECT_NE(0, Tracks()[0]->m_bShowMarkers);
  EXPECT_FALSE(view.undo.CanUndo());
}

}  // namespace
}  // namespace path_test
