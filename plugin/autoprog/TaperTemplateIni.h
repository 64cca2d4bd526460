// The settings sections that keep a taper template path of the batch commands: the batch taper
// sections (keys "m_Au4Axis_<member>") and the drop-hole part sections (keys "m_<member>_Straight"
// or "m_<member>_Taper"). One key table serves both; what differs (the key form, three defaults,
// the read-only tab key, the database kind) is the section's style.
#pragma once
#include "plugin/path/AcDbPath4AxisNew.h"

enum class TaperSectionStyle { Batch, Straight, Taper };

// Every key of the style into the path (absent keys give their defaults; a record that cannot be
// read gets the record defaults).
void ReadTaperTemplate(CAcDbPath4AxisNew& path, TaperSectionStyle style, LPCTSTR section, LPCTSTR file);
// Every key of the style from the path, in the reading order; the batch style leaves out the tab
// key "m_Au4Axis_GY_bTaiJieIsOnTop".
void WriteTaperTemplate(const CAcDbPath4AxisNew& path, TaperSectionStyle style, LPCTSTR section, LPCTSTR file);

// The batch parameters a new path takes from a template: the four reference points, the passes,
// the compensation and tab settings, thickness and angle, the arc-offset settings, kind, base
// level, closed and direction. Everything else keeps a new path's value.
void CopyTaperTemplateParam(const CAcDbPath4AxisNew& from, CAcDbPath4AxisNew& to);
