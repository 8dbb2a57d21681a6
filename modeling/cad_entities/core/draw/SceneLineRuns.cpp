#include "cad_entities/core/draw/SceneLineRuns.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include "cad_entities/core/AppContext.h"
#include "cad_entities/core/CurveClass.h"
#include "cad_entities/core/CPClass.h"
#include "cad_entities/core/EntData.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/EntListLookahead.h"
#include "cad_entities/core/EntSeams.h"
#include "cad_entities/core/draw/EntLineCache.h"
#include "cad_entities/curves/ACurveClass.h"
#include "cad_entities/curves/AdaptivePolyline.h"
#include "cad_entities/curves/BSplClass.h"
#include "cad_entities/curves/CircleClass.h"
#include "cad_entities/curves/ConicClass.h"
#include "cad_entities/curves/EllipseClass.h"
#include "cad_entities/curves/LineClass.h"
#include "cad_entities/curves/SplineClass.h"
#include "display/DisplaySettings.h"
#include "display/DrawOutput.h"
#include "display/DrawUtil.h"
#include "display/Win2D.h"
#include "display/view/ShadedRenderOptions.h"
#include "math/gl/GLModuleState.h"
#include "math/gl/GLState.h"
#include "math/gl/GLStoredLines.h"
#include "preferences/DrawingPrefs.h"
#include "windows/system/Printer.h"

