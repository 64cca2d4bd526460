// The parameter prompts of the special leads, one row per lead type.
#pragma once

namespace legacy {
enum class LeadParam { Radius, Angle, Length };

struct LeadPromptRow {
  int type;
  const char* shape;
  int count;
  struct {
    LeadParam param;
    const char* format;  // filled with the current value (%f)
  } prompts[3];
};

extern const LeadPromptRow kLeadPrompts[4];
// The row of a lead type, or null.
const LeadPromptRow* FindLeadPrompts(int type);
}  // namespace legacy
