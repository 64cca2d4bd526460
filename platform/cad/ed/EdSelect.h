// Picking and selection sets: acedEntSel, acedSSGet (single pick, window, crossing, all,
// previous, last, with type/layer/colour filters) and their companions.
#pragma once
#include <functional>
#include <vector>

#include "platform/cad/AcAdesk.h"
#include "platform/cad/AcDbEnums.h"
#include "platform/cad/AcDbObjectId.h"
#include "platform/cad/AcGe3d.h"
#include "platform/cad/ResBuf.h"

// Asks for an entity: a point picks the entity under it (within the pick box, the nearest).
// RTNORM with its name and the pick point; RTERROR when nothing lies there or Enter was given;
// RTCAN on Esc; RTKWORD for a keyword of acedInitGet.
int acedEntSel(const char* str, ads_name entres, ads_point ptres);
// Selects entities into a new selection set. str: null (interactive: picks, windows "W",
// crossings "C", "ALL", until Enter), ":S" (one pick or one window), "W"/"C" with pt1 and pt2,
// "X" (all), "P" (previous set), "L" (last entity), or null with pt1 (what lies under pt1).
// The filter (group 0 or RTDXF0: DXF type name with wildcards and comma lists; 8 layer; 62 colour) keeps only
// matching entities. RTNORM when something was selected, RTERROR when nothing or for a bad
// mode or filter, RTCAN on Esc.
int acedSSGet(const char* str, const void* pt1, const void* pt2, const struct resbuf* filter, ads_name ss);
int acedSSFree(const ads_name sname);
int acedSSLength(const ads_name sname, Adesk::Int32* len);
int acedSSName(const ads_name ss, Adesk::Int32 i, ads_name entres);
// Transforms every entity of a set by the matrix (each opened for write in turn). RTNORM when
// every entity took it, RTERROR for a bad set or when one refused (the others still move).
int acedXformSS(const ads_name ssname, ads_matrix genmat);
// Adds an entity to a set (a new set when sname is null; an empty new set when both are null).
int acedSSAdd(const ads_name ename, const ads_name sname, ads_name result);
int acedSSDel(const ads_name ename, const ads_name ss);
// RTNORM when the entity is in the set, RTERROR otherwise.
int acedSSMemb(const ads_name ename, const ads_name ss);
// The last entity of model space.
int acdbEntLast(ads_name result);

class AcDbEntity;

namespace kes::ed {
// The world size of the pick box (PICKBOX pixels in the view).
double PickAperture();
// Entities of model space under a point within the aperture, nearest first (on a tie the one
// drawn later first). Erased entities and those on layers that are off or frozen are left out.
std::vector<AcDbObjectId> EntitiesAt(const AcGePoint3d& pt, double aperture);
// Entities inside a window, or also crossing it.
std::vector<AcDbObjectId> EntitiesInWindow(const AcGePoint3d& a, const AcGePoint3d& b, bool crossing);
// Number of selection sets not freed yet.
int OpenSelectionSetCount();
// Asks for objects at the selection prompt and hands each chosen entity, opened in the mode, to
// act (then closes it). FALSE when nothing was selected or the prompt was cancelled.
bool ForEachSelectedEntity(AcDb::OpenMode mode, const std::function<void(AcDbEntity*)>& act);
}  // namespace kes::ed
