#pragma once
// The material a part is made of, by the material id its solid carries, for
// the bill of materials.
#include <string>

class EntData;
class SolidClass;

// The solid that carries a solid's material and density: its feature base
// solid when it has one, else the solid itself; null for other entities.
SolidClass* MaterialSolidOf(EntData* entity);

// The name and category of the part's material; false (both empty) when the
// entity is no solid or its material is not in the user's material table.
// The table is loaded again whenever its file has changed.
bool GetEntityMaterialName(EntData* entity, std::string* name, std::string* category);
