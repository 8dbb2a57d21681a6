#pragma once
// The converters of the drawing's texts, attributes, block references,
// faces, filled areas and meshes. Texts keep their position, string (control
// codes turned into characters), height and turn; a block reference becomes
// an instance of the symbol definition of its exact block name, its
// attributes texts beside it. An entity whose values make no sound geometry
// is refused and counted by class; faces of a mesh that name no vertex read
// before them are left out and counted.
#include <cstdint>
#include <string>

#include "files/ExProtocolExtension.h"

// A block reference with more attributes is refused.
constexpr std::size_t kMostAttributes = 1000;

// The text entity of a single-line text or attribute, not listed; null when
// refused. It shows the text's string, or the one given. What a text
// cannot hold of it (TextClass::kLongTextMax bytes) is left out and
// counted in the context's losses.
EntData* ConvertTextEntity(const OdDbText& text, DumperContext& context, const std::string* shown = nullptr);
// The text of an attribute, on the layer of the name (not made when
// missing), appended to the list; false when it is invisible or refused.
bool ConvertAttribute(zolList* target, const OdDbAttribute& attribute, const std::string& layer,
                      DumperContext& context);

#define ZOL_DXF_SHAPE_DUMPER(Name)                                                                       \
  class Name : public OdDbEntity_Dumper {                                                               \
   public:                                                                                               \
    EntData* convert(const OdDbEntity* entity, zolList* target, DumperContext& context) const override; \
  };

ZOL_DXF_SHAPE_DUMPER(OdDbText_Dumper)
ZOL_DXF_SHAPE_DUMPER(OdDbAttributeDefinition_Dumper)
ZOL_DXF_SHAPE_DUMPER(OdDbMText_Dumper)
ZOL_DXF_SHAPE_DUMPER(OdDbBlockReference_Dumper)
ZOL_DXF_SHAPE_DUMPER(OdDbFace_Dumper)
ZOL_DXF_SHAPE_DUMPER(OdDbSolid_Dumper)
ZOL_DXF_SHAPE_DUMPER(OdDbTrace_Dumper)
ZOL_DXF_SHAPE_DUMPER(OdDbPolyFaceMesh_Dumper)
ZOL_DXF_SHAPE_DUMPER(OdDbPolygonMesh_Dumper)

#undef ZOL_DXF_SHAPE_DUMPER
