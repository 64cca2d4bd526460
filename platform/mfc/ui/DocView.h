// The document/view architecture: CDocument, CView, CFrameWnd and the single-document template.
// A command travels view -> document -> frame -> application (the first handler takes it); a
// menu command whose update handler disables it is not carried out.
#pragma once
#include <vector>
#include "platform/mfc/Archive.h"
#include "platform/mfc/ui/CmdUI.h"
#include "platform/mfc/ui/Menu.h"
#include "platform/mfc/ui/WinApp.h"

class CControlBar;
// The status line's idle text.
#ifndef AFX_IDS_IDLEMESSAGE
#define AFX_IDS_IDLEMESSAGE 0xE001u
#endif
class CDocTemplate;
class CDocument;
class CFrameWnd;
class CView;

#define AFX_IDW_PANE_FIRST 0xE900u
#define ID_FILE_NEW 0xE100u
#define ID_FILE_OPEN 0xE101u
#define ID_FILE_CLOSE 0xE102u
#define ID_FILE_SAVE 0xE103u
#define ID_FILE_SAVE_AS 0xE104u
#define ID_FILE_PRINT_SETUP 0xE106u
#define ID_FILE_PRINT 0xE107u
#define ID_FILE_PRINT_DIRECT 0xE108u
#define ID_FILE_PRINT_PREVIEW 0xE109u
#define ID_FILE_MRU_FILE1 0xE110u
#define ID_APP_ABOUT 0xE140u
#define ID_APP_EXIT 0xE141u
#define FWS_ADDTOTITLE 0x00008000u

typedef void* POSITION_T;

