#pragma once
// What each kind of dimension adds to the common dimension operations,
// chosen by the entity's subtype. A kind's source provides its row through
// a function the table below lists; a subtype without a row regenerates its
// texts only, keeps no geometry and uses the common transform.
#include <vector>

#include "cad_entities/core/EntData.h"

class DimenClass;

struct DimTypeOps {
  // Nonzero on success; 0 ends the common regeneration with failure.
  int (*regenerate)(DimenClass& dimension) = nullptr;
  // Display points; level 900 marks a call from inside a regeneration.
  void (*buildDisplayPoints)(DimenClass& dimension, int level) = nullptr;
  // Replaces the common transform when set.
  void (*transform)(DimenClass& dimension, const XformRequest& request) = nullptr;
  // Grows the box after the common extents.
  void (*addExtents)(const DimenClass& dimension, Pt3D& min, Pt3D& max, short flags) = nullptr;
  // Appends simple entities (owned by the list) after the copies of the texts.
  void (*explode)(const DimenClass& dimension, std::vector<EntData*>& list) = nullptr;
  // The measured value; the common answer 0 without it.
  double (*measure)(const DimenClass& dimension) = nullptr;
  // Set when the transform marks the dependants out of date itself, so that
  // the common transform leaves them as the kind decided.
  bool transformMarksDependants = false;
};

// The row of the subtype; null for subtypes with no operations of their own.
const DimTypeOps* FindDimTypeOps(int subtype);

// The row the common operations use: one put in place of the subtype's own
// (tests give a kind this way), else FindDimTypeOps.
const DimTypeOps* DimTypeOpsFor(int subtype);
// Puts the row in place of the subtype's own; null gives the own row back.
void ReplaceDimTypeOps(int subtype, const DimTypeOps* ops);
