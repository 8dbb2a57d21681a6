/*
 * Conversions take one source object, build new ones from its display points, its defining points,
 * its NURBS form or its parts, and hand them to the current entity list. Most new objects go
 * through AddConvertedEntity or AddOwnEntity, which set the layer, append, draw and record in that
 * order; the others repeat similar steps inline. Most functions leave the source alone, so the
 * caller deletes it afterwards with DeleteConvertedSource. The spline conversion is the exception:
 * given the delete flag, it swaps source and result itself through ReplaceConvertedSource. The
 * layer choice is shared state, read anew for each object.
 */
#include "dialogs/ConvertEntities.h"

#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "base/LanguageText.h"
#include "base/MessageBoxDlg.h"
#include "base/zolList.h"
#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/EntUtils.h"
#include "cad_entities/core/KindFamily.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/UndoRecorder.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CurveNurbs.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/NurbData.h"
#include "dimensions/DimenClass.h"
#include "drafting/PolyClass.h"
#include "drafting/SymbolClass.h"
#include "drafting/TextClass.h"
#include "drafting/TextToPolygons.h"
#include "math/dpt3d.h"
#include "undo/UndoManager.h"
#include "windows/system/Window.h"

std::int16_t gConvertUseCurrentLayer = 0;

namespace {

constexpr int kCreateReplacement = 0x13;
constexpr int kCreateDimensionPart = 0x12;
constexpr std::uint8_t kAnyLink = 255;
constexpr std::uint32_t kLinkedText1 = 2940, kLinkedText2 = 2941, kLinkedText3 = 2942, kConvertEntitiesTitleText = 2938;
constexpr short kCurveClass = 1;
constexpr std::uint8_t kPolylineSubtype = 8;
constexpr std::uint8_t kTextPolygonSubtype = 5;

void ConvertEntitiesRecordCreated(EntData* made, int flags) {
  if (gUndoRecorder) gUndoRecorder->RecordCreate(made, flags);
}

// Without a recorder the deleted flag is set directly, so the source still counts as deleted when
// no undo is kept.
void RecordDeleted(EntData* entity) {
  if (gUndoRecorder)
    gUndoRecorder->RecordFlag(entity, UndoFlag::kDelete);
  else
    entity->Header.SetDeleted(1);
}

// Only the existence of a link matters; the object found at the other end is dropped.
bool HasAnyLink(EntData* entity) {
  EntData* other = nullptr;
  return LINK_GetPLink(entity->Links, kAnyLink, 1, &other) || LINK_GetCLink(entity->Links, kAnyLink, 1, &other);
}

Pt3D ConvertEntitiesToPt(const DPt3D& p) { return Pt3D(p.x, p.y, p.z); }

bool AddTwoPointLine(const EntData* source, const Pt3D& a, const Pt3D& b) {
  LineClass* line = LineClass::ConstructEmpty();
  if (!line) return false;
  const Pt3D ends[2] = {a, b};
  line->AssignPoints(ends, 2);
  line->Regenerate();
  return AddConvertedEntity(source, line, true);
}

// The steps of a new object without the source's attributes.
bool AddOwnEntity(const EntData* source, EntData* made, bool select, int createFlags) {
  // The layer is set after the callers have copied the source's attributes, so the layer rule has
  // the last word.
  ApplyConvertLayer(source, made);
  if (select) made->Header.SetSelected(1);
  // On refusal the object is deleted here, so a caller must not touch its pointer after false.
  // Drawing and recording wait until the list has taken it, so undo never refers to a freed
  // object.
  if (!gEntList || !gEntList->Append(made)) {
    delete made;
    return false;
  }
  made->Draw(1);
  ConvertEntitiesRecordCreated(made, createFlags);
  return true;
}

}  // namespace

bool IsConvertibleCurve(const EntData* entity) { return EntityKindFamily(entity) == kConvertCurveFamily; }

void ApplyConvertLayer(const EntData* source, EntData* made) {
  if (!made) return;
  // With no source and the current-layer switch off, the object lands on layer 0.
  made->Header.LayerId = gConvertUseCurrentLayer ? EntCurrentLayerId() : (source ? source->Header.LayerId : 0);
}

// Takes over the new object in every case: on true the list holds it, on false it is gone or was
// null to begin with.
bool AddConvertedEntity(const EntData* source, EntData* made, bool select, int createFlags) {
  if (!made) return false;
  if (source) CopyEntityData(source, made);
  return AddOwnEntity(source, made, select, createFlags);
}

