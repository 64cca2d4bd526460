// CDocument, CView and CFrameWnd.
#include "platform/mfc/ui/DocView.h"
#include "platform/mfc/ui/DockContext.h"
#include "platform/mfc/ui/Menu.h"
#include "platform/mfc/ui/StatusBar.h"
#include "platform/mfc/ui/ToolTip.h"
#include "platform/mfc/ui/StandardTexts.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include "platform/mfc/Exceptions.h"
#include "platform/mfc/File.h"
#include "platform/mfc/MemFile.h"
#include "platform/win/paths.h"
#include "platform/win/replace_file.h"
#include "platform/mfc/ui/Dc.h"
#include "platform/mfc/ui/Dialog.h"
#include "platform/win/file_failures.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

// ---- CDocument ----

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
  ON_COMMAND(ID_FILE_SAVE, OnFileSave)
  ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

CDocument::~CDocument() {
  // Views may outlive the document. Clearing their pointer keeps a view's destructor from calling
  // RemoveView on a document that has gone.
  for (CView* v : m_views) v->m_pDocument = nullptr;
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName) {
  CFile file;
  CFileException fe;
  // A file that cannot be opened ends the call before anything in the document has changed.
  if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
    CString msg;
    msg.Format(kes::ui::StandardText(kes::ui::StdText::OpenFailed), lpszPathName);
    AfxMessageBox(msg, MB_ICONEXCLAMATION);
    return FALSE;
  }
  // The current contents are kept in memory: a file that cannot be read leaves them as they were.
  const BOOL wasModified = IsModified();
  CMemFile kept;
  bool canRestore = true;
  try {
    // With bNoFlushOnDelete the archive does not write during stack unwinding, so the explicit
    // Close is what brings the buffered data into the memory file.
    CArchive ar(&kept, CArchive::store | CArchive::bNoFlushOnDelete);
    ar.m_pDocument = this;
    Serialize(ar);
    ar.Close();
  } catch (CException* e) {
    e->Delete();
    // Opening goes on even when the contents could not be kept; a failed load then leaves an empty
    // document.
    canRestore = false;
  }
  DeleteContents();
  SetModifiedFlag(TRUE);  // dirty while loading
  bool ok = true;
  try {
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
    ar.m_pDocument = this;
    Serialize(ar);
    ar.Close();
  } catch (CUserException* e) {
    e->Delete();  // already reported by the code that threw it
    // This handler has to stand before the one for CException, its base class, or the user would
    // get a second message for the same failure.
    ok = false;
  } catch (CException* e) {
    e->Delete();
    CString msg;
    msg.Format(kes::ui::StandardText(kes::ui::StdText::BadFormat), lpszPathName);
    AfxMessageBox(msg, MB_ICONEXCLAMATION);
    ok = false;
  }
  file.Close();
  if (!ok) {
    // The partly loaded contents are removed first, so the restored ones are not mixed with them.
    DeleteContents();
    if (canRestore) {
      try {
        // Storing left the position at the end of the memory file, so it is rewound before
        // reading.
        kept.SeekToBegin();
        CArchive ar(&kept, CArchive::load | CArchive::bNoFlushOnDelete);
        ar.m_pDocument = this;
        Serialize(ar);
        ar.Close();
        // The flag was set to TRUE for the load. Putting the old value back keeps unsaved work
        // asking to be saved, and an unchanged document from asking.
        SetModifiedFlag(wasModified);
        UpdateAllViews(nullptr);
      } catch (CException* e) {
        e->Delete();
        DeleteContents();
      }
    }
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName) {
  // The document is stored into memory first and the file replaced whole afterwards: a failed
  // save (a write error, a full disk, a serializer that gives up) leaves the previous file intact.
  // A read-only file is not replaced, as the attribute asks.
  CMemFile mem;
  bool ok = true;
  int err = 0;
  const std::string path = kes::MapPath(lpszPathName ? lpszPathName : "");
  if (kes::IsReadOnlyFile(path)) {
    ok = false;
    // No write is attempted, so the error code is supplied by hand and the message can name a
    // reason.
    err = EACCES;
  } else {
    try {
      CArchive ar(&mem, CArchive::store | CArchive::bNoFlushOnDelete);
      ar.m_pDocument = this;
      Serialize(ar);
      // Close pushes the archive's buffer into the memory file; before it the length read below
      // could be too short.
      ar.Close();
    } catch (CException* e) {
      e->Delete();
      ok = false;
    }
  }
  if (ok) {
    // The length is read before Detach, which hands over the buffer and leaves the memory file
    // empty. From then on the buffer belongs to this function, hence the free below.
    const DWORD len = mem.GetLength();
    BYTE* bytes = mem.Detach();
    ok = kes::WriteFileReplacing(path, std::string_view(reinterpret_cast<const char*>(bytes), len));
    // errno is taken at once, before free or another call can change it. After a successful write
    // the value is not used.
    err = errno;
    std::free(bytes);
  }
  if (!ok) {
    // The reason on the command line and in the message, and a command-line run fails.
    const std::string file = lpszPathName ? lpszPathName : "";
    std::string reason;
    // The code is still 0 when the serializer threw an exception. There is no system reason to
    // give then, so the failure is only counted and the message goes out with an empty reason.
    if (err != 0) {
      reason = kes::SaveFailureReason(file, err);
      kes::ReportFailedSave(file, reason);
    } else {
      kes::CountFileFailure();
    }
    CString msg;
    msg.Format(kes::ui::StandardText(kes::ui::StdText::SaveFailed), lpszPathName);
    AfxMessageBox(kes::SaveFailureText((LPCTSTR)msg, file, reason).c_str(), MB_ICONEXCLAMATION);
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

void CDocument::OnCloseDocument() {
  DeleteContents();
  SetModifiedFlag(FALSE);
}

// TRUE tells the caller it may discard or replace the contents: nothing was changed, the save
// succeeded, or the user chose No. Cancel and a failed or cancelled save give FALSE.
BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  CString name = m_strTitle.IsEmpty() ? CString(kes::ui::StandardText(kes::ui::StdText::Untitled)) : m_strTitle;
  CString prompt;
  prompt.Format(kes::ui::StandardText(kes::ui::StdText::SaveChanges), (LPCTSTR)name);
  switch (AfxMessageBox(prompt, MB_YESNOCANCEL)) {
    case IDCANCEL: return FALSE;
    case IDYES: return DoFileSave();
    default: return TRUE;
  }
}

// A document without a path passes nullptr, which makes DoSave ask for one.
BOOL CDocument::DoFileSave() { return DoSave(m_strPathName.IsEmpty() ? nullptr : (LPCTSTR)m_strPathName); }

// With bReplace FALSE the file is written as a copy: the document keeps its own path and title.
BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace) {
  CString path = lpszPathName ? lpszPathName : "";
  if (path.IsEmpty()) {
    CString ext, filter;
    if (m_pDocTemplate) {
      m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt);
      m_pDocTemplate->GetDocString(filter, CDocTemplate::filterName);
    }
    if (!filter.IsEmpty()) filter = filter + "|*" + ext + "|" + kes::ui::StandardText(kes::ui::StdText::AllFiles) + "|*.*||";
    // The default extension is passed without its dot, so ".txt" becomes "txt" by starting one
    // character later in the same string.
    CFileDialog dlg(FALSE, ext.IsEmpty() ? nullptr : ((LPCTSTR)ext) + (ext[0] == '.' ? 1 : 0),
                    m_strTitle.IsEmpty() ? nullptr : (LPCTSTR)m_strTitle, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    filter.IsEmpty() ? nullptr : (LPCTSTR)filter);
    // Cancelling the file dialog counts as not saved. Through SaveModified this also stops the
    // close or open that asked for the save.
    if (dlg.DoModal() != IDOK) return FALSE;
    path = dlg.GetPathName();
  }
  if (!OnSaveDocument(path)) return FALSE;
  if (bReplace) SetPathName(path);
  return TRUE;
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL) {
  m_strPathName = lpszPathName ? lpszPathName : "";
  std::string p = (LPCTSTR)m_strPathName;
  // Both kinds of separator are accepted: "docs\a.txt" and "docs/a.txt" both give the title
  // "a.txt", and a name without a separator is used whole.
  size_t cut = p.find_last_of("\\/");
  SetTitle(p.substr(cut == std::string::npos ? 0 : cut + 1).c_str());
}

