/*
 * Gives send commands their small separate steps: choosing a dialog template, picking an entity,
 * naming work files, writing generator settings and vetting a picked path. The functions keep no
 * state of their own. Those that build file names read the data folder through the global language
 * strings without a null check, so that object must exist first. The pick fills in an object id of
 * the kind the path check opens.
 */
#include "plugin/send/SendSteps.h"

#include "common/core/NumberNarrowing.h"
#include "platform/cad/ed/ed.h"
#include "plugin/core/LangStrings.h"
#include "plugin/path/AcDbPath.h"
#include "common/path/TrackParam.h"
#include "plugin/send/DlgSelectCard.h"

UINT CardTemplateOfLanguage(DWORD language) {
  if (language == 2 || language == 4) return IDD_SELECT_CARD_EN;
  if (language == 3) return IDD_SELECT_CARD_RU;
  return IDD_SELECT_CARD_CN;
}

void MinimiseHost() {
  if (CWnd* frame = acedGetAcadFrame()) frame->ShowWindow(SW_MINIMIZE);
}

PickResult PickOneEntity(const resbuf* filter, AcDbObjectId& id) {
  for (;;) {
    ads_name ss;
    const int rc = acedSSGet(":S", nullptr, nullptr, filter, ss);
    if (rc == RTCAN) return ePickCancelled;
    if (rc != RTNORM) return ePickEnded;
    ads_name ent;
    const bool picked = acedSSName(ss, 0, ent) == RTNORM && acdbGetObjectId(id, ent) == Acad::eOk;
    acedSSFree(ss);
    // A selection that yields no object id asks again. The set is freed before this point because
    // the host allows only a limited number of them at once.
    if (!picked) continue;
    char handle[32] = {};
    id.handle().getIntoAsciiBuffer(handle);
    acutPrintf("\nHandle:%s", handle);
    return ePickMade;
  }
}

CString WorkFile(int card, LPCTSTR ext) {
  // Makes one folder level only, so the data folder itself must exist. The result is ignored, as
  // the call also fails when the folder is already there.
  CreateDirectory(g_pLangStrings->m_strDataPath + "\\Work", nullptr);
  CString file;
  file.Format("%s\\Work\\CN%d.%s", (LPCTSTR)g_pLangStrings->m_strDataPath, card, ext);
  return file;
}

CString WorkTaskFile(int card) { return WorkFile(card, "tsk"); }

void UpdateHF3BitIni(int cutCount, const std::function<const CTrackParam&(int)>& paramOf) {
  const CString ini = g_pLangStrings->m_strDataPath + "\\HF3Bit.INI";
  static const char* const kKeys[] = {"m_dwHfPOn", "m_dwHfPOff", "m_dwHfICurrent", "m_dwHfWireSpeed", "m_dwHfVF",
                                      "m_dwHfLimitSpeed"};
  const int last = cutCount < 0 ? 0 : (cutCount > 6 ? 6 : cutCount);
  // Running down to pass 0 lets the lower pass win when two share a switch code: a cut count of 3
  // writes 3, 2, 1, 0, and pass 0 has the last word.
  for (int pass = last; pass >= 0; --pass) {
    const CTrackParam& param = paramOf(pass);
    CString section;
    if (param.m_dwSwitchCode <= 7) section.Format("Type1_SwitchCode%d", static_cast<int>(param.m_dwSwitchCode));
    // Copied out: the record is packed.
    // Held to what the key's whole number can say: a word beyond it is not written wrapped round.
    const INT values[] = {NarrowToInteger<INT>(DWORD{param.m_dwPulseWidth}), NarrowToInteger<INT>(DWORD{param.m_dwPulseInterval}),
                          NarrowToInteger<INT>(DWORD{param.m_dwHFChannelCode}), NarrowToInteger<INT>(DWORD{param.m_dwSilkSpeed}),
                          NarrowToInteger<INT>(DWORD{param.m_dwVFSpeed}), NarrowToInteger<INT>(double{param.m_doLimitSpeed})};
    CString value;
    for (size_t i = 0; i < std::size(kKeys); ++i) {
      value.Format("%d", values[i]);
      WritePrivateProfileString(section, kKeys[i], value, ini);
    }
  }
}

bool AcceptTrackedPlanePath(AcDbObjectId id) {
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk || !obj) return false;
  bool accepted = false;
  // The class must match exactly, so an object of a derived class is refused before the cast.
  if (CAcDbPath::desc() && obj->isA() == CAcDbPath::desc()) {
    CAcDbPath* path = static_cast<CAcDbPath*>(obj);
    accepted = path->m_bTrackOK;
    if (accepted) path->highlight();
    else path->unhighlight();
  }
  // Reached for accepted and refused objects alike; one left open for reading would block a later
  // open for writing.
  obj->close();
  return accepted;
}
