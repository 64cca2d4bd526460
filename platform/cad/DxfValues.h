// What the DXF reader and writer both hold a drawing's values to.
#pragma once
#include <string>
#include <vector>

#include "platform/cad/AcDbFiler.h"

// The first real or point value of the groups beyond the drawing's range (a non-finite one in
// extended data too), as "value inf of group 11"; "" when there is none. lineOf, when given,
// receives the group's line.
std::string kesDxfValueOutOfRange(const std::vector<KesDxfGroup>& groups, int* lineOf = nullptr);

// A text as the writer puts it in the file: code page 936, each character the code page cannot
// hold as \U+XXXX (its UTF-16 units), as DXF writers write such characters, and a backslash that
// would read as such a unit as \U+005C (kes::Utf8ToGbkEscaped).
std::string kesDxfEncodeText(const std::string& utf8);
// A text read from a file with its \U+XXXX characters (a pair of UTF-16 surrogates as one) in
// UTF-8; any other backslash stays as it is (kes::UnescapeUnits).
std::string kesDxfDecodeText(const std::string& text);

class AcDbEntity;
// The bytes the writer writes for the entity (its groups and extended data), 0 for one it leaves
// out: what a copy of it adds to a file.
long long kesDxfSizeOf(const AcDbEntity* ent);