void CDocument::SetTitle(LPCTSTR lpszTitle) {
  m_strTitle = lpszTitle ? lpszTitle : "";
  // The frame that shows the document names it in its title.
  CWinApp* app = AfxGetApp();
  // The title text is refreshed only when the main window exists and shows this document;
  // otherwise the new title is just stored.
  if (auto* frame = app ? dynamic_cast<CFrameWnd*>(app->m_pMainWnd) : nullptr;
      frame && ::IsWindow(frame->m_hWnd) && frame->GetActiveDocument() == this)
    frame->OnUpdateFrameTitle(TRUE);
}

void CDocument::AddView(CView* pView) {
  // A view already in the list is not added again, so it gets one OnUpdate for each update of the
  // document.
  if (!pView || std::find(m_views.begin(), m_views.end(), pView) != m_views.end()) return;
  m_views.push_back(pView);
  pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView) {
  std::erase(m_views, pView);
  // The pointer is cleared only when it still names this document, since the view may have been
  // attached to another one meanwhile.
  if (pView && pView->m_pDocument == this) pView->m_pDocument = nullptr;
}

POSITION_T CDocument::GetFirstViewPosition() const {
  // A position is the view's index plus one, stored as a pointer, which leaves null free to mean
  // the end.
  return m_views.empty() ? nullptr : reinterpret_cast<POSITION_T>((uintptr_t)1);
}