std::int16_t ExplodeLineToSegments(EntData* line) {
  if (!line || line->Header.Kind != EntKind::kLine || !line->Pts) return 0;
  const int n = line->NumDefPts;
  if (line->Header.SubType == LineSubType::kSegments) {
    if (n < 2) return 0;
    for (int i = 0; i + 1 < n; i += 2) AddTwoPointLine(line, line->Pts[i], line->Pts[i + 1]);
    return 1;
  }
  // A connected line of two points is already a single segment, so there is nothing to explode.
  // From three points on, neighbours share ends: four points give 0-1, 1-2 and 2-3.
  if (n < 3) return 0;
  for (int i = 0; i + 1 < n; ++i) AddTwoPointLine(line, line->Pts[i], line->Pts[i + 1]);
  return 1;
}

std::int16_t DisplayPointsToLines(EntData* entity) {
  if (!entity) return 0;
  for (int i = 0; entity->DispPts && i + 1 < entity->NumDispPts; ++i)
    AddTwoPointLine(entity, ConvertEntitiesToPt(entity->DispPts[i]), ConvertEntitiesToPt(entity->DispPts[i + 1]));
  return 1;
}

std::int16_t ConvertEntityToLines(EntData* entity, short mode) {
  if (!entity) return 0;
  // Mode 2 is decided before the kind is looked at and gives one connected polyline; the other
  // modes give separate lines, by way of the kind.
  if (mode == 2) return CurveToPolyline(entity) ? 1 : 0;
  const int kind = entity->Header.Kind;
  if (kind == EntKind::kLine) return ExplodeLineToSegments(entity);
  if (kind == EntKind::kText) return TextToPolylines(entity, 1, nullptr);
  if (kind == EntKind::kPolygon || IsConvertibleCurve(entity)) return DisplayPointsToLines(entity);
  return 0;
}

// Points come from the first source that applies: display points moved onto the exact curve, plain
// display points, or a line's defining points when it has no display points. Fewer than two points
// give null.
EntData* CurveToPolyline(EntData* entity) {
  if (!entity) return nullptr;
  std::vector<Pt3D> points;
  const int n = entity->DispPts ? entity->NumDispPts : 0;
  if (n > 0 && entity->HasCurveBlock() == kCurveClass) {
    points.reserve(static_cast<std::size_t>(n));
    auto* curve = dynamic_cast<CurveClass*>(entity);
    for (int i = 0; i < n; ++i) {
      Pt3D p = ConvertEntitiesToPt(entity->DispPts[i]);
      if (curve) {
        // The ends are evaluated at parameters 0 and 1 instead of being projected, so the polyline
        // starts and stops exactly where the curve does. On a closed curve a projection could
        // settle on either end of the parameter range.
        if (i == 0 || i == n - 1) {
          curve->Evaluate(0, i == 0 ? 0.0 : 1.0, &p, nullptr);
        } else {
          double t = 0;
          Pt3D foot = p;
          // When no closest point is found, the display point itself is kept, so the number of
          // points stays the same.
          if (curve->ClosestPoint(0, p, &foot, nullptr, &t)) p = foot;
        }
      }
      points.push_back(p);
    }
  } else if (n > 0) {
    for (int i = 0; i < n; ++i) points.push_back(ConvertEntitiesToPt(entity->DispPts[i]));
  } else if (entity->Header.Kind == EntKind::kLine && entity->Pts) {
    points.assign(entity->Pts, entity->Pts + entity->NumDefPts);
  }
  if (points.size() < 2) return nullptr;
  LineClass* line = LineClass::ConstructEmpty();
  if (!line) return nullptr;
  line->AssignPoints(points.data(), static_cast<int>(points.size()));
  CopyEntityData(entity, line);
  // Set after the attributes are copied, so that nothing brought over from the source can replace
  // the polyline subtype.
  line->Header.SetSubType(kPolylineSubtype);
  line->Regenerate();
  line->Header.SetSelected(1);
  if (!gEntList || !gEntList->Append(line)) {
    delete line;
    return nullptr;
  }
  line->Draw(1);
  ConvertEntitiesRecordCreated(line, 0);
  return line;
}

