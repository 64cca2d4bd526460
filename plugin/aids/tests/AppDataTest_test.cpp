// The application-data check: a picked line gets the named application's data, registered when
// new, and each further run appends one string at the end of that application's chain.
#include <string>
#include <vector>

#include "platform/cad/AcDbLine.h"
#include "plugin/aids/AppDataTest.h"
#include "plugin/aids/tests/AidsTestEnv.h"

namespace {

class AppDataTestTest : public aids_test::AidsTest {
 protected:
  // The group codes and strings of the application's chain on the entity.
  std::vector<std::pair<int, std::string>> Chain(AcDbObjectId id, const char* app) {
    std::vector<std::pair<int, std::string>> out;
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenObject(obj, id, AcDb::kForRead), Acad::eOk);
    resbuf* rb = obj->xData(app);
    obj->close();
    for (resbuf* p = rb; p; p = p->rbnext) out.emplace_back(p->restype, p->resval.rstring ? p->resval.rstring : "");
    acutRelRb(rb);
    return out;
  }
};

TEST_F(AppDataTestTest, StartsAChainThenAppends) {
  AcDbObjectId line = AddLine(0, 0, 10, 0);
  AcDbObjectId other = AddLine(0, 5, 10, 5);
  Script({"5,0", "KESAPP", "first", "5,0", "KESAPP", "second", "5,5", "OTHERAPP", "alone"});
  TestAppData();
  using Chain = std::vector<std::pair<int, std::string>>;
  EXPECT_EQ(this->Chain(line, "KESAPP"), (Chain{{1001, "KESAPP"}, {1000, "first"}}));
  TestAppData();
  EXPECT_EQ(this->Chain(line, "KESAPP"), (Chain{{1001, "KESAPP"}, {1000, "first"}, {1000, "second"}}));
  TestAppData();
  EXPECT_EQ(this->Chain(other, "OTHERAPP"), (Chain{{1001, "OTHERAPP"}, {1000, "alone"}}));
  EXPECT_TRUE(this->Chain(other, "KESAPP").empty());
  EXPECT_NE(Output().find("Handle:"), std::string::npos);
}

TEST_F(AppDataTestTest, OnlyLinesArePickedAndCancelEnds) {
  AcDbObjectId circle = AddCircle(0, 0, 5);
  Script({"5,0", "<esc>"});
  TestAppData();
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenObject(obj, circle, AcDb::kForRead), Acad::eOk);
  resbuf* rb = obj->xData();
  obj->close();
  EXPECT_EQ(rb, nullptr);
  acutRelRb(rb);
  EXPECT_EQ(Output().find("Handle:"), std::string::npos);
}

}  // namespace
