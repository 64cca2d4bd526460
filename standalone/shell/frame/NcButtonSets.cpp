// The toolbar resources: 16 x 15 images, buttons in order, 0 for a separator.
#include "standalone/shell/frame/NcButtonSets.h"

#include <iterator>

#include "standalone/shell/frame/NcMenus.h"

namespace {
const UINT kStandard[] = {57600, 57601, 57603, 0, 34008, 34009, 0, 34015, 34011, 34010, 34001, 34012, 57664};
const UINT kDraw[] = {34068, 0, 34016, 34017, 34030, 34025, 34013, 34033, 34036, 34018, 34057, 34056, 34065, 34074};
const UINT kEdit[] = {34019, 34021, 34022, 34026, 34020, 34023, 34024, 34027, 34028, 34029, 34066, 0,
                      34005, 34072, 34073, 34077};
const UINT kPath[] = {34004, 34007, 0, 34087, 34088, 0, 34081};
const UINT kOSnap[] = {34044, 34045, 34046, 34047, 0, 34051, 34052, 34053, 0, 34048, 34049, 0, 34050, 34054};
const UINT kMenuImages[] = {57604, 34037, 34038, 34034, 34075, 34035, 34060, 34014, 34067,
                            34069, 34070, 34071, 0,     34043, 34055, 32826};
}  // namespace

const NcButtonSet kNcButtonSets[] = {
    {128, kStandard, std::size(kStandard)}, {150, kDraw, std::size(kDraw)},   {152, kEdit, std::size(kEdit)},
    {160, kPath, std::size(kPath)},         {162, kOSnap, std::size(kOSnap)}, {175, kMenuImages, std::size(kMenuImages)},
};
const size_t kNcButtonSetCount = std::size(kNcButtonSets);

