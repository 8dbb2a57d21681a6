#pragma once
// The Blend loop of the "SolFeat:" palette: two categories of blend tools
// (constant and variable radius) chosen on the status line with a tool
// number per category, and the constant-radius blend tool itself, which
// rounds edges and faces of one solid picked by the user.
#include <cstdint>
#include <functional>
#include <span>

#include "base/LastToolOptions.h"
#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

struct PickRecord;
class SolidClass;

// Which tool the Blend loop runs: the last tool options of the same names,
// kept from one run of the program to the next.
struct BlendLoopState {
  std::uint8_t& lastFilletSelect;   // category: 0 constant, 1 variable
  std::int16_t& constFilletType;    // 0-based tool of the constant category (0 to 2)
  std::int16_t& varFilletType;      // 0-based tool of the variable category (0 to 4)
  std::uint16_t& filletType;        // category times 256 plus that category's tool
  void Reset() { lastFilletSelect = 0, constFilletType = 0, varFilletType = 0, filletType = 0; }
};
BlendLoopState& BlendLoop();

inline constexpr std::uint32_t kConstantBlendsText = 1197;
inline constexpr std::uint32_t kVariableBlendsText = 1199;
inline constexpr std::uint32_t kConstantBlendNumberText = 3047;
inline constexpr std::uint32_t kVariableBlendNumberText = 3048;
inline constexpr std::uint32_t kBlendRadiusLabel = 153;
inline constexpr std::uint32_t kBlendSetbackLabel = 2455;
// The pictures of the two category buttons.
inline constexpr int kConstantBlendsPicture = 133;
inline constexpr int kVariableBlendsPicture = 160;

// Takes the status line's choice: field 0 or 1 picks the category; a higher
// field carries a tool number (1-based, clamped to the category's tools).
void ApplyBlendStatusChoice(std::uint8_t field, double number);
// Lays out the blend status line for the remembered category.
void SetupBlendStatusLine();

// The loop itself: runs the remembered tool until a tool outside the loop
// is chosen.
void BlendTool();

// The constant-radius blend tool, pass after pass until the tool changes.
void ConstBlendTool();
// One pass: the user's picks and what they build. 1 built, 0 refused or
// failed (the selection cleared), -1 nothing picked or the tool changed.
short ConstBlendPass();
// Builds what the picks stand for; asks for a point through askPoint where
// a face-face or edge-face blend on solids needs one. 1 when a feature was
// built.
using BlendPointAsker = std::function<short(Pt3D&)>;
short BuildBlendFromPicks(std::span<const PickRecord> picks, const BlendPointAsker& askPoint);
// One point from the user (prompt 1191); 0 when the tool was interrupted.
short AskBlendPoint(Pt3D& point);

// The data-entry bar: radius and setback, of the solid when one is given.
void SetConstBlendBarFields(SolidClass* solid);
// The bar of the tool's own values with its handler attached in live mode.
void AttachConstBlendBar();
// Typed values: both made non-negative; a radius below 1e-6 is ignored with
// the setback; values that are not numbers leave theirs. Unless only storing
// (flag set), the edited feature (gEditedFeature), else the bound blend,
// takes them as one undo step, or keeps its old values when it cannot be
// rebuilt with them.
void ConstBlendBarHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                          std::int16_t flag);
// The Ctrl-key hook of the blend tools: Ctrl (state 0) opens the "Advanced
// Blend Options" dialog on the smooth-chain, guiding-curve and remote-
// intersection switches, stored on OK. 1.
short BlendOptionsHook(short state);
// The same dialog in a mode of the dialog (which switches it shows); Ctrl
// while it is open does nothing. 1.
short RunBlendOptions(short state, int mode);
