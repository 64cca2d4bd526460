// AcEdJig: an interactive drag. drag() asks the UI driver for input through the jig's sampler;
// each answer is a final one (a point picks, a keyword answers kKWn, Enter kNull, Esc kCancel,
// other text kOther when accepted). When the sampler answers kNormal, update() runs
// and the entity is redrawn as the preview.
#pragma once
#include <string>
#include <vector>

#include "platform/cad/AcDbEntity.h"
#include "platform/cad/AcGi.h"
#include "platform/cad/ed/EdInput.h"

class AcEdJig : public AcRxObject {
 public:
  enum DragStatus {
    kModeless = -17,
    kNoChange = -6,
    kCancel = -4,
    kOther = -3,
    kNull = -1,
    kNormal = 0,
    kKW1,
    kKW2,
    kKW3,
    kKW4,
    kKW5,
    kKW6,
    kKW7,
    kKW8,
    kKW9,
  };
  enum UserInputControls {
    kGovernedByOrthoMode = 0x0001,
    kNullResponseAccepted = 0x0002,
    kDontEchoCancelForCtrlC = 0x0004,
    kDontUpdateLastPoint = 0x0008,
    kNoDwgLimitsChecking = 0x0010,
    kNoZeroResponseAccepted = 0x0020,
    kNoNegativeResponseAccepted = 0x0040,
    kAccept3dCoordinates = 0x0080,
    kAcceptMouseUpAsPoint = 0x0100,
    kAnyBlankTerminatesInput = 0x0200,
    kInitialBlankTerminatesInput = 0x0400,
    kAcceptOtherInputString = 0x0800,
    kGovernedByUCSDetect = 0x1000,
    kNoZDirectionOrtho = 0x2000,
    kImpliedFaceForUcsChange = 0x4000,
    kUseBasePointElevation = 0x8000,
    kDisableDirectDistanceInput = 0x10000,
  };
  enum CursorType {
    kNoSpecialCursor = -1,
    kCrosshair = 0,
    kRectCursor,
    kRubberBand,
    kNotRotated,
    kTargetBox,
    kRotatedCrosshair,
    kCrosshairNoRotate,
    kInvisible,
    kEntitySelect,
    kParallelogram,
    kEntitySelectNoPersp,
    kPkfirstOrGrips,
    kCrosshairDashed,
  };

  AcEdJig();
  ~AcEdJig() override;

  DragStatus drag();
  virtual DragStatus sampler();
  virtual bool update();
  virtual AcDbEntity* entity() const;
  // Appends entity() to the current space of the working database and closes it; the null id
  // when there is no entity or it cannot be appended.
  AcDbObjectId append();

  const char* dispPrompt() const { return m_prompt.c_str(); }
  void setDispPrompt(const char* format, ...);
  const char* keywordList() const { return m_keywords.c_str(); }
  void setKeywordList(const char* kwl);
  UserInputControls userInputControls() const { return m_controls; }
  void setUserInputControls(UserInputControls controls);
  CursorType specialCursorType() const { return m_cursor; }
  void setSpecialCursorType(CursorType cursor);

  // The acquisitions, called by the sampler. Each reads one input.
  DragStatus acquirePoint(AcGePoint3d& point);
  DragStatus acquirePoint(AcGePoint3d& point, const AcGePoint3d& basePoint);
  DragStatus acquireDist(double& distance);
  DragStatus acquireDist(double& distance, const AcGePoint3d& basePoint);
  DragStatus acquireAngle(double& angle);
  DragStatus acquireAngle(double& angle, const AcGePoint3d& basePoint);
  // Inside the sampler: reads a text (Enter: kNull). After drag returned kOther: the text that
  // was typed. At most 132 characters are copied.
  DragStatus acquireString(char* str);
  DragStatus acquireString(char* str, size_t size);
  // The keyword index of the last kKWn answer (1-based), 0 when none.
  int keywordIndex() const { return m_keywordIndex; }

  // What the last drag drew as its preview (tests).
  const std::vector<KesGiPrimitive>& kesPreview() const { return m_preview; }

 private:
  enum class Want { kPoint, kDist, kAngle };
  DragStatus acquire(Want want, const AcGePoint3d* base, double* number, AcGePoint3d* point);
  // A typed text that is no value: a keyword, other input, or a retry.
  bool textStatus(const std::string& text, DragStatus& status);

  std::string m_prompt, m_keywords;
  UserInputControls m_controls = static_cast<UserInputControls>(0);
  CursorType m_cursor = kNoSpecialCursor;
  int m_keywordIndex = 0;
  std::string m_lastText;          // text of the last kOther answer
  DragStatus m_acquired = kCancel; // status of the last acquisition
  bool m_acquiredInDrag = false;
  bool m_inSampler = false;
  bool m_moved = false;  // the last acquisition was cursor motion: the drag samples again
  std::vector<KesGiPrimitive> m_preview;
};
