// The document templates and what the application does with them: new, open, the command line.
#include <cstring>

#include "platform/mfc/ui/Dialog.h"
#include "platform/mfc/ui/DocView.h"
#include "platform/mfc/ui/StandardTexts.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

namespace {
// Holds the arguments between SetCommandLineArgs and ParseCommandLine, so they must be set before
// the application parses them; until then the list is empty.
std::vector<std::string>& Args() {
  static std::vector<std::string> args;
  return args;
}
}  // namespace

namespace kes::ui {
void SetCommandLineArgs(std::vector<std::string> args) { Args() = std::move(args); }
}  // namespace kes::ui

// ---- CDocTemplate ----

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {}

CDocTemplate::~CDocTemplate() = default;

// Picks one line of the template's string resource, counting from 0: with "App\nDoc\nText files",
// index 1 skips one line break and gives "Doc". When the resource or the line is missing the
// result is FALSE and rString is empty, which lets callers ignore the return value and test the
// string.
BOOL CDocTemplate::GetDocString(CString& rString, int index) const {
  rString.Empty();
  const char* s = AfxFindStringResource(m_nIDResource);
  if (!s) return FALSE;
  std::string all = s;
  size_t start = 0;
  for (int i = 0; i < index; ++i) {
    size_t nl = all.find('\n', start);
    if (nl == std::string::npos) return FALSE;
    start = nl + 1;
  }
  size_t end = all.find('\n', start);
  rString = all.substr(start, end == std::string::npos ? std::string::npos : end - start).c_str();
  return TRUE;
}

// An object of the wrong class is deleted here, so the caller gets either a usable document or
// nullptr. The back pointer set at the end is what later gives the document its file filter and
// passes commands on to the template.
CDocument* CDocTemplate::CreateNewDocument() {
  CObject* obj = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
  auto* doc = dynamic_cast<CDocument*>(obj);
  if (!doc) {
    delete obj;
    return nullptr;
  }
  doc->m_pDocTemplate = this;
  return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd*) {
  CObject* obj = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
  auto* frame = dynamic_cast<CFrameWnd*>(obj);
  if (!frame) {
    delete obj;
    return nullptr;
  }
  // The context travels through LoadFrame to OnCreateClient, which makes the view from it, and on
  // to CView::OnCreate, which attaches that view to the document.
  CCreateContext context;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pNewDocTemplate = this;
  if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) return nullptr;
  return frame;
}

// ---- CSingleDocTemplate ----

CSingleDocTemplate::~CSingleDocTemplate() {
  delete m_pOnlyDoc;
}

// The first call makes the document and its frame; later calls load into the same pair.
CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
  bool created = false;
  if (!m_pOnlyDoc) {
    m_pOnlyDoc = CreateNewDocument();
    if (!m_pOnlyDoc) return nullptr;
    CFrameWnd* frame = CreateNewFrame(m_pOnlyDoc, nullptr);
    if (!frame) {
      // A document without a frame is not kept, so the next call starts again from nothing.
      delete m_pOnlyDoc;
      m_pOnlyDoc = nullptr;
      return nullptr;
    }
    // The frame must be known as the main window before the document is loaded: SetTitle and the
    // initial update below both find it through the application.
    if (CWinApp* app = AfxGetApp(); app && !app->m_pMainWnd) app->m_pMainWnd = frame;
    created = true;
  }
  CDocument* doc = m_pOnlyDoc;
  // The one document is about to be reused: a changed one asks first whether to save it.
  // Cancel, or a save that fails or is cancelled, keeps it as it is and opens nothing.
  if (!created && !doc->SaveModified()) return nullptr;
  if (lpszPathName == nullptr || *lpszPathName == '\0') {
    CString name;
    GetDocString(name, docName);
    if (!doc->OnNewDocument()) return nullptr;
    // With no path, the next save asks for a file name.
    doc->m_strPathName.Empty();
    doc->SetTitle(name.IsEmpty() ? kes::ui::StandardText(kes::ui::StdText::Untitled) : (LPCTSTR)name);
  } else {
    if (!doc->OnOpenDocument(lpszPathName)) return nullptr;
    // The path and title change only after a successful load, so a failed open leaves the old
    // ones.
    doc->SetPathName(lpszPathName);
  }
  if (created) {
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd) {
      if (auto* frame = dynamic_cast<CFrameWnd*>(app->m_pMainWnd)) frame->InitialUpdateFrame(doc, bMakeVisible);
    }
  } else {
    doc->UpdateAllViews(nullptr);
  }
  return doc;
}

// ---- CCommandLineInfo ----

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL) {
  // The first argument that is not a flag names the file; flags and further names are ignored.
  if (bFlag || !m_strFileName.IsEmpty()) return;
  m_strFileName = pszParam;
  m_nShellCommand = FileOpen;
}

// ---- CWinApp: documents ----

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
  ON_COMMAND(ID_FILE_NEW, OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
  ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

// Exit closes the main window as its close box does: a modified document asks first, and the
// program ends once the window has gone.
void CWinApp::OnAppExit() {
  // The message is sent, not posted, so the question about unsaved changes is answered before this
  // returns. After Cancel the window is still there.
  if (m_pMainWnd && ::IsWindow(m_pMainWnd->m_hWnd)) m_pMainWnd->SendMessage(WM_CLOSE, 0, 0);
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
  if (pTemplate) m_templates.emplace_back(pTemplate);
}

// The first template added serves every file; the name is not matched against the others.
CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName) {
  return m_templates.empty() ? nullptr : m_templates.front()->OpenDocumentFile(lpszFileName);
}

void CWinApp::OnFileNew() {
  if (!m_templates.empty()) m_templates.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
  CString filter, ext;
  if (!m_templates.empty()) {
    m_templates.front()->GetDocString(filter, CDocTemplate::filterName);
    m_templates.front()->GetDocString(ext, CDocTemplate::filterExt);
  }
  // With the name "Text files" and the extension ".txt" this gives "Text files|*.txt|", then the
  // text for all files and "|*.*||", where the double bar ends the list.
  if (!filter.IsEmpty()) filter = filter + "|*" + ext + "|" + kes::ui::StandardText(kes::ui::StdText::AllFiles) + "|*.*||";
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                  filter.IsEmpty() ? nullptr : (LPCTSTR)filter);
  if (dlg.DoModal() == IDOK) OpenDocumentFile(dlg.GetPathName());
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
  const auto& args = Args();
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A second slash marks a path: "-x" and "/x" are flags, while "/home/a.txt" and a lone "-" are
    // taken as file names.
    bool flag = !a.empty() && (a[0] == '-' || a[0] == '/') && a.size() > 1 && a.find('/', 1) == std::string::npos;
    rCmdInfo.ParseParam(flag ? a.c_str() + 1 : a.c_str(), flag, i + 1 == args.size());
  }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
  switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
      OnFileNew();
      // OnFileNew returns nothing, so success is judged by whether a main window exists.
      return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
      return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    default:
      return TRUE;
  }
}