namespace scene_runs {
namespace {

// What of an entity's header and own members its plain drawing depends on:
// whether the redraw takes it, its kind, its pen and its layer, its marks.
struct HeaderKey {
  std::int32_t kind = 0, owner = 0, pointRefs = 0;
  std::uint32_t bitFlags = 0;
  std::int16_t markedPoint = 0, layerId = 0;
  std::uint8_t subType = 0, member = 0, shown = 0, deleted = 0, selected = 0, displayFlags = 0;
  std::uint8_t pattern = 0, value2 = 0, value3 = 0, penFlags = 0, displayLevel = 0, noDraw = 0;
  RGBColor colour;
  float weight = 0;
  bool operator==(const HeaderKey&) const = default;
};

HeaderKey KeyOf(const EntData& e) {
  const EntHeader& h = e.Header;
  HeaderKey k;
  k.kind = h.Kind;
  k.owner = h.Owner;
  k.pointRefs = e.NumPointRefs;
  k.bitFlags = h.BitFlags;
  k.markedPoint = h.MarkedPoint;
  k.layerId = h.LayerId;
  k.subType = h.SubType;
  k.member = h.Member;
  k.shown = h.Shown;
  k.deleted = h.Deleted;
  k.selected = h.Selected;
  k.displayFlags = h.DisplayFlags;
  k.pattern = h.Pen.Pattern;
  k.value2 = h.Pen.Value2;
  k.value3 = h.Pen.Value3;
  k.penFlags = h.Pen.Flags;
  k.displayLevel = h.DisplayLevel;
  k.noDraw = h.NoDraw;
  k.colour = h.Pen.Color;
  k.weight = h.Pen.Weight;
  return k;
}

// The curve classes whose drawing is their strips and marks alone, as long
// as the header key says no combs or arrows go with them and they show no
// trim arrows; with `fitted`, those that fit their polyline to the view's
// scale as they are drawn. Others (and classes derived from these) are
// drawn the full way.
bool PlainCurveClass(const std::type_info& type, bool* fitted) {
  *fitted = type == typeid(EllipseClass) || type == typeid(SplineClass) || type == typeid(BSplClass) ||
            type == typeid(ConicClass);
  return *fitted || type == typeid(LineClass) || type == typeid(CircleClass) || type == typeid(ACurveClass);
}

bool ShowsTrimArrows(const EntData& e) {
  const auto& curve = static_cast<const CurveClass&>(e);
  return curve.trimArrowsOn != 0 || curve.trimArrowDirection;
}

bool DrawsOnlyItsStrips(const EntData& e, const HeaderKey& key, bool* curve, bool* fitted) {
  const std::type_info& type = typeid(e);
  *curve = *fitted = false;
  if (type == typeid(EntData)) return true;
  if (!PlainCurveClass(type, fitted)) return false;
  *curve = true;
  return !ShowsTrimArrows(e) && (key.displayFlags & 0x06) == 0;
}

// The kinds the pass and the general drawing send to the plain strips.
bool PlainKind(int kind) {
  return kind != EntKind::kHatch && kind != EntKind::kRenderDecal && kind != EntKind::kPoint &&
         kind != EntKind::kGroup;
}

// What the frame's drawing depends on besides its entities.
struct StateKey {
  const EntListClass* list = nullptr;
  std::uint64_t revision = 0, layout = 0, content = 0;
  const EntLayerAccess* layers = nullptr;
  short mode = 0;
  std::uint8_t displayMode = 0;
  RGBColor selectColor;
  std::int16_t selectByColor = 0, selectSize = 0;
  std::uint8_t singleWidth = 0;
  // Pens of a width in inches take their pixels from it.
  float pixelsPerInch = 0;
  bool operator==(const StateKey&) const = default;
};

StateKey StateNow(short mode) {
  StateKey s;
  s.list = gEntList;
  s.revision = gEntList ? gEntList->Revision() : 0;
  s.layout = GL_StoredLinesLayout();
  s.content = GL_StoredLinesContent();
  s.layers = gEntLayers;
  s.mode = mode;
  s.displayMode = CurrentDisplayMode();
  const zolSelectPrefsGroup& select = CurrentSelectPrefs();
  s.selectColor = select.SelectColor;
  s.selectByColor = select.SelectByColor;
  s.selectSize = select.SelectSize;
  s.singleWidth = gDisplaySettings ? gDisplaySettings->SingleWidth : 0;
  s.pixelsPerInch = GetLogPixelsX();
  return s;
}

struct LayerAnswer {
  short id = 0;
  bool shown = false, coloured = false;
  RGBColor colour;
};

LayerAnswer AnswerOf(short id) {
  LayerAnswer a;
  a.id = id;
  a.shown = EntLayerShown(id);
  a.coloured = EntLayerColor(id, &a.colour);
  if (!a.coloured) a.colour = {};
  return a;
}

struct Entry {
  EntData* entity = nullptr;
  const std::type_info* type = nullptr;
  HeaderKey key;
  // A curve class of those above: its trim arrows are checked too.
  bool curve = false;
  // Where the bytes its lines were made of lie in the frame's sources.
  std::size_t sourceAt = 0, sourceSize = 0;
};

struct Run {
  RGBColor colour;
  short width = 1;
  // Of curves alone, or of no curve.
  bool curves = false;
  std::size_t firstStrip = 0, strips = 0;
};

// One step of the frame: a run, or an entity drawn the full way.
struct Step {
  EntData* other = nullptr;
  std::size_t run = 0;
};

struct Frame {
  bool valid = false;
  StateKey state;
  // Curves that fit their polylines to the view hold them for the view's
  // chord tolerance when kept.
  bool fitted = false;
  double viewChord = 0;
  std::vector<LayerAnswer> layers;
  std::vector<Entry> entries;
  std::vector<Run> runs;
  std::vector<int> firsts, counts;
  std::vector<unsigned char> sources;
  std::vector<Step> steps;
  Findings findings;
  // The whole pass, runs and the rest, drew something that can cover a curve.
  bool covered = false;
  long segments = 0;
  bool drawn = false;

