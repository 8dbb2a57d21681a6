#pragma once
// The record writers of the export road: the record head every record
// carries, and one planner per entity kind that turns the entity into the
// records it is written as (OldProductExport.h).
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "files/tarvexread/BlockFraming.h"
#include "files/tarvexread/OldFormatStream.h"

#include "files/tarvexread/OldProductExport.h"
#include "math/Xform3D.h"
#include "math/pt3d.h"

class EntData;

namespace tarvex {

struct GObjectHeader;

// The record head's values, kept by value so that a planned record does
// not hold the entity.
struct RecordHead {
  std::uint16_t flags = 0;
  std::uint8_t patternAndWeight = 0;
  std::uint8_t color = 0;
  std::uint8_t layer = 0;
  std::uint32_t objectId = 0;
  // Which sheet views show the record (OldSheetViewsExport.h).
  std::uint8_t tag = 0;

  void ApplyTo(GObjectHeader& header) const;
};

// The record between its block frame; false when its fields failed (some
// codecs answer a byte count, -1 on failure, others success).
template <typename Record>
bool PutRecordBlock(OldFormatStream& stream, std::int16_t code, Record& record) {
  BeginBlock(stream, static_cast<std::uint32_t>(FindClass(stream, code, true)));
  const auto result = Record::Exchange(record, stream);
  EndBlock(stream, true);
  if constexpr (std::is_same_v<decltype(result), const bool>)
    return result;
  else
    return result >= 0;
}

// A drawing view written as a view of the sheet, with its tag and whether
// it shows model entities the file holds.
struct SheetViewPlan {
  EntData* view = nullptr;
  std::uint8_t tag = 0;
  bool showsModel = false;
};

// What one export keeps while it runs.
struct ExportState {
  std::int16_t mode = ExportModeCode::kAll;
  std::int16_t flatten = 0;
  // File layer index by program layer id; -1 for an id the table lacks.
  std::vector<std::int32_t> layerIndex;
  int leftOut = 0;
  int layerClipped = 0;
  // What was left out, and the kinds written as their pieces for want of a
  // record of their own, by the name of the kind.
  std::map<std::string, int> leftOutKinds, writtenAsPieces;
  // What went out only as the solid it made, and as volumes (OldExportOutcome).
  std::map<std::string, int> historySteps, asVolumes;
  int volumeFaces = 0, volumeEdges = 0;
  // The flattened export's view: its axes in the model (z towards the
  // viewer) and the transform that lays the view plane onto the XY plane.
  Pt3D viewX{1, 0, 0}, viewY{0, 1, 0}, viewZ{0, 0, 1};
  Xform3D lay;
  // The symbol definitions the symbol section writes; an instance names
  // its definition by its index here.
  std::vector<EntData*> symbols;
  std::unordered_map<const EntData*, int> symbolIndex;
  // The sheet's views, the tags of the top-level entities they show, the
  // tag of every other one, and the tag of the records being planned.
  std::vector<SheetViewPlan> sheetViews;
  std::unordered_map<const EntData*, std::uint8_t> sheetTags;
  std::uint8_t untaggedTag = 0;
  std::uint8_t recordTag = 0;

