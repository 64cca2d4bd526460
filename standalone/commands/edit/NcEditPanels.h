// The control ids and templates of the erase and scale panels.
#pragma once

// Erase filter panel (templates 204 Chinese, 242 English).
constexpr unsigned kNcEraseTemplateZh = 204;
constexpr unsigned kNcEraseTemplateEn = 242;
constexpr int kNcErasePoint = 1054;
constexpr int kNcEraseLine = 1055;
constexpr int kNcEraseArc = 1056;
constexpr int kNcEraseCircle = 1057;
constexpr int kNcEraseParabola = 1058;
constexpr int kNcEraseInvolute = 1059;
constexpr int kNcEraseHyperbola = 1060;
constexpr int kNcEraseArchimedes = 1061;
constexpr int kNcErasePath = 1062;
constexpr int kNcEraseCycloid = 1063;
constexpr int kNcEraseEllipse = 1064;
constexpr int kNcEraseAll = 1032;
constexpr int kNcEraseDel = 1000;

// Scale panel (templates 209 Chinese, 239 English).
constexpr unsigned kNcScaleTemplateZh = 209;
constexpr unsigned kNcScaleTemplateEn = 239;
constexpr int kNcScaleBaseX = 1018;
constexpr int kNcScaleBaseY = 1041;
constexpr int kNcScaleFactor = 1071;
constexpr int kNcScaleOnShapes = 1054;

// Registers both panels' templates (once).
void NcRegisterEditPanels();