struct CCreateContext {
  CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)
 public:
  CDocument();
  ~CDocument() override;

  virtual BOOL OnNewDocument();
  // Empties the document, then reads the file through an archive (Serialize). A file that cannot
  // be opened or read gives a message; a CUserException thrown by Serialize gives none (the code
  // that threw has already said why). The document keeps what it held after a failure.
  virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
  virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
  virtual void OnCloseDocument();
  virtual void DeleteContents() {}
  virtual void Serialize(CArchive&) {}
  // Saves under the current name (or asks for one through a file dialog); TRUE when saved.
  virtual BOOL DoFileSave();
  virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
  // Before the document goes: a modified one asks whether to save it (Yes saves, No lets it
  // go, Cancel keeps it); FALSE when it must stay.
  virtual BOOL SaveModified();

  virtual BOOL IsModified() { return m_bModified; }
  virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
  const CString& GetPathName() const { return m_strPathName; }
  virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCTSTR lpszTitle);
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  void AddView(CView* pView);
  void RemoveView(CView* pView);
  int GetViewCount() const { return (int)m_views.size(); }
  CView* GetView(int i) const { return m_views[i]; }
  // The MFC iteration over the views: a position, then GetNextView until it is null.
  POSITION_T GetFirstViewPosition() const;
  CView* GetNextView(POSITION_T& rPosition) const;
  void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

  afx_msg void OnFileSave() { DoFileSave(); }
  afx_msg void OnFileSaveAs() { DoSave(nullptr); }

  CString m_strPathName;
  CString m_strTitle;
  BOOL m_bModified = FALSE;
  CDocTemplate* m_pDocTemplate = nullptr;

 protected:
  DECLARE_MESSAGE_MAP()
  std::vector<CView*> m_views;
};

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)
 public:
  CView();
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  virtual void OnDraw(CDC* pDC) = 0;
  virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
  virtual void OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }
  virtual void OnActivateView(BOOL, CView*, CView*) {}
  CFrameWnd* GetParentFrame() const;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  void PostNcDestroy() override;

  afx_msg void OnPaint();
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);

  CDocument* m_pDocument = nullptr;

 protected:
  DECLARE_MESSAGE_MAP()
  bool m_bAutoDelete = true;  // a view is deleted when its window is destroyed, as in MFC
  friend class CFrameWnd;
};

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)
 public:
  CFrameWnd();
  ~CFrameWnd() override;

  // Creates the frame (title and menu from the resource id: a registered menu template and the
  // first part of the resource string, when there are such) and, from the context, its view.
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
              const RECT& rect = CRect(0, 0, 1024, 768), CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
              DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
  virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
  CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
  virtual void RecalcLayout(BOOL bNotify = TRUE);
  void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  virtual void ActivateFrame(int nCmdShow = -1);

  CView* GetActiveView() const { return m_pViewActive; }
  void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
  virtual CDocument* GetActiveDocument();
  CMenu* GetMenu() const { return CMenu::FromHandle(m_hMenu); }
  BOOL SetMenu(CMenu* pMenu);
  // Asks the update handlers for the state of every item of the menu (as before it opens).
  void UpdateMenuStates();
  // The window's title: "document - title" while the frame shows a document (as a single-document
  // frame names it), else the frame's own title.
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
  CString m_strTitle;  // the frame's own title (the first part of its resource string)
  // At idle: every control bar of the frame (toolbars) takes its commands' states from their
  // update handlers, as the menu does when it opens.
  void OnIdleUpdateCmdUI();
  // The status-line part of a command's string resource ("status\ntooltip"); empty when none.
  virtual void GetMessageString(UINT nID, CString& rMessage) const;
  // The tooltip part of a command's string resource; empty when none.
  virtual void GetToolTipString(UINT nID, CString& rTip) const;
  // The text of the status bar's message pane (pane 0 of the bar AFX_IDW_STATUS_BAR).
  void SetMessageText(LPCTSTR lpszText);
  // The status-line text of a command id; AFX_IDS_IDLEMESSAGE gives the idle text.
  void SetMessageText(UINT nID);
  // The text the frame shows when nothing is under the pointer (string AFX_IDS_IDLEMESSAGE).
  CString GetIdleMessage() const;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // ---- Control bars ----
  // Creates a dock bar for each side named (CBRS_ALIGN_*) that has none: top, bottom, left, right.
  void EnableDocking(DWORD dwDockStyle);
  // Docks a bar in the dock bar of that id (0: the first side the bar may dock on), at a place in
  // screen coordinates or in a new row.
  void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
  CControlBar* GetControlBar(UINT nID) const;
  // Floats a bar in a new small frame (of m_pFloatingFrameClass) with its top left corner at a
  // screen point; dwStyle gives the orientation (CBRS_ALIGN_TOP horizontal, CBRS_ALIGN_LEFT
  // vertical, 0 horizontal) and may add CBRS_FLOAT_MULTI. A bar alone in its small frame just moves.
  void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = 0);
  // The class of the small frames floating bars live in.
  CRuntimeClass* m_pFloatingFrameClass;
  // The frame's bars in creation order (kept by the bars themselves).
  std::vector<CControlBar*> m_listControlBars;

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

  afx_msg void OnSize(UINT nType, int cx, int cy);
  // WM_MENUSELECT: the item under the pointer of an open menu shows its status-line text.
  afx_msg LRESULT OnMenuSelectMessage(WPARAM wParam, LPARAM lParam);
  afx_msg void OnClose();
  // The small frames of its floating bars go with the frame.
  afx_msg void OnDestroy();

  HMENU m_hMenu = nullptr;
  UINT m_nIDHelp = 0;

 protected:
  DECLARE_MESSAGE_MAP()
  CView* m_pViewActive = nullptr;
  CMenu m_menu;
  bool m_bAutoDelete = true;  // deleted when its window is destroyed, as in MFC
};

class CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)
 public:
  CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
  ~CDocTemplate() override;
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
  virtual CDocument* CreateNewDocument();
  virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
  UINT GetResourceId() const { return m_nIDResource; }
  // Part n of the resource string (document name, filter name, extension ...), split at '\n'.
  BOOL GetDocString(CString& rString, int index) const;
  enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

 protected:
  UINT m_nIDResource;
  CRuntimeClass* m_pDocClass;
  CRuntimeClass* m_pFrameClass;
  CRuntimeClass* m_pViewClass;
};

class CSingleDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CSingleDocTemplate)
 public:
  using CDocTemplate::CDocTemplate;
  ~CSingleDocTemplate() override;
  // The one document is created with its frame and view the first time and re-used after:
  // a new (null path) or opened drawing replaces its contents, once a changed document has been
  // saved or let go (SaveModified). Returns null when the user cancels or the open fails; the
  // document then keeps what it held.
  CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
  CDocument* GetDocument() const { return m_pOnlyDoc; }

 protected:
  CDocument* m_pOnlyDoc = nullptr;
};

class CCommandLineInfo : public CObject {
 public:
  enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing = -1 } m_nShellCommand = FileNew;
  CString m_strFileName;
  virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);
};