CView* CDocument::GetNextView(POSITION_T& rPosition) const {
  // With two views, position 1 gives the first view and moves on to 2; position 2 gives the second
  // and becomes null. A position beyond the list, as after views were removed, gives nullptr and
  // ends the walk.
  size_t i = (size_t)reinterpret_cast<uintptr_t>(rPosition);
  if (i == 0 || i > m_views.size()) {
    rPosition = nullptr;
    return nullptr;
  }
  rPosition = i < m_views.size() ? reinterpret_cast<POSITION_T>((uintptr_t)(i + 1)) : nullptr;
  return m_views[i - 1];
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  // The loop runs over a copy because an OnUpdate may add or remove views, which would invalidate
  // iterators into the member list.
  for (CView* v : std::vector<CView*>(m_views))
    if (v != pSender) v->OnUpdate(pSender, lHint, pHint);
}

// The document's own handlers come first, then those of its template.
BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pDocTemplate ? m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

// ---- CView ----

BEGIN_MESSAGE_MAP(CView, CWnd)
  ON_WM_PAINT()
  ON_WM_CREATE()
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView() {
  // Leaving the document's list here keeps later updates from reaching a destroyed view.
  if (m_pDocument) m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CHILD | WS_VISIBLE;
  return CWnd::PreCreateWindow(cs);
}

int CView::OnCreate(LPCREATESTRUCT lpcs) {
  // The creation parameter is taken to be a CCreateContext without a check, so whoever creates a
  // view must pass that type or null. With null the view has no document until AddView is called.
  if (lpcs && lpcs->lpCreateParams) {
    auto* ctx = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (ctx->m_pCurrentDoc) ctx->m_pCurrentDoc->AddView(this);
  }
  return 0;
}

void CView::OnPaint() {
  // The paint context must live until OnDraw returns: its constructor begins the painting and its
  // destructor ends it.
  CPaintDC dc(this);
  OnDraw(&dc);
}

