#pragma once
// What the tools of the "SolLocal:" palette share. Each tool builds a local
// face feature: a solid of the operation's subtype linked from the base
// solid, carrying the picked face ids and the typed values, whose rebuild
// runs the kernel operation on a copy of the base's body. The base stays in
// the document, hidden, so the feature remains a live step of the model's
// history. A value committed in the data-entry bar re-edits the feature the
// tool made last.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "cad_entities/core/EntPick.h"
#include "cad_entities/core/SolidFeature.h"
#include "cad_entities/core/WindowPick.h"
#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

class EntData;
class SolidClass;

// A local face feature is a solid (the tapered kind for draft, offset and
// move), its named values the SolidClass accessors FeatureFaceId ...
// FeatureValue3; each picked face is one record of its feature list.
using LocalFaceFeature = SolidClass;
using FaceParamRecord = SolidFeature;

// The values the tools remember while the program runs.
extern double gDraftAngle;       // degrees, -2 at start; also the parting line's first angle
extern double gPartingAngle2;    // degrees, -2 at start
extern double gOffsetDistance;   // length, 0.25 at start (metric documents set their own)
extern double gDeformHeight;     // plain number, 500 at start
extern double gStretchDistance;  // length, 1 at start
extern Pt3D gMoveDelta;
extern std::uint8_t gMoveDeltaPending;

// The choices kept in "Last Tools Options": a value the section brought in
// that is out of range gives way to the default (which is stored back).
std::uint8_t MoveSelectChoice();      // 1 vertex, 2 edge, 3 faces; default 2
std::uint8_t DeformSelectChoice();    // 0, 1 or 2; default 1
std::int16_t StretchSelectChoice();   // 1 or 2; default 2

// A copy of the selection's standing request taking solids only, the sub-
// items given (the pick flags of WindowPick.h); the loop ends after pickCount new picks and holds at most
// maxCount. Picking a face of a picked solid adds it, picking it again
// takes it away.
SelectRequest LocalFaceRequest(std::uint32_t subItems, std::int16_t pickCount, std::int16_t maxCount);
// The faces of a face list: one pick ends the loop, up to 1000 faces.
SelectRequest FaceListRequest();

// Whether the tool can have picks; when not, it has waited for the next
// tool choice.
bool FaceOptsPicksReady();

// Shows the language text as the tool's prompt.
void ShowFaceOptsPrompt(std::uint32_t text);

// One value from a text of the data-entry bar; the same under every
// locale. A text that is not a number leaves the value as it was.
void ReadFaceOptsValue(std::string_view text, double& value);

// The tool's fields in the data-entry bar, labelled by language texts; with
// a handler it also becomes the bar's, told of changed values while the
// tool waits.
struct FaceOptsField {
  std::uint32_t label;
  double value;
  std::uint8_t kind;
};
void ShowFaceOptsFields(std::initializer_list<FaceOptsField> fields, DataEntryBarHandler handler);

// Each face gets a record holding the feature's value (params[0]).
void RecordFaceValues(SolidClass& feature, const std::vector<std::int32_t>& faces);
// The value becomes the feature's and that of every face record it has.
void RewriteFaceValues(SolidClass& feature, double value);

// Every picked face of the base, one per face (a record's further faces
// are made records of their own first), in pick order; faces picked on
// other solids are left out.
std::vector<std::int32_t> PickedFacesOf(const EntData* base);

// The commit of a feature whose links and values are written: the base is
// refreshed on screen, the feature appended and rebuilt. Built: one undo
// group named by the text records the base as hidden (undo shows it again)
// and the feature as created; true. Not built: the feature loses its links
// and stays listed, marked deleted; the base stays shown and nothing is
// recorded; false.
bool CommitLocalFeature(EntData* base, LocalFaceFeature* feature, std::uint32_t undoText);

// The feature bound to the data-entry bar when it is of the subtype, not
// deleted and shown; else null.
SolidClass* BoundLocalFeature(std::uint8_t subtype);
// The one undo group of a built feature, named by the text: a solid takes
// the base's attributes; the base is recorded as hidden (undo shows it
// again), the feature and the further entity, if any, as created.
void RecordLocalFeature(EntData* base, EntData* feature, std::uint32_t undoText, EntData* alsoCreated = nullptr);

// The re-edit of the feature bound to the data-entry bar (none, deleted or
// hidden: nothing, false) when it is of the subtype: its values are saved in
// an undo group named by the text, written by `write` and the feature is
// rebuilt. A failed rebuild takes the change back at once (the group just
// recorded is undone; nothing older is touched); false.
bool ReeditLocalFeature(std::uint8_t subtype, std::uint32_t undoText, const std::function<void(SolidClass&)>& write);

// The tool's one data-entry field and its handler, which the bar also calls
// with the values changed while the tool waits.
void SetFaceOptsField(std::uint32_t label, double value, std::uint8_t kind, DataEntryBarHandler handler);
// A copy of the selection's standing request taking one whole solid.
SelectRequest SolidPickRequest();
// Runs the passes until the tool changes; without pick input each pass
// would end at once, so then it only waits for the next tool.
void RunFaceOptsPasses(short (*pass)());