  void Clear() { *this = Frame{}; }
};

Frame& TheFrame(Pass pass) {
  // Entities may be drawn after the statics go: never destroyed.
  static Frame* frames = new Frame[2];
  return frames[pass == Pass::kScene ? 0 : 1];
}

// The plain lines an entity's drawing noted, while it is being drawn.
struct Noted {
  bool noted = false;
  KeptEntityLines lines;
  RGBColor colour;
  short width = 1;
};

struct RecordingState {
  Frame frame;
  std::uint64_t startRevision = 0, startLayout = 0;
  Pass pass = Pass::kScene;
  short mode = 0;
  EntData* current = nullptr;
  Noted noted;
};

RecordingState* gRecording = nullptr;
bool gKeeping = true;
// Set while a kept frame is drawn: an entity drawn the full way that draws
// the document again draws it so.
bool gReplaying = false;
std::uint64_t gReplayed = 0;

// Whether the frame is the document as it is now; marks the kept entities
// drawn, as the pass does.
bool Valid(const Frame& f, short mode) {
  if (!f.valid || !(f.state == StateNow(mode))) return false;
  if (f.fitted && ViewChordTolerance() != f.viewChord) return false;
  for (const LayerAnswer& a : f.layers) {
    const LayerAnswer now = AnswerOf(a.id);
    if (now.shown != a.shown || now.coloured != a.coloured || !(now.colour == a.colour)) return false;
  }
  const std::size_t n = f.entries.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Entities lie far apart in a large document: the next ones are asked
    // for while this one is checked.
    if (i + kEntityLookahead < n) PrefetchEntity(f.entries[i + kEntityLookahead].entity);
    const Entry& entry = f.entries[i];
    EntData& e = *entry.entity;
    if (&typeid(e) != entry.type) return false;
    const HeaderKey key = KeyOf(e);
    if (!(key == entry.key)) return false;
    // Of what tells that nothing goes with the strips, only a curve's trim
    // arrows can change while its class and header stay.
    if (entry.curve && ShowsTrimArrows(e)) return false;
    // While no lines were stored since the frame was kept, each piece holds
    // what its entity was made of then.
    if (!EntityLinesSourceIs(e, &f.sources[entry.sourceAt], entry.sourceSize)) return false;
    // What the pass marks on every entity it takes.
    e.Header.Drawn = 1;
  }
  return true;
}

}  // namespace

bool Usable(short mode) {
  if (!gKeeping || gRecording || gReplaying || !gEntList || !gCurView || !globals || !globals->DrawingInGL || !EntityLineKeepingOn()) return false;
  if (globals->Printing || globals->PostScriptOutput) return false;
  if (gRenderOptions && gRenderOptions->UseTransparency) return false;
  if (gWorkPlane && globals->PlaneFade) return false;
  if (GetEntityDrawHook()) return false;
  return mode != 7 && mode != 8;
}

bool Replay(Pass kept, short mode, const std::function<void(EntData*)>& pass, Findings* findings,
            bool* holdCurves) {
  const Frame& f = TheFrame(kept);
  if (!Valid(f, mode)) return false;
  const bool hold = holdCurves && f.covered && f.findings.curves;
  if (holdCurves) *holdCurves = hold;
  gReplaying = true;
  for (const Step& step : f.steps) {
    if (step.other) {
      pass(step.other);
      continue;
    }
    const Run& run = f.runs[step.run];
    if (hold && run.curves) continue;
    GL_SetLineWidth(run.width);
    SetPenColor(run.colour);
    GL_DrawStoredStrips(&f.firsts[run.firstStrip], &f.counts[run.firstStrip], static_cast<int>(run.strips));
  }
  gReplaying = false;
  if (globals) globals->SegmentCount += f.segments;
  if (f.drawn) DrawUtil::Output::MarkDrawn();
  if (findings) *findings = f.findings;
  ++gReplayed;
  return true;
}

Recording::Recording(Pass pass, short mode) {
  if (!Usable(mode)) return;
  TheFrame(pass).Clear();
  gRecording = new RecordingState;
  gRecording->startRevision = gEntList->Revision();
  gRecording->startLayout = GL_StoredLinesLayout();
  gRecording->pass = pass;
  gRecording->mode = mode;
}