CFrameWnd* CView::GetParentFrame() const {
  // The search climbs through all parents, so a view nested inside other windows still finds its
  // nearest frame.
  for (CWnd* p = GetParent(); p; p = p->GetParent())
    if (p->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(p);
  return nullptr;
}

// A command the view does not handle goes to its document, and from there to the template.
BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pDocument ? m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

void CView::PostNcDestroy() {
  // Nothing may use the object after this when m_bAutoDelete is set, so such a view must come from
  // new.
  if (m_bAutoDelete) delete this;
}

// ---- CFrameWnd ----

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_MESSAGE(WM_MENUSELECT, OnMenuSelectMessage)
  ON_WM_SIZE()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() : m_pFloatingFrameClass(RUNTIME_CLASS(CMiniDockFrameWnd)) {}
CFrameWnd::~CFrameWnd() {
  m_menu.DestroyMenu();
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext) {
  // A menu that cannot be loaded is no failure; the frame is then made without one.
  if (lpszMenuName && m_menu.LoadMenu(lpszMenuName)) m_hMenu = m_menu.m_hMenu;
  // FWS_ADDTOTITLE is a frame option rather than a window style, so it is removed before the
  // window is created.
  dwStyle &= ~(DWORD)FWS_ADDTOTITLE;
  // The window is created hidden even when WS_VISIBLE was asked for. It is shown at the end, once
  // the client view exists and the layout is done.
  if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle & ~WS_VISIBLE, rect, pParentWnd, 0, pContext))
    return FALSE;
  CRect rc;
  GetClientRect(&rc);
  CREATESTRUCT cs{};
  cs.lpCreateParams = pContext;
  cs.cx = rc.Width();
  cs.cy = rc.Height();
  // A frame whose client cannot be made is taken down again, so no empty window remains.
  if (!OnCreateClient(&cs, pContext)) {
    DestroyWindow();
    return FALSE;
  }
  RecalcLayout();
  if (dwStyle & WS_VISIBLE) ShowWindow(SW_SHOW);
  return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  m_nIDHelp = nIDResource;
  CString title;
  if (const char* s = AfxFindStringResource(nIDResource)) {
    // The resource string holds several lines and the first is the window title: "Editor\nDoc"
    // gives "Editor".
    title = s;
    int nl = title.Find('\n');
    if (nl >= 0) title = title.Left(nl);
  }
  // Kept apart from the window text as the base from which OnUpdateFrameTitle builds each title.
  m_strTitle = title;
  if (!Create(nullptr, title, dwDefaultStyle, CRect(0, 0, 1024, 768), pParentWnd,
              kes::ui::FindMenuTemplate(nIDResource) ? MAKEINTRESOURCE(nIDResource) : nullptr, 0, pContext))
    return FALSE;
  // The frame shows the icon of its resource id, as its window class would give it.
  if (CWinApp* app = AfxGetApp(); app && !GetIcon(TRUE))
    if (HICON icon = app->LoadIcon(nIDResource)) {
      SetIcon(icon, TRUE);
      SetIcon(icon, FALSE);
    }
  return TRUE;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  // A frame without a context or a view class is valid: it has no view and creation still
  // succeeds.
  if (pContext && pContext->m_pNewViewClass && !CreateView(pContext, AFX_IDW_PANE_FIRST)) return FALSE;
  return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  CObject* obj = pContext->m_pNewViewClass->CreateObject();
  auto* view = dynamic_cast<CView*>(obj);
  if (!view) {
    delete obj;
    return nullptr;
  }
  CRect rc;
  GetClientRect(&rc);
  // The context reaches the view's OnCreate during this call, so the view is already attached to
  // its document when CreateEx returns.
  if (!view->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, rc, this, nID, pContext)) {
    delete view;
    return nullptr;
  }
  // The first view made becomes the active one, on which GetActiveDocument and the command routing
  // depend.
  if (!m_pViewActive) m_pViewActive = view;
  return view;
}

