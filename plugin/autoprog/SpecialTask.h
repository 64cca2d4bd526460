// What the special-workpiece task commands share: the point sequence, the kind-2 task file they
// write without a path entity, the hand-over to the controller, and the settings helpers.
// Every command (dental file, lathe, spiral key) is a plain class with Edit_Param, Calc_Points
// and Write_Tsk; RunSpecialTask runs the same steps for each.
#pragma once
#include <algorithm>
#include <functional>
#include <vector>

#include "common/path/TrackParam.h"
#include "platform/mfc/mfc.h"

// Points a buffer of a task written as it is made holds: 208 KiB of records (and 96 KiB of
// points, little enough for the allocator to keep between tasks).
constexpr size_t kTskPointBatch = 4096;

// X (along the workpiece axis), Y (across it) and W (rotary travel), millimetres, in parallel.
// With a sink the list is a buffer: every m_nBatch points go to the sink and leave the list, so
// a task is written as it is made, in memory of one batch.
struct CTskPointList {
  std::vector<double> x, y, w;
  std::function<void(const CTskPointList&)> m_sink;
  size_t m_nBatch = 0;   // 0: no sink, the list keeps every point
  size_t m_nPassed = 0;  // points handed to the sink so far

  void Add(double px, double py, double pw) {
    x.push_back(px);
    y.push_back(py);
    w.push_back(pw);
    if (m_nBatch != 0 && x.size() >= m_nBatch) Pass();
  }
  // The points held go to the sink (when there is one) and leave the list.
  void Pass() {
    if (m_sink) m_sink(*this);
    m_nPassed += Count();
    x.clear();
    y.clear();
    w.clear();
  }
  // Room for n more points (growing at least twofold, so that many small moves stay linear); a
  // buffer never grows past its batch.
  void Reserve(size_t n) {
    if (m_nBatch != 0) n = std::min(n, m_nBatch);
    const size_t need = x.size() + n;
    if (need <= x.capacity()) return;
    const size_t room = std::max(need, 2 * x.capacity());
    x.reserve(room);
    y.reserve(room);
    w.reserve(room);
  }
  void Clear() {
    x.clear();
    y.clear();
    w.clear();
  }
  bool IsEmpty() const { return x.empty() || y.empty() || w.empty(); }
  size_t Count() const { return std::min(x.size(), std::min(y.size(), w.size())); }
};

// Targets of a special task: card 1, the virtual card, or a file chosen in the dialog.
enum : INT { kTargetFile = -1, kTargetVirtual = 0, kTargetCard1 = 1 };

// Writes the kind-2 task file: the header, one parameter record of the process record named
// name (the record's pause-at-end set), one 52-byte record per point. The file is written whole
// under a temporary name; the previous file is kept as "<file>.bak" (an older backup replaced)
// and only then replaced, so a failure leaves the previous task as it was. False on failure.
bool WriteSpecialTsk(LPCTSTR file, const CTskPointList& points, const CTrackParam& param, const char* name);

// The same file with its points made by make into a buffer as they are written (make gets an
// empty list whose sink writes them), memory bounded by the buffer whatever the task's length.
// False on failure, and when more points come than the header's record count holds.
bool WriteSpecialTskAsMade(LPCTSTR file, const std::function<void(CTskPointList&)>& make, const CTrackParam& param,
                           const char* name);

// One 52-byte point record of that file written at the file's position (the class library's
// exception when the file refuses it).
void WriteSpecialTskPoint(CFile& file, double x, double y, double w);

// After the points are computed: writes the task (write(path)) to the chosen file and opens its
// folder, or to "<data>\Work\CN<target>.tsk" and hands it to the controller of that card.
void DeliverSpecialTask(INT target, const CString& chosenFile, const std::function<bool(LPCTSTR)>& write);

// The steps every special-task command runs: its dialog, its points, its file, the controller.
template <class TCmd>
void RunSpecialTask(TCmd& cmd) {
  CString file;
  if (!cmd.Edit_Param(file)) return;
  CTskPointList points;
  cmd.Calc_Points(points);
  if (points.IsEmpty()) return;
  DeliverSpecialTask(cmd.m_nTarget, file, [&](LPCTSTR path) { return cmd.Write_Tsk(path, points); });
}

// The factory database editor on a copy of the record as a one-cut set; on OK the record takes the
// first cut back, with the message when the editor ended with another number of cuts.
void EditSpecialTaskParamDatabase(CTrackParam& record, const char* oneCutMessage);

// x rounded up to whole turns, a value within 0.0001 of a whole number counting as that number.
double RoundUp_Turns(double x);

// The module's settings file "<module>\VoskArx.INI".
CString SpecialTaskIniFile();
// A number kept as text (read with atof, at most 127 characters), and written as "%f".
double ReadIniDouble(LPCTSTR section, LPCTSTR key, LPCTSTR def, LPCTSTR file);
void WriteIniDouble(LPCTSTR section, LPCTSTR key, double value, LPCTSTR file);
void WriteIniInt(LPCTSTR section, LPCTSTR key, INT value, LPCTSTR file);
