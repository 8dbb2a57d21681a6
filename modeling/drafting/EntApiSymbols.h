#pragma once
// Groups and symbols of the entity-building interface (the rest of the
// interface is cad_entities/core/EntApi.h).
#include <vector>

#include "cad_entities/core/EntApi.h"

namespace EntApi {

// A group of subtype 1, named when a name is given (79 characters at most).
EntApiStatus NewGroup(const char* name, EntData** out);
// Makes the member a member of its group.
EntApiStatus LinkToParent(EntData* member, EntData* group);
// LinkToParent of each member in turn, in a time that does not grow with the
// members the group has already.
EntApiStatus LinkMembersToParent(const std::vector<EntData*>& members, EntData* group);
// A symbol definition at the base point, on the symbol layer; a null name
// gives the definition's type name followed by "_" and its entity id.
EntApiStatus NewSymbol(const Pt3D* basePoint, const char* name, EntData** out);
EntApiStatus AddToSymbol(EntData* definition, EntData* member);
EntApiStatus GetSymbolInfo(EntData* definition, Pt3D* basePoint, char* buffer, std::int16_t length);
// The first symbol definition of the list with the name; null when none.
EntData* FindSymbolDef(const char* name, zolList* list);
EntApiStatus GetSymbolDef(const char* name, EntData** out, zolList* list);
// An instance of the named definition at the position. Zero scale
// components become 1 (z takes y); negative ones are made positive and set
// the mirror code of the last of them (1 x, 2 y, 3 z). A negative angle
// (radians) gets a full turn added. Without the definition the instance is
// made unlinked and carries the name.
EntApiStatus PlaceSymbol(const char* name, const Pt3D* position, const Pt3D* scale, double angle, EntData** out,
                         zolList* definitions);
// As PlaceSymbol, turned by angles (radians) about the instance's x axis,
// then its y axis, then its normal (z), each made positive as the angle is.
EntApiStatus PlaceSymbolTurned(const char* name, const Pt3D* position, const Pt3D* scale, const Pt3D& angles,
                               EntData** out, zolList* definitions);

}  // namespace EntApi