EntData* LineToKernelCurve(EntData* line) {
  if (!line || line->Header.Kind != EntKind::kLine) return nullptr;
  return CurveToSplineEntity(line, 2);
}

// The result is in no list and belongs to the caller, who must append or delete it. Every mode
// other than 1 takes the NURBS route.
EntData* CurveToSplineEntity(EntData* curve, short mode) {
  if (!curve) return nullptr;
  if (mode == 1) {
    if (!curve->DispPts || curve->NumDispPts < 2) return nullptr;
    std::vector<Pt3D> points;
    points.reserve(static_cast<std::size_t>(curve->NumDispPts));
    for (int i = 0; i < curve->NumDispPts; ++i) points.push_back(ConvertEntitiesToPt(curve->DispPts[i]));
    BSplClass* spline = nullptr;
    if (!BSplClass::ToBSpline(points.data(), static_cast<int>(points.size()), &spline)) return nullptr;
    return spline;
  }
  NurbData record;
  if (!CurveEntityToNurbData(curve, &record, 1)) return nullptr;
  ACurveClass* made = ACurveClass::ConstructFromData(record);
  if (!made) return nullptr;
  if (!made->Regenerate()) {
    delete made;
    return nullptr;
  }
  return made;
}

// Expects the new object to be in the entity list already. It erases the source but does not draw
// the new object; the caller does that afterwards, so the erasing cannot wipe out a curve lying in
// the same place.
void ReplaceConvertedSource(EntData* source, EntData* made) {
  RecordDeleted(source);
  ConvertEntitiesRecordCreated(made, kCreateReplacement);
  if (gUndo) gUndo->RecordReplace(source, made);
  LINK_ReplaceEntity(source, made);
  source->Draw(0);
}

std::int16_t ConvertEntityToSpline(EntData* entity, std::int16_t deleteFlag, short mode) {
  if (!entity) return 0;
  const int kind = entity->Header.Kind;
  EntData* made = nullptr;
  // Lines ignore the mode: they go through the NURBS form even when mode 1 is asked for.
  if (kind == EntKind::kLine)
    made = LineToKernelCurve(entity);
  else if (kind == EntKind::kPolygon || IsConvertibleCurve(entity))
    made = CurveToSplineEntity(entity, mode);
  if (!made) return 0;
  CopyEntityData(entity, made);
  ApplyConvertLayer(entity, made);
  if (deleteFlag) made->Header.SetSelected(1);
  if (!gEntList || !gEntList->Append(made)) {
    delete made;
    return 0;
  }
  // Creation is recorded once on either path: inside the replacement when the source goes, or by
  // the plain record below when it stays.
  if (deleteFlag) ReplaceConvertedSource(entity, made);
  made->Draw(1);
  if (!deleteFlag) ConvertEntitiesRecordCreated(made, 0);
  return 1;
}

// On false the two vectors may be partly filled, since an evaluation can fail midway; use them
// only after true.
bool CurveToPointsAndTangents(EntData* curve, std::vector<Pt3D>* points, std::vector<Pt3D>* tangents) {
  auto* c = dynamic_cast<CurveClass*>(curve);
  if (!c || !points || !tangents || !curve->DispPts || curve->NumDispPts < 2) return false;
  points->clear();
  tangents->clear();
  const int n = curve->NumDispPts;
  for (int i = 0; i < n; ++i) {
    Pt3D p, t;
    // The parameters are evenly spaced from 0 to 1: five display points give 0, 0.25, 0.5, 0.75
    // and 1. The check for at least two points keeps the divisor from being zero.
    if (!c->Evaluate(0, static_cast<double>(i) / (n - 1), &p, &t)) return false;
    points->push_back(p);
    // The tangent is per unit of parameter, so it is scaled down to one interval: with five
    // points, (8, 0, 0) becomes (2, 0, 0).
    tangents->push_back((1.0 / (n - 1)) * t);
  }
  return true;
}

