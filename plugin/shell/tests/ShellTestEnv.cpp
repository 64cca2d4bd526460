/*
 * Captures what a command prints, what it sends to the debug hook and the state of the host frame
 * while it is still running. SetUp installs the two hooks that fill the capture buffers,
 * LoadModule then brings in the module through its entry point, and Run empties the buffers before
 * each command. The folder fixture adds a directory per process and redirects the module's global
 * path strings there, putting them back before the module is unloaded.
 */
#include "plugin/shell/tests/ShellTestEnv.h"

#include <unistd.h>

#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"
#include "plugin/shell/ModuleEntry.h"

namespace shell_test {

std::string CurrentLayerName() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbLayerTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, db->clayer(), AcDb::kForRead) != Acad::eOk) return "?";
  std::string name = rec->kesName();
  rec->close();
  return name;
}

bool HasLayer(const char* name) {
  AcDbLayerTable* table = nullptr;
  acdbHostApplicationServices()->workingDatabase()->getSymbolTable(table, AcDb::kForRead);
  bool has = table->has(name);
  table->close();
  return has;
}

AcCmColor LayerColor(const char* name) {
  AcDbLayerTable* table = nullptr;
  acdbHostApplicationServices()->workingDatabase()->getSymbolTable(table, AcDb::kForRead);
  AcDbLayerTableRecord* rec = nullptr;
  // Stays the answer when the layer is not found.
  AcCmColor color(256);
  if (table->getAt(name, rec, AcDb::kForRead) == Acad::eOk) {
    color = rec->color();
    rec->close();
  }
  table->close();
  return color;
}

void ShellTest::SetUp() {
  HostSessionTest::SetUp();
  kes::SetCadPrintSink([this](const std::string& text) {
    const bool first = m_printed.empty();
    m_printed += text;
    // Text is appended first, so "first" has to be read beforehand. In first-print mode, prints
    // "a" then "b" give one snapshot, at "a", until the buffer is cleared.
    const bool take = m_frameAtFirstPrint ? first : text.find("不支持该命令") != std::string::npos;
    if (!take) return;
    FrameSnapshot s;
    if (AcApDocument* doc = acDocManager->curDocument()) {
      s.lockDepth = doc->kesLockDepth();
      s.lockMode = doc->lockMode();
    }
    s.resource = AfxGetResourceHandle();
    s.layer = CurrentLayerName();
    s.layerColour = LayerColor(s.layer.c_str()).colorIndex();
    m_frames.push_back(s);
  });
  kes::SetDebugHook([this](std::string_view text) { m_debug.emplace_back(text); });
}

void ShellTest::TearDown() {
  // Unloaded while the hooks still stand, so output during unloading is captured; the hooks hold
  // this fixture's pointer and must go before it does.
  UnloadModule(true);
  kes::SetDebugHook(nullptr);
  kes::SetCadPrintSink(nullptr);
  HostSessionTest::TearDown();
  g_pGlobalParam->m_bNewVersion = false;
  g_pGlobalParam->m_dwOemSkin = 0;
  g_pGlobalParam->m_dwLanguageID = 1;
}

bool ShellTest::LoadModule() {
  std::string error;
  m_module = kes::ed::LoadArxEntry("kestrova", &acrxEntryPoint, &error);
  return m_module != nullptr;
}

void ShellTest::UnloadModule(bool force) {
  if (m_module == nullptr) return;
  std::string error;
  // The pointer survives a refused unload, so a later call can try again.
  if (kes::ed::UnloadArxModule(m_module, force, &error)) m_module = nullptr;
}

std::string ShellTest::Run(const std::string& typed) {
  // Also rearms the first-print snapshot for this command.
  ClearCapture();
  kes::ed::RunCommand(typed);
  return m_printed;
}

void ShellTest::ClearCapture() {
  m_printed.clear();
  m_debug.clear();
  m_frames.clear();
}

void ShellFolderTest::SetUp() {
  ShellTest::SetUp();
  dir = std::filesystem::temp_directory_path() / (m_prefix + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
}

void ShellFolderTest::TearDown() {
  // Without a completed Load the saved strings are empty and would overwrite the globals.
  if (m_bLoaded && m_module != nullptr) {
    g_pLangStrings->m_strArxPath = m_saved[0];
    g_pLangStrings->m_strDataPath = m_saved[1];
    g_pLangStrings->m_strLogFile = m_saved[2];
  }
  m_bLoaded = false;
  ShellTest::TearDown();
  std::filesystem::remove_all(dir);
}

void ShellFolderTest::Load() {
  // A failure here leaves only Load, with m_bLoaded still false.
  ASSERT_TRUE(LoadModule());
  m_saved[0] = g_pLangStrings->m_strArxPath;
  m_saved[1] = g_pLangStrings->m_strDataPath;
  m_saved[2] = g_pLangStrings->m_strLogFile;
  m_bLoaded = true;
  g_pLangStrings->m_strArxPath = dir.string().c_str();
  g_pLangStrings->m_strDataPath = dir.string().c_str();
  g_pLangStrings->m_strLogFile = (dir / "BrennicLog.txt").string().c_str();
}

}  // namespace shell_test
