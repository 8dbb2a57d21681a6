#pragma once
// The Chamfer loop of the "SolFeat:" palette: two categories of chamfer
// tools (constant and variable) chosen on the status line with a tool number
// per category; the chamfer tools, which bevel picked edges and faces of a
// solid into a new chamfer feature; and the values typed into their bar.
#include <cstdint>
#include <span>

#include "base/LastToolOptions.h"
#include "misc/DataEntryBar.h"

struct PickRecord;
class SolidClass;

// Which tool the Chamfer loop runs: the last tool options of the same names.
struct ChamferLoopState {
  std::uint8_t& lastChamferSelect;  // category: 0 constant, 1 variable
  std::int16_t& constChamferType;   // 0-based tool of the constant category (0 to 3)
  std::int16_t& varChamferType;     // 0-based tool of the variable category (0 to 4)
  std::uint16_t& chamferType;       // category times 256 plus that category's tool
  void Reset() { lastChamferSelect = 0, constChamferType = 0, varChamferType = 0, chamferType = 0; }
};
ChamferLoopState& ChamferLoop();

// The values the chamfer tools give a new feature; the setback and the
// options are the solid tools' shared ones.
struct ChamferValues {
  double dist[4] = {0.5, 0.5, 0.5, 0.5};
  double angle[2] = {45.0, 45.0};
};
ChamferValues& ChamferToolValues();

// Tool codes.
inline constexpr std::int16_t kEqualChamferTool = 0;
inline constexpr std::int16_t kTwoDistanceChamferTool = 1;
inline constexpr std::int16_t kDistanceAngleChamferTool = 2;
inline constexpr std::int16_t kCornerChamferTool = 3;
inline constexpr std::int16_t kStartEndChamferTool = 256;
inline constexpr std::int16_t kVariableTwoDistanceChamferTool = 257;
inline constexpr std::int16_t kVariableDistanceAngleChamferTool = 258;
inline constexpr std::int16_t kPointsChamferTool = 259;
inline constexpr std::int16_t kWidthChamferTool = 260;

// Texts of the chamfer tools.
inline constexpr std::uint32_t kConstantChamfersText = 3362;
inline constexpr std::uint32_t kVariableChamfersText = 3363;
inline constexpr std::uint32_t kConstantChamferNumberText = 3364;
inline constexpr std::uint32_t kVariableChamferNumberText = 3365;
inline constexpr std::uint32_t kChamferDistanceLabel = 7873;
inline constexpr std::uint32_t kChamferSecondDistanceLabel = 7874;
inline constexpr std::uint32_t kChamferThirdDistanceLabel = 7875;
inline constexpr std::uint32_t kChamferFourthDistanceLabel = 7876;
inline constexpr std::uint32_t kChamferAngleLabel = 154;
inline constexpr std::uint32_t kChamferSecondAngleLabel = 7877;
inline constexpr std::uint32_t kChamferSetbackLabel = 2455;
inline constexpr std::uint32_t kChamferPickPrompt = 1204;
inline constexpr std::uint32_t kChamferFlipPrompt = 5278;
inline constexpr std::uint32_t kChamferAnglePickPrompt = 1202;
inline constexpr std::uint32_t kChamferAngleFlipPrompt = 5276;
inline constexpr std::uint32_t kChamferStartEndPrompt = 1206;
inline constexpr std::uint32_t kChamferStartEndFlipPrompt = 5279;
inline constexpr std::uint32_t kChamferEditText = 7882;
inline constexpr std::uint32_t kChamferUndoText = 1164;
inline constexpr std::uint32_t kAngleChamferUndoText = 1163;
// The chamfer tools' boxes carry the name their undo entries do.
inline constexpr std::uint32_t kChamferTitleText = kChamferUndoText;
inline constexpr std::uint32_t kCornerChamferPrompt = 3103;
inline constexpr std::uint32_t kPointsChamferPrompt = 3109;
inline constexpr std::uint32_t kWidthChamferPrompt = 3117;
inline constexpr std::uint32_t kPointsChamferPlacePrompt = 9101;
// The pictures of the two category buttons.
inline constexpr int kConstantChamfersPicture = 265;
inline constexpr int kVariableChamfersPicture = 266;

// Takes the status line's choice: field 0 or 1 picks the category; a higher
// field carries a tool number (1-based, clamped to the category's tools).
void ApplyChamferStatusChoice(std::uint8_t field, double number);
// Lays out the chamfer status line for the remembered category.
void SetupChamferStatusLine();

// The loop itself: runs the remembered tool until a tool outside the loop
// is chosen.
void ChamferTool();
// The Ctrl-key hook of the chamfer tools: the "Advanced Blend Options"
// dialog on the smooth-chain and remote-intersection switches. 1.
short AdvancedBlendOptionsHook(short state);
// One pick pass of a tool code that builds from picks: 1 built, 0 refused or
// failed, -1 nothing picked or the tool changed. Refused picks stay selected:
// a distance then typed with Enter ends the next pass's picking and that
// pass makes the chamfer on them; a new pick takes their place.
short ChamferPass(std::int16_t code);

// Builds the feature of the tool code from picks on one solid (picked edges,
// and every edge of picked faces; for the corner chamfer the edges at the
// corner nearest the first pick's point); 1 when it rebuilt and was kept,
// with one undo step; refused, it leaves the selection as it was. The
// chamfer by points is built from its points instead
// (CreateVariableRadiusBlend); its code builds nothing here.
short BuildChamferFromPicks(std::span<const PickRecord> picks, std::int16_t code);
// The feature the last successful build made (null before any).
SolidClass* LastChamferFeature();

// The tool code a chamfer feature was made by, from its subtype and mode;
// -1 for a feature no chamfer tool makes.
std::int16_t ChamferToolCodeOf(const SolidClass* feature);

// The data-entry bar of a tool code, with the feature's values when one is
// given.
void SetChamferBarFields(std::int16_t code, SolidClass* feature);
// The bar's value handlers, of a tool code or of the current one: values are made
// non-negative; a tool's check refuses tiny distances (text that is no
// number refuses the entry too), leaving every value as it was. Unless only
// storing (flag set), the picks a refused pass left (see ChamferPass), else
// the edited feature (gEditedFeature), else the bound one, takes them as one
// undo step.
void HandleChamferValues(std::int16_t code, const DataEntryTexts& texts, std::int16_t flag);
void ChamferValueHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                         std::int16_t flag);
// The handler of the equal-distance tool, for a chamfer feature bound to the
// bar for editing (its bar laid out by SetChamferBarFields with code 0).
void EqualChamferValueHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                              std::int16_t flag);
// A chamfer feature picked for editing (set as gEditedFeature): the bar of
// the tool that made it, with its values, so that an edit keeps the values
// the bar does not show; and that bar's handler, which edits gEditedFeature.
void EditChamferFeature(SolidClass* feature);
void ChamferValueEntered(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                         std::int16_t flag);
// Rewrites the feature's values and records by its own subtype and mode from
// the tools' values, as one undo group, and rebuilds it; a failed rebuild
// undoes that group (no other) and the feature has its old values. 1 when
// rebuilt.
short ApplyChamferValues(SolidClass* feature, const char* undoName);
