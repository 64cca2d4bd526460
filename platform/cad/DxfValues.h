// What the DXF reader and writer both hold a drawing's values to.
#pragma once
#include <string>
#include <vector>

#include "platform/cad/AcDbFiler.h"

// The first real or point value of the groups beyond the drawing's range (a non-finite one in
// extended data too), as "value inf of group 11"; "" when there is none. lineOf, when given,
// receives the group's line.
std::string kesDxfValueOutOfRange(const std::vector<KesDxfGroup>& groups, int* lineOf = nullptr);
