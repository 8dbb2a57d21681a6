#pragma once

#include "cad_entities/core/EntData.h"

// What the steps of a move or copy ask of the entities they carry.

// The undo record's creator of entities a move or copy step makes.
inline constexpr int kCreatedByStep = 18;

inline bool IsSolid(const EntData* e) { return e && e->Header.Kind == EntKind::kSolid; }
inline bool IsKernelSurface(const EntData* e) { return e && e->Header.Kind == EntKind::kKernelSurface; }
inline bool HasReferences(const EntData* e) { return e && e->NumPointRefs > 0 && e->PointRefs; }
