#pragma once
// What the tools of "SurfFeature:" share: their pick requests, their values
// in the data-entry bar, the edit of the surface bound to the bar in an undo
// group of its own, the keeping of a built surface, and a flag that follows
// the Ctrl key while a tool runs.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "cad_entities/core/EntPick.h"

class ASurfClass;
class EntData;

inline constexpr std::uint32_t kPickEdgeFlags = 0x2;
inline constexpr std::uint32_t kPickFaceFlags = 0x4;
inline constexpr std::uint32_t kPickWholeBodies = 0x20;
// Field kind of a plain number, shown as it is.
inline constexpr std::uint8_t kPlainNumberField = 1;
inline constexpr std::uint8_t kAngleField = 4;
inline constexpr std::uint8_t kLengthField = 11;

// A copy of the selection's standing request that takes only the kinds
// given (1 for every curve kind), refuses the others listed, picks with
// the flags and ends after `count` picks.
SelectRequest FeatureRequest(std::initializer_list<int> kinds, std::initializer_list<int> refused,
                             std::uint32_t pickFlags, std::int16_t count);

// The selection's records as they are now.
std::vector<PickRecord> SelectedRecords();
void DeselectAllEntities();

// Fields of the data-entry bar by label text, value and kind.
struct FeatureField {
  std::uint32_t label;
  double value;
  std::uint8_t kind;
};
void ShowFeatureFields(std::initializer_list<FeatureField> fields);

// The kernel surface bound to the data-entry bar when it is visible.
ASurfClass* BoundSurface();
// For a confirmed entry (code 0), in an undo group of its own named by the
// text, the construction data of the surface bound to the bar recorded and
// changed, then rebuilt; a rebuild that fails is taken back. False when
// there was nothing to change or it was taken back.
bool EditBoundSurface(std::int16_t code, std::uint32_t undoText, const std::function<void(ASurfClass&)>& change);

// Appends, draws and records the surface in one undo group named by the
// text; alsoRecord runs inside the group.
void KeepFeatureSurface(ASurfClass* surface, std::uint32_t undoText, const std::function<void()>& alsoRecord = {});

// A flag that is set while Ctrl is held during a tool's run, its status
// text shown once per press.
struct CtrlFlag {
  std::int16_t* on;
  int stamp;
  std::uint32_t text;
};
// The Ctrl-key hook's work on the flag: set at a press (its text shown once
// per press), cleared when Ctrl goes up or joins another key.
short FollowCtrlKey(short state, CtrlFlag& flag);