// Document "a.txt" in a frame titled "Editor" gives "a.txt - Editor". If either part is empty, the
// other stands alone without the dash.
void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  CDocument* doc = GetActiveDocument();
  CString title = m_strTitle;
  if (bAddToTitle && doc && !doc->GetTitle().IsEmpty())
    title = m_strTitle.IsEmpty() ? doc->GetTitle() : doc->GetTitle() + " - " + m_strTitle;
  CString now;
  GetWindowText(now);
  // Setting the text only when it differs avoids needless redrawing of the caption.
  if (now != title) SetWindowText(title);
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible) {
  OnUpdateFrameTitle(TRUE);
  // The view is initialized before the frame is shown, so its first painting finds it prepared.
  if (m_pViewActive) m_pViewActive->OnInitialUpdate();
  if (bMakeVisible) ActivateFrame();
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
  ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
  UpdateMenuStates();
  SetMessageText(AFX_IDS_IDLEMESSAGE);
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL) { m_pViewActive = pViewNew; }

// The document is found through the active view, so without one the title shows just the frame's
// name and closing asks nothing.
CDocument* CFrameWnd::GetActiveDocument() { return m_pViewActive ? m_pViewActive->GetDocument() : nullptr; }

BOOL CFrameWnd::SetMenu(CMenu* pMenu) {
  // Only the handle is taken. The frame's destructor destroys the menu loaded by Create, not one
  // set here.
  m_hMenu = pMenu ? pMenu->m_hMenu : nullptr;
  return TRUE;
}

namespace {
void UpdateItems(CFrameWnd* frame, CMenu* menu) {
  if (!menu) return;
  UINT n = menu->GetMenuItemCount();
  // GetMenuItemCount gives -1 on failure, which as a UINT is a huge number; the second condition
  // keeps the loop from running then.
  for (UINT i = 0; i < n && n != (UINT)-1; ++i) {
    // A submenu has no command of its own, so its items are updated instead.
    if (CMenu* sub = menu->GetSubMenu((int)i)) {
      UpdateItems(frame, sub);
      continue;
    }
    UINT id = menu->GetMenuItemID((int)i);
    // Separators have id 0 and popups -1; neither has a command to ask about.
    if (id == 0 || id == (UINT)-1) continue;
    CCmdUI ui;
    ui.m_nID = id;
    ui.m_nIndex = i;
    ui.m_pMenu = menu;
    ui.DoUpdate(frame, TRUE);
  }
}
}  // namespace

void CFrameWnd::UpdateMenuStates() { UpdateItems(this, GetMenu()); }

namespace {
// Part 0 (before the line break) or 1 (after it) of a command's string resource.
CString StringPart(UINT nID, int part) {
  // "Opens a file\nOpen" gives "Opens a file" for the status bar as part 0 and "Open" for the
  // tooltip as part 1. Without a line break the whole text is part 0 and the tooltip is empty.
  const char* s = nID ? AfxFindStringResource(nID) : nullptr;
  if (!s) return CString();
  CString text = s;
  int nl = text.Find('\n');
  if (part == 0) return nl >= 0 ? text.Left(nl) : text;
  return nl >= 0 ? text.Mid(nl + 1) : CString();
}
}  // namespace

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const { rMessage = StringPart(nID, 0); }
void CFrameWnd::GetToolTipString(UINT nID, CString& rTip) const { rTip = StringPart(nID, 1); }

CString CFrameWnd::GetIdleMessage() const {
  const char* s = AfxFindStringResource(AFX_IDS_IDLEMESSAGE);
  return s ? CString(s) : CString("Ready");
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText) {
  auto* bar = dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR));
  if (!bar || !::IsWindow(bar->m_hWnd)) return;
  CString text = lpszText ? lpszText : "";
  // The pane is written only when its text changes, so repeated calls cause no redrawing. A frame
  // without a status bar returned above.
  if (bar->GetPaneText(0) != text) bar->SetPaneText(0, text);
}

