// Prints a .qyt process database as text: the header, then every record with its levels, head
// numbers, date, label and steps. Usage: qytdump FILE [OEM skin, default 17].
// The passwords are not printed.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "plugin/core/GlobalParam.h"
#include "plugin/procdb/makers/ExpertLists.h"
#include "plugin/procdb/makers/HFWord.h"
#include "plugin/procdb/makers/QytDatabase.h"

namespace {
// The braces pass printf plain double and DWORD values and refuse a narrowing conversion, which a
// bare variadic argument would let through unnoticed.
void PrintStep(int n, const tagQytStep& s, bool words) {
  std::printf("    cut %d: offset %.4f mm, tracking %u, wire speed %u, speed limit %.1f, group %u\n", n,
              double{s.m_doOffset}, DWORD{s.m_dwTracking}, DWORD{s.m_dwWireSpeed}, double{s.m_doLimitSpeed},
              DWORD{s.m_dwGroupNo});
  std::printf("      codes %u %u %u %u %u %u\n", DWORD{s.m_dwCode1}, DWORD{s.m_dwCode2}, DWORD{s.m_dwCode3},
              DWORD{s.m_dwCode4}, DWORD{s.m_dwCode5}, DWORD{s.m_dwCode6});
  if (!words) return;
  int thickness, pulseWidth, interval, peak, servo, gap, tension, material;
  // Codes 1 and 2 together carry eight packed settings, and the first eight arguments are outputs.
  // main clears words for a skin other than 17, and the step then shows its raw codes alone.
  Unpack_HFWord(thickness, pulseWidth, interval, peak, servo, gap, tension, material, s.m_dwCode1, s.m_dwCode2);
  std::printf(
      "      thickness class %d, pulse width %d, interval %d, peak current %d, servo %d, gap voltage %d, "
      "tension %d, material %d\n",
      thickness, pulseWidth, interval, peak, servo, gap, tension, material);
}

void PrintRecord(const char* list, const tagQytRecord& r, bool words) {
  int y, mo, d, h, mi, s;
  r.Get_Date(y, mo, d, h, mi, s);
  CString label;
  // The label is built from the number of steps in the list, levels 2 and 3 (counted from 0) and
  // the process number, while the line below prints the record's own step count field.
  Format_ProcessLabel(label, static_cast<int>(r.m_lstSteps.GetCount()), r.m_byLevel[2], r.m_byLevel[3],
                      static_cast<int>(r.m_dwProcessNo));
  std::printf("%s record %u (%s), %u steps, dated %04d-%02d-%02d %02d:%02d:%02d\n", list, DWORD{r.m_dwProcessNo},
              static_cast<LPCTSTR>(label), DWORD{r.m_dwStepCount}, y, mo, d, h, mi, s);
  std::printf("  levels");
  for (BYTE b : r.m_byLevel) std::printf(" %u", b);
  // Roughness and efficiency are held in thousandths: a stored 850 prints as 0.850.
  std::printf("\n  compensation %u um, roughness %.3f, efficiency %.3f, value A %u\n", DWORD{r.m_dwCompensation},
              r.m_dwRoughness * 0.001, r.m_dwEfficiency * 0.001, DWORD{r.m_dwValueA});
  int n = 1;
  // GetNext returns the current step and moves pos on, so the loop ends when pos becomes null and
  // an empty list prints no cuts.
  for (POSITION pos = r.m_lstSteps.GetHeadPosition(); pos;) PrintStep(n++, *r.m_lstSteps.GetNext(pos), words);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: qytdump FILE [OEM skin]\n");
    return 2;
  }
  // atoi turns text without a leading number into 0, so such an argument counts as a skin other
  // than 17 and the decoded settings are left out.
  g_pGlobalParam->m_dwOemSkin = argc > 2 ? static_cast<DWORD>(std::atoi(argv[2])) : 17;
  CQytDatabase db;
  const QytLoadResult result = db.Load_File(argv[1]);
  // A file that does not open is reported by its path, other failures by the message the database
  // kept. Both exit with 1, a missing argument with 2.
  if (result == QytLoadResult::NotOpened) {
    std::fprintf(stderr, "%s: cannot be opened\n", argv[1]);
    return 1;
  }
  if (result != QytLoadResult::Loaded) {
    std::fprintf(stderr, "%s\n", static_cast<LPCTSTR>(db.Get_LoadMessage()));
    return 1;
  }
  const tagQytFileHeader& h = db.Header();
  std::printf("%s: OEM skin %u, %u factory and %u user records\n", argv[1], g_pGlobalParam->m_dwOemSkin,
              DWORD{h.m_dwFactoryCount}, DWORD{h.m_dwUserCount});
  const bool words = g_pGlobalParam->m_dwOemSkin == 17;
  for (bool user : {false, true}) {
    const CQytRecordList& list = db.List(user);
    for (POSITION pos = list.GetHeadPosition(); pos;) PrintRecord(user ? "user" : "factory", *list.GetNext(pos), words);
  }
  return 0;
}
