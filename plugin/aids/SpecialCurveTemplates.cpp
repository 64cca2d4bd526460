// The special-curve family as data (one row per curve: templates, captions, coefficients,
// defaults, formula lines) and their dialog templates, built from the rows: Chinese, English
// (Turkish too) and Russian.
#include <deque>
#include <iterator>
#include <string>
#include <vector>

#include "plugin/aids/SpecialCurves.h"
#include "plugin/core/TriLangTemplates.h"

namespace {

using aids::kEn;
using aids::kRu;
using aids::kZh;
using aids::TriRow;
using aids::TriVersion;
using kes::ui::DlgItemKind;

// Same row order as the commands: Archimedes, cycloid, hyperbola, involute, parabola.
const SpecialCurveRow kCurves[] = {
    {206, 236, 269, "阿基米德螺线", "Archimedes", "Архимеда", "Параметр t", {1035, 0}, {"r =", nullptr},
     {1.0, 0.0}, 0.0, 6.28, "x = r*t*cost", "y = r*t*sint"},
    {207, 238, 271, "摆线", "Cycloid", "Циклоида", "Параметр t", {1035, 0}, {"r =", nullptr}, {1.0, 0.0}, 0.0, 6.28,
     "x = r * (t - sint)", "y = r * (1-cost)"},
    {208, 241, 274, "双曲线", "Hyperbola", "Гипербола", "Параметры t", {222, 1036}, {"a =", "b ="}, {10.0, 10.0},
     -0.35, 0.35, "x = a/cos(t)", "y = b*tan(t)"},
    {209, 242, 275, "渐开线", "Involute", "Эвольвента", "Параметры t", {1035, 0}, {"r =", nullptr}, {1.0, 0.0}, 0.0,
     6.28, "x = r(cost+tsint)", "y = r(sint-tcost)"},
    {210, 243, 276, "抛物线", "Parabola", "Парабола", "Параметры t", {221, 0}, {"k =", nullptr}, {1.0, 0.0}, -1.0,
     1.0, "x = t", "y = k * t * t"},
};

// Short name for the edit style shared with the other three-language templates.
constexpr DWORD kEdit = aids::kEditStyle;

}  // namespace

// The enum value is the row index, without a range check, so a new curve has to take the same
// place in SpecialCurve and in kCurves.
const SpecialCurveRow& SpecialCurveRowOf(SpecialCurve curve) { return kCurves[curve]; }

// Builds one row table per curve and registers it in three languages. The dialog constructor calls
// this only when its template is missing, since each call adds five more tables that are not
// released.
void RegisterDlgTemplates_SpecialCurves() {
  // Row tables stay for the program's life: the registry keeps pointers into them.
  static std::deque<std::vector<TriRow>> s_rows;
  for (const SpecialCurveRow& c : kCurves) {
    // Only the Archimedes dialog has access keys in its Russian button captions; this flag selects
    // them below.
    const bool archimedes = c.idZh == 206;
    // A deque leaves its existing elements in place when it grows, so tables registered earlier
    // keep their addresses; a vector of vectors would not promise that for the outer elements.
    std::vector<TriRow>& rows = s_rows.emplace_back();
    rows.push_back({-1, DlgItemKind::GroupBox, "基点坐标", "Base Point Coordinate", "Исходные координаты", WS_GROUP});
    rows.push_back({-1, DlgItemKind::Label, "X =", "X =", "X =", WS_GROUP});
    // The ids 217 to 220 are the same for every curve, which lets the base class exchange base
    // point and range without knowing the curve.
    rows.push_back({217, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEdit});
    rows.push_back({-1, DlgItemKind::Label, "Y =", "Y =", "Y =", WS_GROUP});
    rows.push_back({218, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEdit});
    rows.push_back({-1, DlgItemKind::GroupBox, "参数t范围", "Range of Parameter t", c.rangeGroupRu, WS_GROUP});
    rows.push_back({-1, DlgItemKind::Label, "t1 =", "t1 =", "t1 =", WS_GROUP});
    rows.push_back({219, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEdit});
    rows.push_back({-1, DlgItemKind::Label, "t2 =", "t2 =", "t2 =", WS_GROUP});
    rows.push_back({220, DlgItemKind::Edit, nullptr, nullptr, nullptr, kEdit});
    rows.push_back({-1, DlgItemKind::GroupBox, "系数", "Parameter", "Коэффициент", WS_GROUP});
    for (int k = 0; k < 2; ++k) {
      // An id of 0 means no such coefficient: the hyperbola gets fields for a and b, the other
      // curves a single one.
      if (c.coefId[k] == 0) continue;
      rows.push_back({-1, DlgItemKind::Label, c.coefLabel[k], c.coefLabel[k], c.coefLabel[k], WS_GROUP});
      rows.push_back({c.coefId[k], DlgItemKind::Edit, nullptr, nullptr, nullptr, kEdit});
    }
    // Formulas and coefficient labels read the same in each language, so one string fills all
    // three columns.
    rows.push_back({-1, DlgItemKind::Label, c.formula1, c.formula1, c.formula1, WS_GROUP});
    rows.push_back({-1, DlgItemKind::Label, c.formula2, c.formula2, c.formula2, WS_GROUP});
    rows.push_back({1, DlgItemKind::DefPushButton, "确定", "&OK", archimedes ? "&Готово" : "Готово", WS_GROUP | WS_TABSTOP});
    rows.push_back({2, DlgItemKind::PushButton, "取消", "&Cancel", archimedes ? "&Отмена" : "Отмена", WS_TABSTOP});
    const TriVersion versions[] = {{c.idZh, c.captionZh, kZh}, {c.idEn, c.captionEn, kEn}, {c.idRu, c.captionRu, kRu}};
    // Registration has to wait until the last push_back, because a growing vector may move its
    // rows and leave data() pointing at freed memory.
    aids::RegisterTriTemplates(rows.data(), rows.size(), versions, std::size(versions));
  }
}
