/*
 * Supplies the prompts and the add step of a jig that ties a point on the lower surface of a path
 * to one on the upper. Its base class brings in the first pick, and HandleAdd then runs its own
 * loop for the second.
 */
#include "plugin/commands/edit/CmdEditPathSyncLine.h"

#include "platform/cad/AcutPrint.h"

namespace {
const char kPromptAdd[] = "\n[增加同步线] 请选择同步线的第 1 个端点 <删除(D) / 全部删除(E)> :";
const char kPromptSecond[] = "\n[增加同步线] 请选择同步线的第 2 个端点 <删除(D) / 全部删除(E)> :";
const char kPromptDelete[] = "\n[删除同步线] 请选择需要删除的同步线 <增加(A) / 全部删除(E)> :";
const char kPromptDeleteAll[] = "\n[全部删除同步线] 请选择需要删除同步线的上下异形锥度轨迹 <增加(A) / 删除(D)> :";
const char kNoPoint[] = "\n无效点，请重新选择！";
const char kSameSurface[] = "\n*t同步点两端必须在不同表面！*";
const char kInvalid[] = "\n*无效点*";
}  // namespace

const char* CCmdEditPath_SyncLine::ModePrompt() const {
  if (m_nMode == kDelete) return kPromptDelete;
  if (m_nMode == kDeleteAll) return kPromptDeleteAll;
  return kPromptAdd;
}

void CCmdEditPath_SyncLine::HandleAdd() {
  Found found;
  if (!FindPt(m_ptPick, found)) {
    SetMessage(kNoPoint);
    return;
  }
  if (!Touch(found, true)) return;
  const kessync::SyncEnd first = found.end;
  for (;;) {
    setDispPrompt("%s", kPromptSecond);
    drag();
    if (m_nDragStatus == kCancel) {
      m_bStop = true;
      return;
    }
    // Enter is ignored here; only Esc, a keyword or a valid second end leaves the loop.
    if (m_nDragStatus == kNull) continue;
    if (m_nDragStatus != kNormal) {
      ParseKeyword();  // the first end is dropped
      return;
    }
    kessync::SyncEnd second;
    if (!kessync::LocatePt_OnSurfaces(m_ptPick.x, m_ptPick.y, m_ptPick.z, m_listEntBtm[m_nCurPath],
                                      m_listEntTop[m_nCurPath], second)) {
      acutPrintf("%s", kInvalid);
      continue;
    }
    // The first end is kept, so only the second has to be picked again.
    if (second.upper == first.upper) {
      acutPrintf("%s", kSameSurface);
      continue;
    }
    // The ends are sorted by surface, so they may be picked in either order.
    kessync::SyncEnd lower = first.upper ? second : first;
    kessync::SyncEnd upper = first.upper ? first : second;
    upper.z = m_pCurPath->m_zd_doh;
    AddRecord(lower, upper, false);
    return;
  }
}
