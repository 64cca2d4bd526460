// Helpers of the entity tests: filing through the host's memory filer and output capture.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/cad/cad.h"

// Writes an object with its drawing filer and returns the bytes.
template <typename T>
std::vector<uint8_t> FileOut(const T& obj) {
  KesTypedDwgFiler out(AcDb::kCopyFiler, nullptr);
  EXPECT_EQ(obj.dwgOutFields(&out), Acad::eOk);
  return out.bytes();
}

// Reads the bytes into an object; returns the reader's result.
template <typename T>
Acad::ErrorStatus FileIn(T& obj, const std::vector<uint8_t>& bytes) {
  KesTypedDwgFiler in(bytes, AcDb::kCopyFiler, nullptr);
  return obj.dwgInFields(&in);
}

// Collects the host command-line output while it lives.
struct PrintCapture {
  std::string text;
  std::function<void(const std::string&)> previous;
  PrintCapture() {
    previous = kes::SetCadPrintSink([this](const std::string& s) { text += s; });
  }
  ~PrintCapture() { kes::SetCadPrintSink(previous); }
};

// The text the host's common listing prints for an entity (printed first by every list()).
inline std::string CommonListing(const AcDbEntity& ent) {
  PrintCapture cap;
  ent.AcDbEntity::list();
  return cap.text;
}
