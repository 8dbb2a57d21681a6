#pragma once
// Skinned surfaces through ordered section curves (construction types 11,
// 13 and 69): the skin settings of the surface's construction data, the
// variant they choose and the builders that bind the skin to the surface.
#include <cstdint>

#include "base/zolList.h"

class ASurfClass;

// The text of a guided skin that is to close on itself along open guides
// (closure modes 2 and 4).
constexpr std::uint32_t kGuidedClosedUnavailableText = 6350;
// The text of guides that do not cross the sections as a net.
constexpr std::uint32_t kGuidesApartText = 6351;

enum class SkinVariant { kPlain, kNormals, kDraft, kGuided };

// The settings of SkinSurfaceWires as the construction data hold them
// (reals read through their integer part).
struct SkinSettings {
  bool arcLength = false, noTwist = false, align = false, simplify = false;
  bool closed = false, solid = false;
  bool normals = false;
  bool draft = false;
  double startDegrees = 0, endDegrees = 0;
  double startMagnitude = 1, endMagnitude = 1;
  bool guideFlag = false;
};
SkinSettings ReadSkinSettings(const ASurfClass& surface);
SkinVariant ChooseSkinVariant(const SkinSettings& settings, bool guided);

// The skin of the sections (two or more), steered by the guides when given,
// bound to the surface; failures reported when asked. 1 or 0 (the old body
// kept). A guided skin is the net surface of the sections and the guides:
// each guide must cross every section once; the skin spans from the outer
// sections and guides to the outer ones, and runs round closed sections or
// closed guides.
short SkinSurfaceWires(zolList* sections, zolList* guides, ASurfClass* surface, bool report);
// The plain skin of the curves with the surface's arc length, twist, align,
// simplify and closure settings; 1 or 0.
short SkinCurveSections(zolList* curves, ASurfClass* surface);
// The same skin straight between neighbouring sections (every curve of the
// list is a section); 1 or 0.
short RuledSurfaceFromCurves(zolList* curves, ASurfClass* surface);
// The skin of Options[0] sections through Options[1] groups of
// further curves (RealParams[g] curves in group g): the sections skinned
// together and each group skinned on from the last section, the pieces
// united into one sheet. Input whose counts do not match the list, more
// than six groups and an empty group are refused. 1 or 0.
short SkinWireGroups(zolList* curves, ASurfClass* surface);
