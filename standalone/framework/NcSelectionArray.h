// The selection the view keeps from one move, copy or rotate for the next move, copy, rotate or
// array: entity ids, so that it stays valid while the drawing replaces its entities.
#pragma once
#include "platform/mfc/mfc.h"

typedef CArray<INT, INT> CNcSelectionArray;  // entity ids (the entities are not owned)