const AFX_STRING_ROW kNcFlyByTexts[] = {
    {32826, "设置同步点"},
    {34001, "全图浏览\n全图浏览"},
    {34002, "位图文件矢量化"},
    {34003, "分配加工任务\n分配加工任务"},
    {34004, "生成加工轨迹向导\n生成加工轨迹向导"},
    {34005, "图形放大、缩小\n图形放大、缩小"},
    {34006, "每日一帖\n每日一帖"},
    {34007, "启动加工程序\n启动加工程序"},
    {34008, "重做\n重做"},
    {34009, "后悔\n后悔"},
    {34010, "缩小\n缩小"},
    {34011, "放大\n放大"},
    {34012, "平移\n平移"},
    {34013, "插入矢量文字\n插入矢量文字"},
    {34014, "在图上测量距离\n直尺"},
    {34015, "区域放大\n区域放大"},
    {34016, "创建点图元\n点"},
    {34017, "画直线\n直线"},
    {34018, "画椭圆\n椭圆"},
    {34019, "删除图元\n删除"},
    {34020, "移动图元\n移动"},
    {34021, "复制图元\n复制"},
    {34022, "生成镜像图元\n镜像"},
    {34023, "旋转图元\n旋转"},
    {34024, "剪切图元\n剪切"},
    {34025, "画矩形\n矩形"},
    {34026, "根据偏移量生成新的图元\n偏移"},
    {34027, "延长直线、圆弧\n延长"},
    {34028, "倒角\n倒角"},
    {34029, "倒圆角\n倒圆角"},
    {34030, "画正多边形\n正多边形"},
    {34033, "画圆弧\n圆弧"},
    {34036, "画圆\n圆"},
    {34041, "单步生成非闭合轨迹\n单步生成非闭合轨迹"},
    {34042, "链搜索生成非闭合轨迹\n链搜索生成非闭合轨迹"},
    {34043, "生成加工文件\n生成加工文件"},
    {34044, "捕捉端点\n捕捉端点"},
    {34045, "捕捉中点\n捕捉中点"},
    {34046, "捕捉交叉点\n捕捉交叉点"},
    {34047, "捕捉垂足\n捕捉垂足"},
    {34048, "捕捉最近点\n捕捉最近点"},
    {34049, "捕捉点\n捕捉点"},
    {34050, "清除捕捉选项\n清除捕捉选项"},
    {34051, "捕捉圆心\n捕捉圆心"},
    {34052, "捕捉圆四分点\n捕捉圆四分点"},
    {34053, "捕捉圆切点\n捕捉圆切点"},
    {34054, "捕捉设置\n捕捉设置"},
    {34055, "参数设置\n参数设置"},
    {34056, "画圆的公切线\n两圆公切线"},
    {34057, "画直线和直线或直线和圆弧的公切圆\n公切圆"},
    {34058, "编辑命令行的输入命令\n命令编辑"},
    {34060, "导入AutoCAD Dxf文件"},
    {34063, "单步生成闭合轨迹\n单步生成闭合轨迹"},
    {34064, "链搜索生成闭合轨迹\n链搜索生成闭合轨迹"},
    {34065, "根据设计参数画齿轮\n根据设计参数画齿轮"},
    {34066, "阵列\n阵列"},
    {34067, "查看加工轨迹的面积\n查看加工轨迹的面积"},
    {34068, "设置基准点\n设置基准点"},
    {34069, "打开、关闭正交模式\n打开、关闭正交模式"},
    {34070, "打开、关闭捕捉功能\n打开、关闭捕捉功能"},
    {34071, "打开、关闭极轴追踪功能\n打开、关闭极轴追踪功能"},
    {34072, "图形绕X轴旋转\n图形绕X轴旋转"},
    {34073, "图形绕Y轴旋转\n图形绕Y轴旋转"},
    {34074, "根据设计参数画齿条\n根据设计参数画齿条"},
    {34075, "起点+终点+半径 画弧"},
    {34076, "查询两直线的夹角"},
    {34077, "轮廓增加余量\n轮廓增加余量"},
    {34078, "导入3B文件"},
    {34079, "生成锥度加工路径\n生成锥度加工路径"},
    {34080, "分配锥度加工任务\n分配锥度加工任务"},
    {34081, "分配多次切割加工任务\n分配多次切割加工任务"},
    {34083, "加工参数编辑器"},
    {34084, "生成锥度加工轨迹\n生成锥度加工轨迹"},
    {34085, "查看锥度轨迹立体图\n查看锥度轨迹立体图"},
    {34086, "发送锥度加工任务\n发送锥度加工任务"},
    {34087, "生成多次加工轨迹\n生成多次加工轨迹"},
    {34088, "生成多次加工轨迹3B\n生成多次加工轨迹3B"},
};
const size_t kNcFlyByTextCount = std::size(kNcFlyByTexts);

const AFX_STRING_ROW kNcIndicatorTexts[] = {
    {101, "单位"}, {129, "(x,y)"}, {130, "对象捕捉"}, {131, "正交模式"}, {59137, "大写"},
};
const size_t kNcIndicatorTextCount = std::size(kNcIndicatorTexts);

namespace {
HINSTANCE FrameStrings() { return reinterpret_cast<HINSTANCE>((uintptr_t)0x4E46); }
HINSTANCE IndicatorStrings() { return reinterpret_cast<HINSTANCE>((uintptr_t)0x4E49); }
}  // namespace

void NcRegisterFrameResources() {
  static bool done = false;
  if (done) return;
  done = true;
  for (const NcButtonSet& set : kNcButtonSets)
    kes::ui::RegisterToolbarResource({set.id, 16, 15, set.buttons, set.count});
  AfxRegisterStringTable(FrameStrings(), kNcFlyByTexts, kNcFlyByTextCount);
  AfxRegisterStringTable(IndicatorStrings(), kNcIndicatorTexts, kNcIndicatorTextCount);
  NcRegisterMenus();
}

CString NcToolTipText(UINT id) {
  for (const AFX_STRING_ROW& row : kNcFlyByTexts) {
    if (row.id != id) continue;
    CString s = row.text;
    int nl = s.Find('\n');
    return nl >= 0 ? s.Mid(nl + 1) : CString();
  }
  return CString();
}