  // A model point seen in the view, laid into the XY plane.
  Pt3D Flat(const Pt3D& p) const;
};
ExportState& CurrentExport();
// Counts the entity as left out, under the name of its kind.
void LeaveOut(const EntData* entity);
// The name of the entity's kind, as the program lists it.
std::string ExportKindName(const EntData* entity);

RecordHead FillRecordHead(EntData* entity);
// The index of the colour in the format's table; 0 when absent.
std::uint8_t OldColorIndexOf(std::uint8_t r, std::uint8_t g, std::uint8_t b);

// One line record from a to b with the head (and the pen's arrowheads).
RecordWriter LineWriter(const RecordHead& head, const Pt3D& a, const Pt3D& b, std::uint16_t arrowFlags = 0,
                        double arrowSize = 0);

void PlanLineRecords(EntData* line, RecordPlan& plan);
// Each segment of the line (of a polyline every one) as a line record of
// its own.
void PlanLineSegments(EntData* line, RecordPlan& plan);
void PlanPolygonLines(EntData* polygon, RecordPlan& plan);
void PlanPointRecord(EntData* point, RecordPlan& plan);
void PlanCircleRecord(EntData* circle, RecordPlan& plan);
// The curve's B-spline as a Bezier spline record; false (nothing planned)
// when the curve gives none.
bool PlanSplineRecord(EntData* curve, RecordPlan& plan);
// A free-form curve that is a circle or an arc (a hole's edge, a drawing
// view's curve) as the format's arc record, which reads back as the circle
// it is; else its spline record. False when neither could be planned.
bool PlanFreeFormCurve(EntData* curve, RecordPlan& plan);
void PlanEllipseRecord(EntData* ellipse, RecordPlan& plan);
void PlanTextRecord(EntData* text, RecordPlan& plan);
// Three or four edge lines per face.
void PlanMeshEdges(EntData* mesh, RecordPlan& plan);
// A group of the hatch's lines; nothing for a hatch without lines.
void PlanHatchAsGroup(EntData* hatch, RecordPlan& plan);
// The current window's view into the state (the top view without one).
void TakeFlatteningView(ExportState& state);
// Flattened export: a curve projected along the view, laid into the XY
// plane and written as the curve its projection makes; a curve whose
// projection fails is written as a point at its projected start.
// The records carry the source's attributes (the curve's own without one).
void PlanFlatCurve(EntData* curve, RecordPlan& plan, EntData* source = nullptr);
// A curve already projected onto the view plane: laid into the XY plane,
// given the source's attributes and written as the curve it is.
void PlanLaidCurve(EntData* projected, EntData* source, RecordPlan& plan);
// Flattened export: the display curves of a solid or kernel surface (its
// edges, isolines and silhouettes), each projected and laid.
void PlanFlatBodyCurves(EntData* entity, RecordPlan& plan);
// Flattened export: a dimension facing the viewer, its points and plane
// laid into the XY plane, written as its dimension records (or pieces);
// any other dimension writes nothing.
void PlanFlatDimension(EntData* dimension, RecordPlan& plan);
// Flattened export: a symbol instance as the copies of its definition's
// members it places, each written flattened.
void PlanFlatSymbolInstance(EntData* instance, RecordPlan& plan);
// A drawing view's contents as the sheet shows them, their curves laid.
void PlanFlatAuxView(EntData* view, RecordPlan& plan);
// The dimension records of PlanDimensionRecords, or, for the kinds that
// have none, copies of the dimension's texts, lines and arrows written as
// ordinary entities; onSheet, for a dimension laid on the sheet from a view,
// lays the pieces on the sheet's plane as the sheet shows them.
// What PlanDimensionOrPieces planned.
enum class DimensionPlan { kRecords, kPieces, kNothing };
DimensionPlan PlanDimensionOrPieces(EntData* dimension, RecordPlan& plan, bool onSheet = false);
// Whether the dimension has no record of its kind and goes as its pieces.
bool DimensionGoesAsPieces(EntData* dimension);
// The pieces of the dimensions placed in a sheet view that go as pieces, as
// the sheet shows them and in no view (a view clips the lines placed in it
// at its frame), each counted by its kind.
void PlanSheetPiecesOf(EntData* view, RecordPlan& plan);
// Flattened export: a text facing the viewer laid into the XY plane; any
// other text writes nothing.
void PlanFlatText(EntData* text, RecordPlan& plan);
// Flattened export: the edges of a mesh or the sides of a polygon, laid.
void PlanFlatMeshEdges(EntData* mesh, RecordPlan& plan);
void PlanFlatPolygon(EntData* polygon, RecordPlan& plan);
// Linear (subtypes 77 to 79), radial (92 to 95) and angular (83) dimensions
// as their dimension records; other subtypes write nothing.
void PlanDimensionRecords(EntData* dimension, RecordPlan& plan);
void PlanGroupRecord(EntData* group, RecordPlan& plan);
// A light record; false (nothing planned) for a light kind the older types
// lack (line and area lights).
bool PlanLightRecord(EntData* light, RecordPlan& plan);
// The older light type of a light kind; -1 for none.
int OldTypeOfLightKind(int kind);
// The live symbol definitions of the current list into the state.
void CollectSymbolDefinitions(ExportState& state);
// An instance record placed by the instance's point, scale, turn about z
// and mirror; false (nothing planned) for an instance whose definition the
// export does not write.
bool PlanSymbolInstance(EntData* instance, RecordPlan& plan);
// The symbol section of an export: every collected definition with its
// members as records (the last index first, as the reader fills them).
bool WriteSymbolDefinitions(OldFormatStream& stream);
// A clump of the head holding the member records.
RecordWriter GroupWriter(const RecordHead& head, RecordPlan members);

}  // namespace tarvex