std::int16_t CurveToVectorSpline(EntData* curve, EntData** outMade) {
  if (outMade) *outMade = nullptr;
  if (!curve || curve->HasCurveBlock() != kCurveClass) return 0;
  std::vector<Pt3D> points, tangents;
  if (!CurveToPointsAndTangents(curve, &points, &tangents)) {
    // A curve that cannot be evaluated directly is first fitted with a B-spline through its
    // display points, and that one is sampled instead. The fitted spline never enters a list, so
    // it is freed here.
    std::unique_ptr<EntData> fitted(CurveToSplineEntity(curve, 1));
    if (!fitted || !CurveToPointsAndTangents(fitted.get(), &points, &tangents)) return 0;
  }
  const std::size_t n = points.size();
  if (n < 2 || tangents.size() != n) return 0;
  // The points and their slope points in an array of their own.
  std::vector<Pt3D> defining(2 * n);
  // All points come first, then their slope points in the same order: with three points, entries 0
  // to 2 lie on the curve and entry 3 is point 0 plus its tangent.
  for (std::size_t i = 0; i < n; ++i) {
    defining[i] = points[i];
    defining[n + i] = points[i] + tangents[i];
  }
  BSplClass* spline =
      BSplClass::ConstructFromPoints(defining.data(), static_cast<int>(defining.size()), BSplSubType::kThroughWithSlopes);
  if (!spline) return 0;
  spline->AssignPoints(defining.data(), static_cast<int>(defining.size()));
  if (!spline->Regenerate()) {
    delete spline;
    return 0;
  }
  // A refused spline has already been deleted by this call, so the out pointer is set only after
  // success.
  if (!AddConvertedEntity(curve, spline, true)) return 0;
  if (outMade) *outMade = spline;
  return 1;
}

std::int16_t ExplodeDimensionItems(EntData* dimension) {
  auto* dim = dynamic_cast<DimenClass*>(dimension);
  if (!dim || dimension->Header.Kind != EntKind::kDimension) return 0;
  std::vector<EntData*> items;
  dim->CopyItems(items);
  // The copied items are owned here until the list takes them; one that is refused is deleted and
  // the rest still go in.
  for (EntData* item : items) {
    item->Header.Member = 0;
    item->Header.SetSelected(1);
    item->Regenerate();
    if (!gEntList || !gEntList->Append(item)) {
      delete item;
      continue;
    }
    item->Draw(1);
    ConvertEntitiesRecordCreated(item, kCreateDimensionPart);
  }
  return 1;
}

int TextToCurveEntities(EntData* entity) {
  auto* text = dynamic_cast<TextClass*>(entity);
  if (!text) return 0;
  zolList curves;
  const std::uint8_t subtype = text->Header.SubType;
  // Screen text is switched to the fixed subtype while its outlines are taken, and its display
  // points are rebuilt to match. Afterwards the subtype is put back and the points are built
  // again, or the source would stay changed.
  if (subtype == TextClass::kScreen) {
    text->Header.SetSubType(TextClass::kFixed);
    text->BuildDisplayPoints(0, 0, 0);
  }
  text->ToCurves(&curves, nullptr);
  if (subtype == TextClass::kScreen) {
    text->Header.SetSubType(subtype);
    text->BuildDisplayPoints(0, 0, 0);
  }
  int made = 0;
  for (int i = 0; i < curves.Count(); ++i)
    if (AddConvertedEntity(text, static_cast<EntData*>(curves.Get(i)), true)) ++made;
  curves.Clear();
  return made;
}

std::int16_t TextToPolylines(EntData* entity, short mode, zolList* list) {
  auto* text = dynamic_cast<TextClass*>(entity);
  if (!text) return 0;
  std::vector<std::vector<Pt3D>> contours;
  bool stroke = false;
  TextContours(text, &contours, &stroke);
  for (std::vector<Pt3D>& points : contours) {
    // Repeated neighbours are dropped from outlines only. Stroke points are read in pairs, and
    // removing one would shift every pair after it. The comparison is exact and looks only at the
    // previous point: A A B C A becomes A B C A, so a closing point survives.
    if (!stroke) {
      std::vector<Pt3D> kept;
      for (const Pt3D& p : points)
        if (kept.empty() || kept.back().x != p.x || kept.back().y != p.y || kept.back().z != p.z)
          kept.push_back(p);
      points.swap(kept);
    }
    if (points.empty()) continue;
    if (mode == 0) {
      auto* polygon = new (std::nothrow) PolyClass;
      if (!polygon) return 0;
      CopyEntityData(text, polygon);
      polygon->Header.SetSubType(kTextPolygonSubtype);
      polygon->AssignPoints(points.data(), static_cast<int>(points.size()));
      // The polygon takes the text's own axes, so it is oriented like the text.
      polygon->SetAxes(&text->Own.XAxis, &text->Own.YAxis);
      polygon->Regenerate();
      AddOwnEntity(text, polygon, false, 0);
      continue;
    }
    auto addLine = [&](const Pt3D* p, int count) {
      LineClass* line = LineClass::ConstructEmpty();
      if (!line) return;
      line->AssignPoints(p, count);
      line->Regenerate();
      CopyEntityData(text, line);
      line->Header.Pen.SetFlag2(false);
      line->Header.Pen.SetFlag3(false);
      ApplyConvertLayer(text, line);
      line->Header.SetSelected(1);
      // With a caller's list the line goes there and not into the entity list; either way a
      // refused line is deleted.
      const bool kept = list ? list->Add(line) : (gEntList && gEntList->Append(line));
      if (!kept) {
        delete line;
        return;
      }
      line->Draw(1);
      ConvertEntitiesRecordCreated(line, 0);
    };
    if (stroke) {
      // Each pair is a stroke of its own: six points give three lines, not a chain of five.
      for (std::size_t i = 0; i + 1 < points.size(); i += 2) addLine(&points[i], 2);
    } else if (points.size() >= 2) {
      addLine(points.data(), static_cast<int>(points.size()));
    }
  }
  return 1;
}

