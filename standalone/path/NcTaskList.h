// CNcTaskList: the ordered paths the user picked for one output, with the link options and the
// running state of the writer (current point, program origin, block counter, template).
#pragma once
#include "platform/mfc/mfc.h"

class CAcDbPath;
class CNcIsoTemplate;

class CNcTaskList {
public:
  CNcTaskList();
  // Clears the highlight of every listed path.
  virtual ~CNcTaskList();
  CNcTaskList(const CNcTaskList&) = delete;
  CNcTaskList& operator=(const CNcTaskList&) = delete;

  // The program body WriteFile writes; here the paused program.
  virtual int WriteOutput(CArchive& ar);
  // The three program bodies; this class has no line vocabulary and writes none of them (0).
  virtual int WriteProgram(CArchive& ar);
  virtual int WriteProgramPaused(CArchive& ar);
  virtual int WriteProgramLinked(CArchive& ar);

  // 0 and no change for null, else the template to write with (not owned), 1.
  int SetTemplate(CNcIsoTemplate* pTemplate);
  CNcIsoTemplate* GetTemplate() const { return m_pTemplate; }
  int GetCount() const { return static_cast<int>(m_listPaths.GetCount()); }
  // Null when i is not an index of the list.
  CAcDbPath* GetAt(int i) const;
  // Removes a listed path and clears its highlight, or appends and highlights it; null is ignored.
  void Toggle(CAcDbPath* pPath);
  // Writes the program into the file under a temporary name and puts it in place once complete;
  // a previous file of that name is kept as "<name>.bak" (replacing an older backup). FALSE, with
  // the previous file untouched, when the file cannot be created or the program is not written
  // (an empty list, too many paths).
  BOOL WriteFile(LPCTSTR fileName);

  INT m_bContinuousCut;   // non-zero: a path reached by a cutting link follows without pauses
  INT m_bRapidDefault;    // what the send commands copy into each added path's rapid-link flag
  INT m_bCompensation;    // set while a compensation line is in force
  CTypedPtrList<CPtrList, CAcDbPath*> m_listPaths;  // not owned
  double m_doCurX, m_doCurY;        // last position written, micrometres
  double m_doOriginX, m_doOriginY;  // start of the first path, micrometres
  INT m_nBlock;                     // number of the next numbered line
  CNcIsoTemplate* m_pTemplate;      // not owned
};
