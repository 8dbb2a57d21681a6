#pragma once
// The information items at the bottom of an entity context menu: for
// several targets their count with the kind they share, for one its name and
// measured values. Choosing one runs nothing.
#include <string>

#include "cad_entities/core/commands/ContextMenu.h"

// Longest information line in bytes.
constexpr std::size_t kInfoLineLimit = 259;

// Appends the line of several targets, or the items of the one target,
// numbered from `item` on (which is advanced past them).
void AddEntityInfoLines(const ContextTargets& targets, int& item, PopupMenuBuilder& builder);
void AddEntityInfoItems(EntData* entity, int& item, PopupMenuBuilder& builder);
// The texts AddEntityInfoLines and AddEntityInfoItems append.
std::vector<std::string> EntityInfoLines(const ContextTargets& targets);
std::vector<std::string> EntityInfoItems(EntData* entity);

// The name shown for an entity: its own name or its type text; "?????"
// without either.
std::string EntDisplayName(EntData* entity);

// What a curve class tells of its circles, arcs, conics and ellipses. Angles
// in degrees; `sweep` is 360 for a full circle.
struct CurveInfoFacts {
  double radius = 0;
  double sweep = 360;
  double startAngle = 0, endAngle = 360;
  double majorRadius = 0, minorRadius = 0;
  double conicValue = 0;
};
using CurveInfoFn = bool (*)(EntData* curve, CurveInfoFacts* facts);
// Installed by the class of circles (10), conics (11) or ellipses (13);
// without one such an entity shows only its name.
void SetCurveInfoSource(int kind, CurveInfoFn source);
