#pragma once
// The Hole item of "SolFeat:": the loop that owns the hole status line
// (form, ends, direction, placement) and runs the plain, counterbored or
// countersunk hole tool; their data-entry bars and value handlers; and the
// Ctrl key, which adds placements to the hole made last.
#include <cstdint>

#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class SolidClass;

// The loop of the Hole item.
void HoleToolLoop();
// The three tools, one placement loop apart from their texts and fields.
void PlainHoleTool();
void CounterboreHoleTool();
void CountersinkHoleTool();

// One pass of the tool of the form (0 plain, 1 counterbored, 2
// countersunk): the face pick, the placements and the hole they make, which
// becomes the hole made last. 1 built, 0 no placement built, -1 nothing
// picked or the tool changed.
std::int16_t HolePass(std::uint8_t form, SolidClass*& hole);

// Lays out the hole status line from the last tool options.
void SetupHoleStatusLine();
// Takes a choice of the status line: fields 0 to 2 the hole form, 3 to 6
// the numbered fields (shown one above the stored value). A stored form
// outside 0 to 2 falls back to the plain hole.
void ApplyHoleStatusChoice(std::uint8_t field, double number);

// The data-entry bars, from the hole or, with none, from the settings.
void SetPlainHoleBarFields(SolidClass* hole);
void ShowCounterboreFields(SolidClass* hole);
void ShowCountersinkFields(SolidClass* hole);
// The value handlers: every field that reads as a number is stored (the
// start offset with its sign, the rest as their size); a field that does
// not read keeps its value. Unless only storing (flag set), the edited hole
// takes them as one undo group, undone at once when it cannot be rebuilt.
void PlainHoleValueHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                           std::int16_t flag);
void OnCounterboreValuesChanged(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                                std::int16_t flag);
void OnCountersinkValuesChanged(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                                std::int16_t flag);

// Writes the settings into the hole (and, given a new place, moves its
// first placement there) and rebuilds it as one undo group named by the
// text; undone at once when the rebuild fails. 1 when it rebuilt.
std::int16_t ApplyHoleEdit(SolidClass* hole, std::uint32_t undoText, const Pt3D* newPlace = nullptr);

// A hole or boss picked for editing: the bar shows its values and its
// handler edits it. False, nothing changed, for any other solid.
bool BindHoleFeatureToBar(SolidClass* feature);

// The Ctrl-key hook of the hole and boss tools: while Ctrl is held, clicks
// add placements to the hole made last. 1.
short HoleCtrlHook(short state);
// The hook installed while placements are added: Ctrl released ends the
// adding. 0.
short AddHolePlacementsHook(short state);
// The adding itself: clicks until Ctrl is released or the tool changes.
void AddHolePlacements();
