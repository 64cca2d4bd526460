// CNcSendCommand: what the send commands share: the pick cursor and their prompt for their
// lifetime, the choice of the target card, picking paths, the task file's name, and the hand-over
// to the controller program (or its start) with the main window minimised.
#pragma once
#include <functional>

#include "common/cards/CardStatus.h"
#include "standalone/framework/NcCommand.h"
#include "standalone/model/AcDbDatabase.h"
#include "standalone/model/AcDbEntity.h"
#include "standalone/model/NcText.h"


// The cursor mode of picking.
constexpr int kNcSendCursorMode = 8;

class CNcSendCommand : public CNcCommand {
public:
  // With a view: the pick cursor, the kept prompt and this command's own; with panelKeys the key
  // messages stay with the command's panel.
  CNcSendCommand(CNcDoc* pDocument, CNcCommandView* pView, NcText prompt, bool panelKeys);
  // The kept prompt back, the keys to the command line again, a repaint.
  ~CNcSendCommand() override;

  // The card selection dialog: 1 with the card (and for -1 the chosen file and folder), 0 on
  // Cancel.
  int ChooseCard();

  INT card;             // 0 to 6, or -1 for the chosen file
  CString chosenFile;   // card -1: the file and its folder
  CString chosenFolder;

protected:
  // The pick point of a click: the object-snap point when the snap found one, else the pixel.
  CAcGePoint2d PickPoint(int x, int y);
  // The first entity of class T whose hit test accepts the pick point, or null.
  template <class T>
  T* PickFirst(int x, int y) {
    const CAcGePoint2d at = PickPoint(x, y);
    CAcDbDatabase* db = view ? view->Database() : nullptr;
    if (db == nullptr) return nullptr;
    const CAcDbEntityList& list = db->GetEntityList();
    for (POSITION pos = list.GetHeadPosition(); pos;) {
      auto* e = dynamic_cast<T*>(static_cast<CAcDbEntity*>(list.GetNext(pos)));
      if (e != nullptr && e->IsPointOn(at)) return e;
    }
    return nullptr;
  }
  // "<program folder>\Work\CN<card>.tsk" (the Work folder created when missing), or the chosen
  // file for card -1.
  CString TaskFileName() const;
  // The task written by write into the task file (its name given); false, after "\nCreate file
  // error!", when it could not be written: then nothing is handed over.
  bool WriteTask(const std::function<BOOL(LPCTSTR fileName)>& write) const;
  // A task written for a card goes to its controller (or starts the controller program), and the
  // main window is minimised, also after a failed start; a chosen file's folder is opened.
  void DeliverTask() const;
  // Tells a running controller of the card that the task is ready, or starts the controller
  // program with the card's number; FALSE, after the failure text and the command line were
  // shown, when it could not be started.
  BOOL HandOver(ControllerProgram program, NcText failure) const;
  // Card -1: opens the chosen folder in the shell, when it is an existing folder.
  void OpenChosenFolder() const;

private:
  bool m_bPanelKeys;
};

// "<program folder>\Work".
CString NcWorkFolder();
