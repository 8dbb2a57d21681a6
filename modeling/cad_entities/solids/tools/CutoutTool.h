#pragma once
// The cutout and add-on tools of the profile palette: a target solid, a
// profile and two points giving the direction make a feature of the target
// (subtype 218 takes the swept profile away, 219 adds it, by the distance
// or, with the protrude type 2, up to a picked face of the target). Both
// share the extrusion fields and the remembered vector and length; each
// keeps its own draft angle. The bar edits the last feature of the run, and
// a selected extrusion, cutout or add-on bound to the bar outside the tools.
#include <cstdint>

#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class EntData;
class SolidClass;

// Draft angles (degrees) of new cutouts and add-ons.
extern double gCutoutDraft;
extern double gAddOnDraft;

void CutoutTool();
void AddOnTool();
// The add-on's status line: the protrude type as a choice field.
void AddOnTool_SetupStatusLine();
// 1 with a target, a profile and a non-zero direction; *endFace is the
// picked end face's id with the protrude type 2, else 0.
short AddOnTool_Pick(EntData** target, EntData** profile, Pt3D* direction, std::int32_t* endFace);
// The new feature of the target, linked (target, then profile), listed and
// rebuilt, recorded as one undo group; null when it could not be built (the
// feature is then unlinked and marked deleted, and the profile discarded).
SolidClass* CutoutTool_Create(EntData* target, const Pt3D& direction, EntData* profile);
SolidClass* AddOnTool_Create(EntData* target, const Pt3D& direction, EntData* profile, std::int32_t endFace);

void CutoutTool_OnValues(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                         std::int16_t pending);
void AddOnTool_OnValues(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                        std::int16_t pending);
// Which remembered draft angle the shared handler body uses.
enum class ProfileFeatureAngle { Cutout, AddOn };
void ProfileFeature_ApplyValues(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                                std::int16_t pending, std::uint32_t undoName, ProfileFeatureAngle angleOf);
// Binds an extrusion, cutout or add-on to the bar so that typed values
// change it; any other entity is left alone. True when bound.
bool BindProfileSolidToBar(SolidClass* solid);
