#pragma once
// The run the four duplicate tools share: status options, the pick step,
// the reference plane, the modal dialog, the copies (or one feature-array
// solid) in one undo group, then back to the main selection tool with the
// user's work plane restored.
#include <cstdint>
#include <functional>

#include "base/zolList.h"
#include "misc/duplicate_tools/DuplicatePlane.h"

// Shown when a feature-array solid could not be built.
inline constexpr std::uint32_t kFeatureArrayFailedText = 9063;

class SolidClass;

struct DuplicateToolSpec {
  std::uint32_t pickPrompt = 0;
  // Help text and choice list of the plane option (field 2); 0 for none.
  std::uint32_t planeHelp = 0;
  std::uint8_t planeList = 0;
  // The plane option in the tool options and its largest value.
  std::int16_t* planeOption = nullptr;
  std::int16_t lastPlaneOption = 0;
  // The option's items 3 and 5 name the planes of types 4 and 2.
  bool swapPlaneTypes = false;
  std::uint32_t hint = 0;
  // The hint shows after the plane step (Linear) instead of before it.
  bool hintAfterPlane = false;
  std::uint32_t undoText = 0;
  std::uint8_t arraySubType = 0;
  // Whether a failed feature array takes the group back.
  bool undoFailedArray = true;
};

struct DuplicateToolSteps {
  // Runs the dialog over the plane step; true for OK.
  std::function<bool(const DuplicatePlaneStep& plane, bool featureMode)> dialog;
  // Checks what the dialog gave once more before anything changes (the
  // spherical axis); true goes on.
  std::function<bool()> accept;
  // The copies of the list; false when a step failed.
  std::function<bool(zolList* list)> copies;
  // The tool's own fields of the feature-array solid.
  std::function<void(SolidClass* solid, const DuplicatePlaneStep& plane)> fillArray;
};

void RunDuplicateTool(const DuplicateToolSpec& spec, const DuplicateToolSteps& steps);

// The entity of the selection's first pick record, or none.
EntData* FirstSelectedEntity();
// The duplicate's status line: the entities/features buttons and, with a
// plane option, its choice box showing option + 1.
void ShowDuplicateStatusFields(const DuplicateToolSpec& spec);

// The pick step of a tool started with nothing selected: true when the
// user selected entities (in features mode faces of one solid, which then
// fill the feature transform's state), false when a status field or another
// tool ended it or the faces were not of one solid. SetXformPick replaces
// the pick loop itself; null restores the default one.
using XformPickFn = bool (*)(std::uint32_t prompt);
bool SelectForXform(std::uint32_t prompt);
void SetXformPick(XformPickFn pick);
