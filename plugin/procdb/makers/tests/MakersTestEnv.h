// What the maker database tests share: the active layout set for one test, the texts of the
// string set, a scratch folder and a little-endian byte writer for hand-built files.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "plugin/core/GlobalParam.h"
#include "plugin/core/LangStrings.h"

// Sets the OEM skin and the two layout flags; the destructor puts back what was there.
struct LayoutScope {
  DWORD skin;
  bool a, b;
  LayoutScope(DWORD newSkin, bool qzw = false, bool vank = false)
      : skin(g_pGlobalParam->m_dwOemSkin), a(g_pGlobalParam->m_bDbVariantA), b(g_pGlobalParam->m_bDbVariantB) {
    g_pGlobalParam->m_dwOemSkin = newSkin;
    g_pGlobalParam->m_bDbVariantA = qzw;
    g_pGlobalParam->m_bDbVariantB = vank;
  }
  ~LayoutScope() {
    g_pGlobalParam->m_dwOemSkin = skin;
    g_pGlobalParam->m_bDbVariantA = a;
    g_pGlobalParam->m_bDbVariantB = b;
  }
};

inline void LoadChineseTexts() {
  g_pLangStrings->FillChinese();
  g_pLangStrings->FillChineseExtra();
}

// A fresh folder below the temporary folder, removed at the end.
struct ScratchDir {
  std::filesystem::path path;
  explicit ScratchDir(const char* name) {
    // The process id keeps test programs running side by side apart (the fixture's address
    // alone repeats from one process to the next).
    path = std::filesystem::temp_directory_path() / (std::string("kes_makers_") + name + "_" +
                                                     std::to_string(::getpid()) + "_" +
                                                     std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path, ec);
  }
  std::string File(const char* name) const { return (path / name).string(); }
};

// Little-endian bytes of a hand-built file.
struct Bytes {
  std::vector<uint8_t> data;
  template <class T>
  Bytes& Put(T v) {
    uint8_t b[sizeof(T)];
    std::memcpy(b, &v, sizeof b);
    data.insert(data.end(), b, b + sizeof b);
    return *this;
  }
  Bytes& Raw(const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    data.insert(data.end(), b, b + n);
    return *this;
  }
  Bytes& Zeros(size_t n) {
    data.insert(data.end(), n, 0);
    return *this;
  }
  Bytes& Text(const char* s, size_t width) {
    const size_t n = std::strlen(s);
    Raw(s, n);
    return Zeros(width - n);
  }
  void WriteTo(const std::string& path) const {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()),
                                                static_cast<std::streamsize>(data.size()));
  }
};

inline std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline std::string SourceFile(const char* relative) { return std::string(KES_SOURCE_DIR) + "/" + relative; }
