#pragma once
// One step of a transform tool in its own undo group, and the bookkeeping
// that lets a value typed in the data-entry bar replace the last step: the
// step is remembered only when it succeeded and left an undo group, and it
// is taken back only while that group is still the newest one.
#include <cstdint>
#include <functional>
#include <vector>

#include "math/Xform3D.h"

class EntData;

namespace xformtools {

// The visible entities the step transforms: those of gXformList.
std::vector<EntData*> StepSources();

// Applies the transform to the sources (moves them, or copies them when copy
// is set) inside an undo group named by the language text; in features mode
// the marker of RunFeatureStep instead. Answers the
// engine's result. A step that succeeded and changed something becomes the
// step a typed entry may replace (LastStep, LastWasCopy := copy); any other
// outcome forgets the earlier one, which is no longer the newest.
std::int16_t RunXformStep(const std::vector<EntData*>& sources, const Xform3D& xform, std::int16_t copy,
                          std::uint32_t groupText);

// The same bookkeeping around any step: the body runs inside the group and
// answers 1 for success.
std::int16_t RunGroupedStep(const std::vector<EntData*>& sources, std::int16_t copy, std::uint32_t groupText,
                            const std::function<std::int16_t()>& body);

// A feature transform's one step in its own undo group: the marker is made
// and becomes the selection, apply transforms gXformList (the marker) and
// answers 1 for success, then the feature array is built with the marker as
// first member when the step copied. Never a step a typed entry replaces.
std::int16_t RunFeatureStep(std::int16_t copy, std::uint32_t groupText, const std::function<std::int16_t()>& apply);

// Whether the remembered step is still the newest undo group.
bool LastXformStepOnTop();
// Takes the remembered step back when it is still the newest undo group and
// answers its sources; otherwise forgets it and answers false.
bool UndoLastXformStep(std::vector<EntData*>* sources);
// Applies the transform in place of the remembered step, with the step's
// own copy flag (or copy when set), to the same sources. False, with the
// model unchanged, when there is no such step any more.
bool ReplaceLastXformStep(const Xform3D& xform, std::int16_t copy, std::uint32_t groupText);
void ForgetXformStep();

}  // namespace xformtools
