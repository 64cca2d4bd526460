// A fresh host session for each test: a test driver answering input, the host prepared (command
// stack, frame, command-line output to the driver), a new working drawing (the one before is
// restored afterwards), system variables at their start values, an open document, a 1000 x 1000
// pixel view of the square (0,0)-(100,100), no queued input or logged host commands, and a
// drawing without a file that counts as saved.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "platform/cad/cad.h"
#include "platform/mfc/ui/TestDriver.h"

class HostSession {
 public:
  // Opens the session; Close() ends it and restores the working drawing found at Open().
  void Open();
  void Close();

  // Queues script lines for the next input calls.
  void Script(std::initializer_list<const char*> lines);
  // Appends an entity to model space and closes it.
  AcDbObjectId Add(AcDbEntity* ent);
  AcDbObjectId AddLine(double x0, double y0, double x1, double y1);
  AcDbObjectId AddCircle(double cx, double cy, double r);
  // Entities in model space that are not erased.
  size_t ModelSpaceCount();
  // What the session printed and prompted so far.
  std::string Output() const { return driver->Output(); }

  std::unique_ptr<kes::ui::TestDriver> driver;
  std::unique_ptr<AcDbDatabase> db;
  AcDbDatabase* previousDb = nullptr;
};

// The session as a test fixture; a fixture with a base of its own holds a HostSession instead.
class HostSessionTest : public ::testing::Test, public HostSession {
 public:
  void SetUp() override { Open(); }
  void TearDown() override { Close(); }
};
