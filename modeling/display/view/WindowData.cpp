/*
 * Holds the pointer to the current window's data and reads and writes its PDF options and display
 * settings in the model file. Readers and writers reach the data through Current(), which falls
 * back to one program-wide object while no window is installed. Both readers fill a temporary
 * object and commit it only on success. The environment map is handled through hooks, which have
 * to be set before settings are constructed if these are to receive a copy of the global map.
 */
#include "display/view/WindowData.h"

#include <cstdio>
#include <new>
#include <utility>

#include "base/Log.h"
#include "display/view/View.h"
#include "files/stream/ModelLength.h"

namespace {

constexpr std::int16_t kPdfBlockVersion = 2;
WindowModelData* gInstalled = nullptr;

// The fallback object is built on the first call and then lives as long as the program, so what is
// read into it without a window stays there for later calls.
WindowModelData& Current() {
  static WindowModelData own;
  return gInstalled ? *gInstalled : own;
}

void NoteNoWindow() {
  if (!gInstalled) Log::Trace("Window data of the model file: no current window, the program's own are used.");
}

}  // namespace

// The constructor runs on the first request, so that is also the moment when the global
// environment map is copied.
WindowAnalysisSettings& WindowModelData::GetDisplaySettings() {
  if (!display_) display_ = std::make_unique<WindowAnalysisSettings>();
  return *display_;
}

// The view is tested for null and not otherwise used: any view gets the settings of the installed
// window, and without one the answer is null, not the program's own settings.
WindowAnalysisSettings* ViewClass::GetDisplaySettings(const ViewClass* view) {
  return view && gInstalled ? &gInstalled->GetDisplaySettings() : nullptr;
}

// The pointer is borrowed. The data must outlive its installation, so its owner has to install
// null or other data before destroying it.
void SetCurrentWindowData(WindowModelData* data) { gInstalled = data; }
WindowModelData* InstalledWindowData() { return gInstalled; }
WindowPdfOptions& CurrentPdfOptions() { return Current().pdf; }
PageSetup& CurrentPageSetup() { return Current().pageSetup; }

namespace {
WindowEnvMapHooks gEnvMapHooks;
}  // namespace

void SetWindowEnvMapHooks(const WindowEnvMapHooks& hooks) { gEnvMapHooks = hooks; }
const WindowEnvMapHooks& GetWindowEnvMapHooks() { return gEnvMapHooks; }

WindowAnalysisSettings::WindowAnalysisSettings() {
  // An unset range has its low end (1e12) above its high end (-1e12), which no properly ordered
  // range has.
  for (auto& range : Ranges) range = {kUnsetLow, kUnsetHigh};
  if (gEnvMapHooks.copyGlobal) EnvMap = gEnvMapHooks.copyGlobal();
}

void WindowAnalysisSettings::SetRange(int range, double low, double high) {
  if (range < 0 || range >= kRangeCount) return;
  Ranges[static_cast<std::size_t>(range)] = {low, high};
}

bool WindowAnalysisSettings::GetRange(int range, double* low, double* high) const {
  if (range < 0 || range >= kRangeCount) return false;
  if (low) *low = Ranges[static_cast<std::size_t>(range)][0];
  if (high) *high = Ranges[static_cast<std::size_t>(range)][1];
  return true;
}

void WindowAnalysisSettings::SetCurvatureKind(int kind) { CurvatureKind = kind >= 0 && kind <= 3 ? kind : 0; }

// Returns 1 when the writes of the plain fields all succeed. The & runs each write even after one
// has failed, and the result says nothing about the environment map.
short WindowAnalysisSettings::Save(ModelStream* stream, short kind) const {
  if (!stream) return 0;
  const long field = ModelWriteLengthBegin(stream, kind);
  short ok = ModelWriteShort(stream, kind, kRecordVersion);
  // Range 3 is written after range 4, so the ranges common to both versions come first and Load
  // can leave out the last pair for version 1.
  for (int range : {0, 1, 2, 4})
    for (double v : Ranges[static_cast<std::size_t>(range)]) ok &= ModelWriteDouble(stream, kind, v);
  for (double v : Ranges[3]) ok &= ModelWriteDouble(stream, kind, v);
  ok &= ModelWriteInt(stream, kind, CurvatureKind);
  ok &= ModelWriteBool(stream, kind, FalseColorOption != 0);
  if (EnvMap && gEnvMapHooks.save) gEnvMapHooks.save(*EnvMap, stream, kind);
  ModelWriteLengthEnd(stream, kind, field);
  return ok;
}

