#pragma once
// Symbol definitions read from an older-product file: the members read as
// one group become a symbol of the definition's name (or the existing one
// of that name is used), and the group is dissolved.
//
// The symbol section's members come through the letter 'G', which the
// import registers: it takes an EntData** and answers the group of the
// nested records (null when none).
#include <string>

#include "files/tarvexread/OldFormatStream.h"

namespace tarvex {

// The part after the last '/'.
std::string SplitAtLastSlash(const std::string& name);
// A group read for a definition or a group that is not kept, with its
// members (groups in it too) when no list collects them.
void DeleteReadGroup(EntData* group);
void MakeSymbolDefinition(EntData* group, const std::string& name, const Pt3D& origin, SymbolDefinition& out);

}  // namespace tarvex
