/*
 * Holds the prompt texts for each special lead's parameters and finds a row by its type code.
 */
#include "plugin/legacy/LeadPrompts.h"

namespace legacy {
using P = LeadParam;

// Readers must stop at count: in rows with two prompts the third entry is zero-initialised and its
// format is null.
const LeadPromptRow kLeadPrompts[4] = {
    {1, "teardrop", 2,
     {{P::Radius, "\n泪珠形引线参数设置: 请输入圆弧半径(mm): <%f>"},
      {P::Angle, "\n泪珠形引线参数设置: 请输入夹角(角度制): <%f>"}}},
    {2, "semicircle", 2,
     {{P::Radius, "\n半圆形引线参数设置: 请输入圆弧半径(mm) :<%f>"},
      {P::Length, "\n半圆形引线参数设置: 请输入直线部分长度 :<%f>"}}},
    {3, "bullet", 2,
     {{P::Radius, "\n子弹形引线参数设置: 请输入圆弧半径(mm) :<%f>"},
      {P::Length, "\n子弹形引线参数设置: 请输入直线部分长度 :<%f>"}}},
    {4, "bell", 3,
     {{P::Radius, "\n钟形引线参数设置: 请输入圆弧半径(mm) :<%f>"},
      {P::Angle, "\n钟形引线参数设置: 请输入夹角(角度制) :<%f>"},
      {P::Length, "\n钟形引线参数设置: 请输入直线部分长度(mm) :<%f>"}}},
};

const LeadPromptRow* FindLeadPrompts(int type) {
  for (const LeadPromptRow& row : kLeadPrompts)
    if (row.type == type) return &row;
  return nullptr;
}
}  // namespace legacy