Recording::~Recording() {
  if (!gRecording) return;
  RecordingState* r = gRecording;
  gRecording = nullptr;
  // Strips taken before a piece moved would point at its old place.
  if (gEntList && gEntList->Revision() == r->startRevision && GL_StoredLinesLayout() == r->startLayout) {
    Frame& f = r->frame;
    f.state = StateNow(r->mode);
    std::vector<short> ids;
    for (const Entry& entry : f.entries) {
      const short id = entry.key.layerId;
      bool known = false;
      for (short k : ids) known = known || k == id;
      if (!known) ids.push_back(id);
    }
    for (short id : ids) f.layers.push_back(AnswerOf(id));
    f.viewChord = ViewChordTolerance();
    f.valid = true;
    TheFrame(r->pass) = std::move(f);
  }
  delete r;
}

void Recording::Begin(EntData* e) {
  if (!gRecording) return;
  gRecording->current = e;
  gRecording->noted = {};
}

void Recording::End(EntData* e, bool plainBranch) {
  if (!gRecording) return;
  RecordingState& r = *gRecording;
  Frame& f = r.frame;
  const Noted noted = r.noted;
  r.current = nullptr;
  r.noted = {};
  const HeaderKey key = KeyOf(*e);
  bool curveClass = false, fitted = false;
  if (!noted.noted || !plainBranch || !PlainKind(key.kind) || !DrawsOnlyItsStrips(*e, key, &curveClass, &fitted) ||
      !noted.lines.lines) {
    f.steps.push_back({e, 0});
    return;
  }
  f.fitted = f.fitted || fitted;
  const std::size_t sourceAt = f.sources.size();
  AppendEntityLinesSource(*e, f.sources);
  f.entries.push_back({e, &typeid(*e), key, curveClass, sourceAt, f.sources.size() - sourceAt});
  const bool curve = CurveClass::IsCurve(e);
  const Run* last = !f.steps.empty() && !f.steps.back().other ? &f.runs[f.steps.back().run] : nullptr;
  const bool sameRun = last && last->width == noted.width && last->colour == noted.colour && last->curves == curve;
  if (!sameRun) {
    f.runs.push_back({noted.colour, noted.width, curve, f.firsts.size(), 0});
    f.steps.push_back({nullptr, f.runs.size() - 1});
  }
  Run& run = f.runs.back();
  GL_AppendStoredStrips(noted.lines.lines, f.firsts, f.counts);
  run.strips = f.firsts.size() - run.firstStrip;
  f.segments += noted.lines.segments;
  f.drawn = f.drawn || noted.lines.drawn;
  f.findings.curves = f.findings.curves || curve;
  // The pass counts what the general drawing drew as able to cover a curve.
  f.findings.covers = f.findings.covers || (key.kind != EntKind::kLine && !curve);
  f.findings.selected = f.findings.selected || key.selected != 0;
}

void Recording::Covered(bool covered) {
  if (gRecording) gRecording->frame.covered = covered;
}

void NotePlainLines(EntData& e, short mode) {
  if (!gRecording || gRecording->current != &e) return;
  Noted& noted = gRecording->noted;
  if (noted.noted) {
    // Drawn twice: not a plain picture.
    noted.lines = {};
    return;
  }
  noted.noted = true;
  const bool handles = !CurrentSelectPrefs().SelectByColor && (mode == 10 || mode == -10 || e.Header.Selected);
  if ((e.Header.DisplayFlags & 0x01) || handles || e.NumPointRefs > 0) return;
  noted.lines = CurrentKeptEntityLines(e);
  const GLContextState& st = GL_ModuleState();
  noted.colour = st.currentColor;
  noted.width = st.lineWidth;
}

std::uint64_t ReplayedFrames() { return gReplayed; }

bool SetKeeping(bool on) {
  TheFrame(Pass::kScene).Clear();
  TheFrame(Pass::kCurvesOnTop).Clear();
  return std::exchange(gKeeping, on);
}

}  // namespace scene_runs
