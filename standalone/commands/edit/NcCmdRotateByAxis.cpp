/*
 * Swaps selected lines and arcs for their foreshortened images. Picks fill the selection at steps
 * 0 and 1, a right click or typed text leads to step 2, and the number typed there becomes the
 * tilt angle. Tilt then builds the images in the work list and OnDone exchanges them for the
 * originals in one undo record. Both must handle the same kinds, as an original removed without an
 * image would vanish.
 */
#include "standalone/commands/edit/NcCmdRotateByAxis.h"

#include <cmath>
#include <vector>

#include "standalone/framework/NcParse.h"
#include "standalone/framework/NcUndo.h"
#include "standalone/model/AcDbArc.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbLine.h"
#include "standalone/model/AcGeMath.h"
#include "standalone/model/NcLangStrings.h"

CNcCmdRotateByAxis::CNcCmdRotateByAxis(CNcDoc* pDocument, CNcCommandView* pView, bool x)
    : CNcSelectCommand(pDocument, pView), aboutX(x) {
  aperture = 2;
  step = 0;
  trackFlag = 0;
  view->SetPrompt(g_pNcLangStrings->Text(aboutX ? NcText::RotXSelect : NcText::RotYSelect));
  savedCursorMode = view->SetCursorMode(8);
}

int CNcCmdRotateByAxis::Accepts(CAcDbEntity* e) {
  return !(AcDbIsPath(e) || AcDbIsTaperPath(e) || AcDbIsMultiPassPath(e));
}

void CNcCmdRotateByAxis::OnLButtonDown(UINT, int x, int y) {
  pressPixel = POINT{x, y};
  if (step == 0 || step == 1) SelectAt(ClickPoint(x, y), true);
}

void CNcCmdRotateByAxis::AskAngle(bool cursor) {
  step = 2;
  trackFlag = 0;
  if (cursor) HideCursorAndSetMode(2);
  // The text table has one angle prompt, which serves both commands.
  view->SetPrompt(g_pNcLangStrings->Text(NcText::RotXAngle));
}

void CNcCmdRotateByAxis::OnRButtonDown(UINT, int, int) {
  if (step == 0 && selection.GetCount() > 0) AskAngle(true);
}

// At step 0 text only ends the selection and is not read as an angle: the Y command takes even an
// empty line, the X command needs some text. A bad number or one over the limit leaves step at 2,
// so another can be typed.
int CNcCmdRotateByAxis::OnCommandText(CString text) {
  if (step == 0) {
    if (selection.GetCount() > 0) {
      if (!aboutX) AskAngle(false);
      else if (!text.IsEmpty()) AskAngle(true);
    }
    return 1;
  }
  if (step != 2) return 1;
  if (text.IsEmpty()) return 1;
  double value = 0;
  if (!ParseNumber(text, value)) return 0;
  if (std::fabs(value) > 60) {
    AfxMessageBox(g_pNcLangStrings->Text(NcText::RotAngleLimit), MB_OK);
    return 0;
  }
  // The sign can go because cosine is even: -30 and 30 give the same image. 60 itself is accepted
  // and gives the factor 0.5.
  tiltAngle = std::fabs(value) * kAcGePi / 180;
  Tilt();
  OnDone();
  return 1;
}

int CNcCmdRotateByAxis::Tilt() {
  workList.DeleteAll();
  CAcDbDatabase* db = view->Database();
  const double f = std::cos(tiltAngle);
  int tilted = 0;
  for (int i = 0; i < selection.GetCount(); ++i) {
    CAcDbEntity* e = selection.GetAt(i);
    if (auto* arc = dynamic_cast<CAcDbArc*>(e)) {
      CAcGeArc2dArray arcs;
      CAcGeArc2d geo = arc->GetGeArc();
      if (aboutX) geo.FitRotateByX(arcs, tiltAngle);
      else geo.FitRotateByY(arcs, tiltAngle);
      for (int k = 0; k < arcs.GetSize(); ++k) {
        auto* piece = new CAcDbArc;
        piece->SetGeArc(arcs[k]);
        piece->m_nId = db->NewId();
        workList.Add(piece);
      }
      ++tilted;
    } else if (auto* line = dynamic_cast<CAcDbLine*>(e)) {
      // Scaling the two ends is enough, as a straight line stays straight: about x at 60 degrees,
      // (10, 8) becomes (10, 4).
      auto squeeze = [&](const CAcGePoint2d& p) {
        return aboutX ? CAcGePoint2d(p.x, p.y * f) : CAcGePoint2d(p.x * f, p.y);
      };
      auto* image = new CAcDbLine(squeeze(line->GetStart()), squeeze(line->GetEnd()));
      image->m_nId = db->NewId();
      workList.Add(image);
      ++tilted;
    }
  }
  return tilted;
}

int CNcCmdRotateByAxis::OnDone() {
  CNcUndoRecord* record = NewRecord();
  // Only the lines and arcs have images: the other kinds keep their place in the drawing.
  for (int i = 0; i < selection.GetCount(); ++i) {
    CAcDbEntity* e = selection.GetAt(i);
    if (!e->IsKindOf(RUNTIME_CLASS(CAcDbArc)) && !e->IsKindOf(RUNTIME_CLASS(CAcDbLine))) continue;
    record->AddBefore(e->MakeUndoSnapshot(1));
    record->AddAfter(e->MakeUndoSnapshot(0));
  }
  for (int i = 0; i < workList.GetCount(); ++i) {
    record->AddAfter(workList.GetAt(i)->MakeUndoSnapshot(1));
    record->AddBefore(workList.GetAt(i)->MakeUndoSnapshot(0));
  }
  ClearAll();
  Commit(record);
  // The record is already committed, so the base end is called directly, without the replacing
  // commit of CNcSelectCommand.
  return CNcCommand::OnDone();
}