std::int16_t ConvertEntityToPolygons(EntData* entity) {
  if (!entity || entity->Header.Kind != EntKind::kText) return 0;
  return TextToPolylines(entity, 0, nullptr);
}

std::int16_t ExplodeSymbolInstance(EntData* entity) {
  auto* symbol = dynamic_cast<SymbolClass*>(entity);
  SymbolClass* definition = nullptr;
  if (!symbol || !symbol->GetDefinition(&definition) || !definition) return 0;
  const double scale = symbol->GetScale();
  for (EntData* member : definition->Members()) {
    // Members deleted from the definition must not come back as parts of the exploded symbol.
    if (!member || member->Header.Deleted) continue;
    EntData* copy = member->Copy(symbol->Data.Xform);
    if (!copy) continue;
    // For texts and dimensions the symbol's scale is applied separately, after the copy through
    // the transform: a text of size 2.5 in a symbol of scale 2 becomes 5. Other kinds get no
    // further scaling here.
    if (scale != 1.0) {
      if (auto* text = dynamic_cast<TextClass*>(copy)) {
        text->SetSize(text->GetSize(false) * scale, false);
        text->Regenerate();
      } else if (auto* dim = dynamic_cast<DimenClass*>(copy)) {
        dim->ScaleDimension(scale, true, true);
        dim->Regenerate();
      }
    }
    copy->Header.Member = 0;
    // The parts follow the same layer rule as every other conversion.
    ApplyConvertLayer(symbol, copy);
    if (!gEntList || !gEntList->Append(copy)) {
      delete copy;
      continue;
    }
    copy->Header.Drawn = 1;
    ConvertEntitiesRecordCreated(copy, 0);
  }
  return 1;
}

// Asks at most once: the first linked object brings up the question, and the answer holds for the
// whole list. Without deletion no links are at stake, so nothing is asked.
bool ConfirmLinkedSources(const std::vector<EntData*>& list, std::int16_t deleteFlag) {
  if (!deleteFlag) return true;
  for (EntData* e : list) {
    if (!e || !HasAnyLink(e)) continue;
    char text[1024] = {};
    std::snprintf(text, sizeof text, "%s%c%s%c%c%s", LanguageText(kLinkedText1).c_str(), '\n',
                  LanguageText(kLinkedText2).c_str(), '\n', '\n', LanguageText(kLinkedText3).c_str());
    const bool yes = ShowMessageBox(kMessageBoxQuestion, text, LanguageText(kConvertEntitiesTitleText).c_str());
    // The draw port is set back to the current drawing window once the message box has closed; -1
    // means there is none.
    if (globals && globals->CurDrawWindow != -1) Window::SetDrawPort(globals->CurDrawWindow, 0);
    return yes;
  }
  return true;
}

// Links are removed here, whereas ReplaceConvertedSource hands them to the new object. A source
// already replaced there must not come here as well, or its deletion would be recorded twice.
void DeleteConvertedSource(EntData* entity, std::int16_t deleteFlag) {
  if (!deleteFlag || !entity) return;
  if (HasAnyLink(entity)) LINK_RemoveLinks(entity, true, false);
  entity->Draw(0);
  RecordDeleted(entity);
}