short WindowAnalysisSettings::Load(ModelStream* stream, short kind) {
  if (!stream) return 0;
  long start = 0, end = 0;
  if (!ModelReadRecordBounds(stream, kind, &start, &end)) return 0;
  // Work on a copy: a damaged record is then dropped with it, and a record without a map leaves
  // the present one in place.
  WindowAnalysisSettings read(*this);
  const std::int16_t version = ModelReadShort(stream, kind);
  for (int range : {0, 1, 2, 4})
    for (double& v : read.Ranges[static_cast<std::size_t>(range)]) v = ModelReadDouble(stream, kind);
  if (version >= 2)
    for (double& v : read.Ranges[3]) v = ModelReadDouble(stream, kind);
  else
    read.Ranges[3] = {kUnsetLow, kUnsetHigh};
  read.SetCurvatureKind(ModelReadInt(stream, kind));
  read.FalseColorOption = ModelReadBool(stream, kind) ? 1 : 0;
  // This is settled before the map is tried, so a map that fails to read does not cost the window
  // its other settings.
  const bool sound = !ModelReadPastEnd(stream, kind) && std::ftell(stream) <= end;
  // A record written without the environment-map library holds no map:
  // the window keeps its own, as it does for a map that does not read.
  if (sound && gEnvMapHooks.load && std::ftell(stream) < end) {
    std::shared_ptr<EnvMapSettings> map = gEnvMapHooks.load(stream, kind);
    if (map && !ModelReadPastEnd(stream, kind) && std::ftell(stream) <= end) read.EnvMap = std::move(map);
  }
  // The seek comes before the return for a damaged record, and also makes up for a map loader that
  // stopped short of the end or went beyond it.
  ModelSeek(stream, kind, end);
  if (!sound) return 0;
  *this = std::move(read);
  return 1;
}

short WritePdfOptions(ModelStream* stream, short kind) {
  if (!stream) return 0;
  NoteNoWindow();
  const WindowPdfOptions& options = CurrentPdfOptions();
  ModelWriteSectionBegin(stream, kind, "PdfOpts");
  short ok = ModelWriteShort(stream, kind, kPdfBlockVersion);
  ok &= ModelWriteShortSetList(stream, kind, options.pageSets);
  ok &= ModelWritePlacementList(stream, kind, options.placements);
  ok &= ModelWriteInt(stream, kind, options.index);
  ModelWriteSectionEnd(stream, kind);
  return ok;
}

// Version 1 has no index, so the current one is kept; a version below 1 reads no fields, changes
// nothing and still answers 1.
short ReadPdfOptions(ModelStream* stream, short kind) {
  if (!stream) return 0;
  NoteNoWindow();
  WindowPdfOptions& options = CurrentPdfOptions();
  ModelReadSectionBegin(stream, kind);
  const std::int16_t version = ModelReadShort(stream, kind);
  short ok = 1;
  if (version >= 1) {
    WindowPdfOptions read;
    ok = ModelReadShortSetList(stream, kind, read.pageSets) && ModelReadPlacementList(stream, kind, read.placements);
    read.index = options.index;
    if (ok && version >= 2) read.index = ModelReadInt(stream, kind);
    if (ok) options = std::move(read);
  }
  ModelReadSectionEnd(stream, kind);
  return ok;
}

short WriteDisplaySettings(ModelStream* stream, short kind) {
  if (!stream) return 0;
  NoteNoWindow();
  ModelWriteSectionBegin(stream, kind, "WindowAnalysis");
  // The first request creates the settings, so a window that never used them still writes a full
  // record of defaults.
  const short ok = Current().GetDisplaySettings().Save(stream, kind);
  ModelWriteSectionEnd(stream, kind);
  return ok;
}

short ReadDisplaySettings(ModelStream* stream, short kind, bool recordFollows) {
  if (!stream) return 0;
  if (!recordFollows) return 1;
  NoteNoWindow();
  ModelReadSectionBegin(stream, kind);
  const short ok = Current().GetDisplaySettings().Load(stream, kind);
  ModelReadSectionEnd(stream, kind);
  return ok;
}
