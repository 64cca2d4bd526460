// Jigs: a line dragged from a picked point, cursor motion, keywords, other input, Enter and Esc.
#include <cmath>

#include "platform/cad/ed/tests/EdFixture.h"

namespace {
// Drags the end of a line that starts at a given point.
class LineJig : public AcEdJig {
 public:
  explicit LineJig(const AcGePoint3d& start) : m_line(new AcDbLine(start, start)), m_start(start) {}
  ~LineJig() override { delete m_line; }

  DragStatus sampler() override {
    setUserInputControls(static_cast<UserInputControls>(controls));
    AcGePoint3d p;
    DragStatus s = acquirePoint(p, m_start);
    if (s != kNormal) return s;
    if (p == m_end) return kNoChange;
    m_end = p;
    return kNormal;
  }
  bool update() override {
    m_line->setEndPoint(m_end);
    ++updates;
    return true;
  }
  AcDbEntity* entity() const override { return m_line; }
  // Appends the line; the database owns it then.
  AcDbObjectId Finish() {
    AcDbObjectId id = append();
    if (!id.isNull()) m_line = nullptr;
    return id;
  }

  int controls = kNullResponseAccepted | kAcceptOtherInputString | kAccept3dCoordinates;
  int updates = 0;
  AcDbLine* m_line;
  AcGePoint3d m_start, m_end;
};

using JigTest = EdFixture;

// Cursor motion is sampled and drawn while the drag goes on waiting for its point; a plain point
// request reads past it.
TEST_F(JigTest, CursorMotionIsSampledUntilThePoint) {
  driver->SetViewEvents(true);
  ads_point start;
  Script({"%move 9,9", "1,2", "%move 2,2", "%move 3,3", "4,6"});
  ASSERT_EQ(acedGetPoint(nullptr, "\nFrom point: ", start), RTNORM);
  EXPECT_EQ(AcGePoint3d(start[0], start[1], 0), AcGePoint3d(1, 2, 0));
  LineJig jig(AcGePoint3d(start[0], start[1], start[2]));
  EXPECT_EQ(jig.drag(), AcEdJig::kNormal);
  EXPECT_EQ(jig.updates, 3);
  EXPECT_EQ(jig.m_line->endPoint(), AcGePoint3d(4, 6, 0));
}

TEST_F(JigTest, ScriptPointMovesTheEndAndAppendAddsTheLine) {
  ads_point start;
  Script({"1,2", "4,6"});
  ASSERT_EQ(acedGetPoint(nullptr, "\nFrom point: ", start), RTNORM);
  LineJig jig(AcGePoint3d(start[0], start[1], start[2]));
  jig.setDispPrompt("\nTo point: ");
  EXPECT_EQ(jig.drag(), AcEdJig::kNormal);
  EXPECT_EQ(jig.updates, 1);
  // The end is the script's point, 5 away from the picked start.
  EXPECT_NEAR(jig.m_line->startPoint().distanceTo(jig.m_line->endPoint()), 5.0, 1e-12);
  EXPECT_EQ(jig.m_line->endPoint(), AcGePoint3d(4, 6, 0));
  // The preview drew the dragged line.
  ASSERT_EQ(jig.kesPreview().size(), 1u);
  ASSERT_EQ(jig.kesPreview()[0].points.size(), 2u);
  EXPECT_EQ(jig.kesPreview()[0].points[1], AcGePoint3d(4, 6, 0));
  EXPECT_EQ(driver->Prompts().back(), "\nTo point: ");

  size_t before = ModelSpaceCount();
  AcDbObjectId id = jig.Finish();
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(ModelSpaceCount(), before + 1);
  AcDbLine* stored = nullptr;
  ASSERT_EQ(acdbOpenObject(stored, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(stored->endPoint(), AcGePoint3d(4, 6, 0));
  stored->close();
}

TEST_F(JigTest, EscCancelsAndLeavesTheDrawingUnchanged) {
  AddLine(0, 0, 1, 1);
  size_t before = ModelSpaceCount();
  Script({"<esc>"});
  {
    LineJig jig(AcGePoint3d(0, 0, 0));
    EXPECT_EQ(jig.drag(), AcEdJig::kCancel);
    EXPECT_EQ(jig.updates, 0);
    EXPECT_EQ(jig.m_line->endPoint(), AcGePoint3d(0, 0, 0));
  }
  EXPECT_EQ(ModelSpaceCount(), before);
  // The end of the script cancels as Esc does.
  LineJig jig(AcGePoint3d(0, 0, 0));
  EXPECT_EQ(jig.drag(), AcEdJig::kCancel);
}

TEST_F(JigTest, KeywordsOtherTextAndEnter) {
  LineJig jig(AcGePoint3d(0, 0, 0));
  jig.setKeywordList("Undo Close");
  Script({"c", "u", "150", "", "abc"});
  EXPECT_EQ(jig.drag(), AcEdJig::kKW2);
  EXPECT_EQ(jig.keywordIndex(), 2);
  EXPECT_EQ(jig.drag(), AcEdJig::kKW1);
  EXPECT_EQ(jig.keywordIndex(), 1);
  // Text that is no point and no keyword comes back as other input, read with acquireString.
  EXPECT_EQ(jig.drag(), AcEdJig::kOther);
  char text[200];
  EXPECT_EQ(jig.acquireString(text), AcEdJig::kNormal);
  EXPECT_STREQ(text, "150");
  EXPECT_EQ(jig.keywordIndex(), 0);
  EXPECT_EQ(jig.drag(), AcEdJig::kNull);
  EXPECT_EQ(jig.updates, 0);
  // Without other input accepted, text that is no keyword is refused and asked again.
  jig.controls = AcEdJig::kNullResponseAccepted;
  Script({"2,0"});
  EXPECT_EQ(jig.drag(), AcEdJig::kNormal);
  EXPECT_NE(Output().find("Invalid point."), std::string::npos);
}

TEST_F(JigTest, NullResponseAndLastPointFollowTheControls) {
  LineJig jig(AcGePoint3d(0, 0, 0));
  jig.controls = AcEdJig::kDontUpdateLastPoint;
  Script({"", "3,3", "5,5,5"});
  EXPECT_EQ(jig.drag(), AcEdJig::kNormal);  // Enter is refused: the next line answers
  EXPECT_EQ(jig.m_line->endPoint(), AcGePoint3d(3, 3, 0));
  ads_point last;
  kes::ed::GetLastPoint(last);
  EXPECT_EQ(last[0], 0.0);  // not updated
  jig.controls = 0;
  EXPECT_EQ(jig.drag(), AcEdJig::kNormal);
  EXPECT_EQ(jig.m_line->endPoint(), AcGePoint3d(5, 5, 0));  // 3-D coordinates not accepted: z dropped
  kes::ed::GetLastPoint(last);
  EXPECT_EQ(last[0], 5.0);
}

// A jig that asks for a distance and an angle from a base point.
class MeasureJig : public AcEdJig {
 public:
  DragStatus sampler() override {
    setUserInputControls(static_cast<UserInputControls>(kNoZeroResponseAccepted | kNoNegativeResponseAccepted));
    return angle ? acquireAngle(value, AcGePoint3d(1, 1, 0)) : acquireDist(value, AcGePoint3d(1, 1, 0));
  }
  bool angle = false;
  double value = 0;
};

TEST_F(JigTest, DistancesAndAngles) {
  MeasureJig jig;
  Script({"0", "-2", "4,5", "2.5", "90", "1,2"});
  EXPECT_EQ(jig.drag(), AcEdJig::kNormal);  // 0 and -2 refused
  EXPECT_NEAR(jig.value, 5.0, 1e-12);
  EXPECT_EQ(jig.drag(), AcEdJig::kNormal);
  EXPECT_EQ(jig.value, 2.5);
  jig.angle = true;
  EXPECT_EQ(jig.drag(), AcEdJig::kNormal);
  EXPECT_NEAR(jig.value, M_PI / 2, 1e-12);
  EXPECT_EQ(jig.drag(), AcEdJig::kNormal);
  EXPECT_NEAR(jig.value, M_PI / 2, 1e-12);  // (1,2) lies straight above the base
}

TEST_F(JigTest, PromptCursorAndControlsAreKept) {
  LineJig jig(AcGePoint3d(0, 0, 0));
  jig.setDispPrompt("\n补偿值<%d>:", 100);
  EXPECT_STREQ(jig.dispPrompt(), "\n补偿值<100>:");
  jig.setSpecialCursorType(AcEdJig::kEntitySelectNoPersp);
  EXPECT_EQ(jig.specialCursorType(), 10);
  jig.setUserInputControls(static_cast<AcEdJig::UserInputControls>(0x88A));
  EXPECT_EQ(jig.userInputControls() & AcEdJig::kAcceptOtherInputString, AcEdJig::kAcceptOtherInputString);
}
}  // namespace

namespace {
// A jig whose sampler never asks for a redraw and whose command reads the kept status.
class PickJig : public AcEdJig {
 public:
  DragStatus sampler() override {
    setUserInputControls(static_cast<UserInputControls>(kAccept3dCoordinates | kNullResponseAccepted |
                                                        kAcceptOtherInputString));
    setSpecialCursorType(kEntitySelectNoPersp);
    status = acquirePoint(pick);
    return kNoChange;
  }
  bool update() override {
    ++updates;
    return true;
  }
  DragStatus status = kCancel;
  AcGePoint3d pick;
  int updates = 0;
};

TEST_F(JigTest, NoChangeSamplerLeavesTheAnswerToTheAcquisition) {
  PickJig jig;
  Script({"1,2", " d ", "", "<esc>"});
  EXPECT_EQ(jig.drag(), AcEdJig::kNormal);
  EXPECT_EQ(jig.pick, AcGePoint3d(1, 2, 0));
  EXPECT_EQ(jig.drag(), AcEdJig::kOther);
  char text[133];
  jig.acquireString(text);
  EXPECT_STREQ(text, "d");  // blanks around a typed answer end at the command line
  EXPECT_EQ(jig.drag(), AcEdJig::kNull);
  EXPECT_EQ(jig.drag(), AcEdJig::kCancel);
  EXPECT_EQ(jig.status, AcEdJig::kCancel);
  EXPECT_EQ(jig.updates, 0);
}
}  // namespace
