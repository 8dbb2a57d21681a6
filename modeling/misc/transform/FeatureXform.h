#pragma once
// Feature transforms: the transform tools in features mode move or copy a
// small marker solid instead of faces; afterwards an instance-pattern solid
// linked to the solid that owns the faces and to the markers reproduces the
// faces wherever the markers went. Also the parts of the tools' pick step
// that choose between entity picks and face picks.
#include <cstdint>
#include <string>
#include <vector>

class EntData;
class SolidClass;
class UndoCommand;
struct SelectRequest;

struct FeatureXformState {
  // A feature transform is running.
  std::uint8_t FeatureMode = 0;
  // The marker made for the current step.
  EntData* Marker = nullptr;
  // The solid that owns the faces.
  EntData* TopSolid = nullptr;
  std::vector<std::int32_t> FaceIds;
  // The first hit of the first pick record.
  std::int32_t SeedFace = 0;
  // The undo group that was open when the marker was made; a failed array
  // takes back only that group.
  const UndoCommand* StepGroup = nullptr;
};

// The one state of the program.
FeatureXformState& FeatureXform();
void ResetFeatureXform();

// Subtypes of the marker and of the solid the transform tools build.
constexpr std::uint8_t kXformMarkerSubType = 248;
constexpr std::uint8_t kFeatureInstanceArraySubType = 247;
constexpr double kXformMarkerRadius = 0.1;

// True when the selection has a record, the first record's entity is a
// solid and every further record holds that same entity. A first entity that
// is no solid shows the "Not solid" box.
bool CheckSingleSolidPick();
// Fills SeedFace and FaceIds from the selection (the design explorer's
// feature faces when it set them); false, with everything deselected, when
// the pick is not on one solid.
bool PrepareFeatureFaces();
// The start of a tool with something selected in features mode: FeatureMode
// 1, TopSolid the top solid of the first record's entity, and the faces.
bool StartFeatureXform();
// After a face pick: FeatureMode 1, TopSolid the first record's entity, and
// the faces.
bool FinishFeaturePick();

// The request of the tools' pick step: entities, or in features mode faces
// of solids, defining points allowed in both.
SelectRequest XformPickRequest(const SelectRequest& mask, bool features);

// The prompt with its first "[OpItemType]" replaced by the words for
// entities (features false) or faces; unchanged without the marker.
std::string ExpandOpItemType(const std::string& prompt, bool features);

// A sphere of radius 0.1 at the origin with the marker subtype and a unit
// frame as its defining points, appended, recorded as created and selected
// alone. Null when it could not be made.
EntData* CreateXformMarker();

// The instance-pattern solid of a step: its members are the first marker
// (when given) and the entities of the selection's records. 1 when it
// regenerated; else 0, with the array gone, the members deleted and the
// step's undo group taken back.
std::int16_t BuildFeatureArray(EntData* firstMarker);
// A duplicate tool's feature-array solid linked to TopSolid with the faces:
// 1 when it regenerated, else 0 with the array gone (no undo step is run).
std::int16_t AttachFeatureArray(SolidClass* solid);
// AttachFeatureArray inside the caller's open undo group; on failure takes
// back what the group recorded since it opened `group` (the undo top right
// after BeginGroup) and answers 0.
std::int16_t AttachFeatureArrayInGroup(SolidClass* solid, const UndoCommand* group);