void CFrameWnd::SetMessageText(UINT nID) {
  CString text;
  if (nID == AFX_IDS_IDLEMESSAGE) text = GetIdleMessage();
  else GetMessageString(nID, text);
  SetMessageText(text);
}

LRESULT CFrameWnd::OnMenuSelectMessage(WPARAM wParam, LPARAM lParam) {
  // For a popup the low word is a position in the menu and not a command id, which is why popups
  // must be sorted out before a string is looked up.
  UINT id = LOWORD(wParam), flags = HIWORD(wParam);
  if (flags == 0xFFFF && lParam == 0) SetMessageText(AFX_IDS_IDLEMESSAGE);  // the menus closed
  else if (flags & (MF_POPUP | MF_SEPARATOR)) SetMessageText("");
  else SetMessageText(id);
  return 0;
}

BOOL CFrameWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (CWnd::OnNotify(wParam, lParam, pResult)) return TRUE;
  // A button's tooltip, from its command's string, unless a handler of the map gave one.
  auto* h = reinterpret_cast<NMHDR*>(lParam);
  if (h && h->code == TTN_NEEDTEXT) {
    auto* info = reinterpret_cast<NMTTDISPINFO*>(lParam);
    CString tip;
    GetToolTipString(static_cast<UINT>(h->idFrom), tip);
    // A tip longer than the buffer is cut to fit and still ends with a terminator.
    std::snprintf(info->szText, sizeof info->szText, "%s", tip.GetString());
    // The text lies in the notification structure itself, so it stays valid after the local string
    // has gone.
    info->lpszText = info->szText;
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return FALSE;
}

void CFrameWnd::OnIdleUpdateCmdUI() {
  // Each bar is looked up in the current list before it is touched, so one removed by an earlier
  // bar's handler is skipped.
  std::vector<CControlBar*> bars = m_listControlBars;  // a handler may add or remove bars
  for (CControlBar* bar : bars)
    if (std::find(m_listControlBars.begin(), m_listControlBars.end(), bar) != m_listControlBars.end() &&
        ::IsWindow(bar->m_hWnd))
      bar->OnUpdateCmdUI(this, TRUE);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  // The order decides who wins: the active view with its document and template, then the frame,
  // then the application. ID_FILE_SAVE thus ends at the document, while ID_FILE_NEW passes on to
  // the application unless something earlier handles it.
  if (m_pViewActive && ::IsWindow(m_pViewActive->m_hWnd) &&
      m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app ? app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

// A zero lParam with a high word of 0 (menu) or 1 (accelerator) is a command; control
// notifications carry a window handle and skip the state check. TRUE for a disabled command means
// it is dealt with, so it is not passed on.
BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A menu, toolbar or accelerator command that its update handler disables is not carried out.
  if (lParam == 0 && HIWORD(wParam) <= 1 && !kes::ui::QueryCommandState(this, LOWORD(wParam))) return TRUE;
  return CWnd::OnCommand(wParam, lParam);
}

void CFrameWnd::OnSize(UINT, int, int) { RecalcLayout(); }

void CFrameWnd::OnClose() {
  // The document asks first when it holds unsaved changes; its answer may keep the window.
  if (CDocument* doc = GetActiveDocument(); doc && !doc->SaveModified()) return;
  if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) {
    // Destroying the window may delete this object through PostNcDestroy, so the lines after it
    // use only the local app pointer and a global function.
    DestroyWindow();
    app->m_pMainWnd = nullptr;
    PostQuitMessage(0);
    return;
  }
  DestroyWindow();
}

void CFrameWnd::PostNcDestroy() {
  // This is the last step of the window's destruction; a frame with m_bAutoDelete set must
  // therefore be created with new.
  if (m_bAutoDelete) delete this;
}
