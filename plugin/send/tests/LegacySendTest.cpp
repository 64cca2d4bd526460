// The older senders: the task of the first taper path design and where it stops, the simple taper
// sender's task without jump record, and the ISO text sender; none of them writes or starts
// anything under the save choices' negative numbers.
#include <memory>

#include "common/cards/CardStatus.h"
#include "plugin/path/AcDbPath4Axis.h"
#include "plugin/path/AcDbPath4AxisEx.h"
#include "plugin/send/CmdSendTaskLegacy.h"
#include "plugin/taskio/TaperTaskWriter.h"
#include "plugin/send/tests/SendTestEnv.h"

namespace taskio_test {
namespace {

// A path of the first design with two track node pairs at (x, 0) and (x + 10, 0), height h.
CAcDbPath4Axis* LegacyPath(double x, double h) {
  auto* p = new CAcDbPath4Axis;
  p->m_doH1 = 300;
  p->m_doH2 = 70;
  p->m_doh = h;
  p->m_doR1 = p->m_doR2 = 15.5;
  p->m_ptStartLower.set(x, 0, 0);
  p->m_ptStartUpper.set(x, 0, h);
  p->m_ptEndLower.set(x + 10, 0, 0);
  p->m_ptEndUpper.set(x + 10, 0, h);
  for (double dx : {0.0, 10.0}) {
    auto* n = new CAcDbPath4AxisNode;
    n->m_ptLower.set(x + dx, 0);
    n->m_ptUpper.set(x + dx, 0);
    p->m_listTrackNode.AddTail(n);
  }
  return p;
}

class LegacySendTest : public SendTest {
 protected:
  void SetUp() override {
    SendTest::SetUp();
    static const bool registered = (CAcDbPath4AxisEx::rxInit(), true);
    (void)registered;
  }
  bool Exists(const std::string& rel) { return std::filesystem::exists(Linux(rel)); }
};

// Each path: its two node records and the closing record; every later path its lead-in first.
// A later path below a height of 1 stops the task there, the header counting what was written.
TEST_F(LegacySendTest, TheFirstDesignsTaskStopsAtALeadInItCannotMake) {
  struct Case {
    const char* name;
    std::vector<double> heights;
    TaskWriteResult result;
    size_t records;
  } cases[] = {
      {"all whole", {30, 20, 25}, eTaskWritten, 3 + 4 + 4},
      {"the second below 1", {30, 0.5, 25}, eTaskStopped, 3},
      {"the first below 1 is the origin", {0.5, 30}, eTaskWritten, 3 + 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<CAcDbPath4Axis>> owned;
    CPath4AxisPtrArray paths;
    for (size_t k = 0; k < c.heights.size(); ++k) {
      owned.emplace_back(LegacyPath(20.0 * k, c.heights[k]));
      paths.Add(owned.back().get());
    }
    int written = 0;
    EXPECT_EQ(WriteLegacyTaperTaskFile("C:\\legacy.tsk", paths, [&](CAcDbPath4Axis*) { ++written; }), c.result);
    DecodedTask task;
    std::string why;
    ASSERT_TRUE(DecodeTask(ReadBytes(Linux("legacy.tsk")), task, &why)) << why;
    EXPECT_EQ(INT{task.header.m_nKind}, 2);
    EXPECT_EQ(task.params.size(), c.heights.size());
    ASSERT_EQ(task.lines4.size(), c.records) << DescribeTask(task);
    EXPECT_EQ(written, c.result == eTaskStopped ? 1 : static_cast<int>(c.heights.size()));
    // The second path's lead-in brings the wire 20 mm along x from the first upper start point.
    if (c.records > 3) {
      EXPECT_EQ(INT{task.lines4[3].m_nLowerX}, 20000);
    }
  }
}

// The simple taper sender: no jump record even for several paths; the 3B choice writes nothing
// and starts nothing; a save choice writes the chosen file only.
TEST_F(LegacySendTest, TheSimpleTaperSenderAndTheSaveChoices) {
  InstallControllerProgram();
  std::filesystem::create_directories(Linux("Out"));
  auto* taper = new CAcDbPath4AxisEx;
  taper->m_ptStartLower.set(20, 20);
  taper->m_zd_doH1 = 300;
  taper->m_zd_doH2 = 70;
  taper->m_zd_doh = 30;
  taper->m_zd_doR1 = taper->m_zd_doR2 = 15.5;
  auto* t = new CAcDbTrack4Axis;
  t->m_doH1 = 300;
  t->m_doH2 = 70;
  t->m_doh = 30;
  t->m_doR1 = t->m_doR2 = 15.5;
  for (double dx : {0.0, 10.0}) {
    auto* n = new CAcDbTrack4AxisNode;
    n->m_ptLower.set(20 + dx, 20, 0);
    n->m_ptUpper.set(20 + dx, 20, 30);
    t->m_listTrackPoint.AddTail(n);
  }
  taper->m_listTrack.AddTail(t);
  Add(taper);

  driver->Push("%file C:\\Out\\prog");
  driver->Push("%click 212");
  CCmdSendTaskPath4AxisEx().Run();
  driver->Push("%file C:\\Out\\job");
  driver->Push("%click 211");
  driver->Push("25,20");
  driver->Push("25,20");
  driver->Push("<enter>");
  CCmdSendTaskPath4AxisEx().Run();
  DecodedTask task;
  std::string why;
  ASSERT_TRUE(DecodeTask(ReadBytes(Linux("Out/job.tsk")), task, &why)) << why;
  EXPECT_EQ(task.params.size(), 2u);  // the path twice, no jump record
  EXPECT_EQ(task.lines4.size(), 3u);  // one record, the lead-in, the record again
  for (const char* f : {"Out/prog.3B", "Out/prog.tsk", "Data/Work/CN-2.tsk", "Data/Work/CN-1.tsk"})
    EXPECT_FALSE(Exists(f)) << f;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(Exists("Brennic Soft/started.txt"));
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

// The ISO sender: a card gets the ISO text in its task file and its controller; the 3B choice
// gets nothing.
TEST_F(LegacySendTest, TheIsoSenderWritesTextForACardOnly) {
  InstallCard(2);
  CCardStatus controller;
  ASSERT_TRUE(controller.Create(2));
  AddPath(20.0, 20.0);
  AddPath(50.0, 60.0);
  driver->Push("%click 201");
  driver->Push("25,20");
  driver->Push("55,60");
  driver->Push("<enter>");
  CCmdSendTask().Run();
  EXPECT_TRUE(controller.WaitForTask());
  controller.Close();
  const std::string text = ReadText(Linux("Data/Work/CN2.tsk"));
  EXPECT_EQ(text.rfind("N001000", 0), 0u) << text;
  // The jump to the second path's threading point, between two pauses.
  for (const char* line : {"N001003 M00;", "N001004 G01 X30000.00 Y40000.00;", "N001005 M00;"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  EXPECT_NE(text.find("M02;"), std::string::npos);

  std::filesystem::create_directories(Linux("Out"));
  driver->Push("%file C:\\Out\\prog");
  driver->Push("%click 212");
  driver->Push("25,20");
  driver->Push("<enter>");
  CCmdSendTask().Run();
  EXPECT_FALSE(Exists("Out/prog.3B"));
  EXPECT_FALSE(Exists("Data/Work/CN-2.tsk"));
  EXPECT_EQ(driver->Finish(), 0) << driver->LogText();
}

}  // namespace
}  // namespace taskio_test
