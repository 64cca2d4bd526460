// The document manager: the open drawing, its lock for commands, and the stack of resource
// handles that commands push while their dialogs load.
#pragma once
#include <string>

#include "platform/cad/AcDbDatabase.h"
#include "platform/win/types.h"

namespace AcAp {
enum DocLockMode {
  kNone = 0x00,
  kAutoWrite = 0x01,
  kNotLocked = 0x02,
  kWrite = 0x04,
  kProtectedAutoWrite = 0x14,
  kRead = 0x20,
  kXWrite = 0x40,
};
}  // namespace AcAp

class AcApDocument : public AcRxObject {
  KES_DECLARE_HOST_MEMBERS(AcApDocument);

 public:
  AcDbDatabase* database() const;
  const char* fileName() const { return m_fileName.c_str(); }
  const char* docTitle() const { return m_title.c_str(); }
  // The strongest lock held now, kNotLocked when none.
  AcAp::DocLockMode lockMode(bool bIncludeMyLocks = true) const;
  AcAp::DocLockMode myLockMode() const { return lockMode(); }
  bool isQuiescent() const;
  int kesLockDepth() const { return m_lockDepth; }

  void kesSetFileName(const std::string& name);

 private:
  friend class AcApDocManager;
  std::string m_fileName, m_title = "Drawing1.dwg";
  int m_lockDepth = 0;
  AcAp::DocLockMode m_lockModes[32] = {};
};

class AcApDocManager : public AcRxObject {
  KES_DECLARE_HOST_MEMBERS(AcApDocManager);

 public:
  // The current document, or null when no drawing is open.
  AcApDocument* curDocument() const;
  AcApDocument* mdiActiveDocument() const { return curDocument(); }
  AcApDocument* document(const AcDbDatabase* db) const;
  int documentCount() const { return curDocument() ? 1 : 0; }

  // Locks are counted; each lock needs its unlock. A lock refused by the test hook answers the
  // status that was set for it and leaves the document unlocked.
  Acad::ErrorStatus lockDocument(AcApDocument* pDoc, AcAp::DocLockMode mode = AcAp::kWrite,
                                 const char* pGlobalCmdName = nullptr, const char* pLocalCmdName = nullptr,
                                 bool prompt = true);
  // eNotApplicable when the document holds no lock.
  Acad::ErrorStatus unlockDocument(AcApDocument* pDoc);

  // Makes the handle the class library's resource handle, keeping the one it replaces.
  void pushResourceHandle(HINSTANCE hNewResourceFile);
  // Restores the handle the last push replaced (nothing when the stack is empty).
  void popResourceHandle();

  // Queues a command string for the host's command line, as typed.
  Acad::ErrorStatus sendStringToExecute(AcApDocument* pAcTargetDocument, const char* pszExecute,
                                        bool bActivate = true, bool bWrapUpInactiveDoc = false,
                                        bool bEchoString = true);
};

AcApDocManager* acDocManagerPtr();
#define acDocManager acDocManagerPtr()

// Makes the module's resources current for the life of the object.
class CAcModuleResourceOverride {
 public:
  explicit CAcModuleResourceOverride(HINSTANCE hInst = nullptr);
  ~CAcModuleResourceOverride();
  CAcModuleResourceOverride(const CAcModuleResourceOverride&) = delete;
  CAcModuleResourceOverride& operator=(const CAcModuleResourceOverride&) = delete;
};

namespace kes::ed {
// Opens or closes the one document (the working database). Without a document, curDocument is null.
void SetDocumentOpen(bool open);
// The next lock fails with this status (tests).
void FailNextDocumentLock(Acad::ErrorStatus status = Acad::eNotApplicable);
// Depth of the resource-handle stack.
int ResourceStackDepth();
}  // namespace kes::ed
