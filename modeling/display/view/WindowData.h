#pragma once
// What a document window keeps besides its document and writes into the
// model file: the page setup, the PDF export options and the display
// settings. The window installs its own as the current ones when it becomes
// current; while none is installed the program's own stand in, so a model
// read or written outside any window keeps every block in step.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "display/view/PageSetup.h"
#include "files/stream/ModelPlacement.h"
#include "files/stream/ModelStream.h"

struct WindowPdfOptions {
  std::vector<ShortSet> pageSets;
  std::vector<PlacementRecord> placements;
  std::int32_t index = -1;
};

// Owned by the drafting library, which builds it; the settings only carry it.
class EnvMapSettings;

// What the window's environment map needs of the library that owns it:
// a copy of the global settings for a new window, and its model record.
// Without hooks a window has no environment map and its record is skipped.
struct WindowEnvMapHooks {
  std::shared_ptr<EnvMapSettings> (*copyGlobal)() = nullptr;
  void (*save)(const EnvMapSettings& settings, ModelStream* stream, short kind) = nullptr;
  // A settings object read from the record; null when it does not read.
  std::shared_ptr<EnvMapSettings> (*load)(ModelStream* stream, short kind) = nullptr;
};
void SetWindowEnvMapHooks(const WindowEnvMapHooks& hooks);
const WindowEnvMapHooks& GetWindowEnvMapHooks();

// The analysis settings of a drawing window, saved with its model: the
// value ranges of the curvature (0 to 3, one per curvature kind) and draft
// (4) plots, the chosen curvature kind, the plot dialogs' check box and the
// window's own environment map.
class WindowAnalysisSettings {
 public:
  static constexpr int kRangeCount = 5;
  static constexpr double kUnsetLow = 1e12, kUnsetHigh = -1e12;
  // The record's version: 2 keeps range 3, which version 1 left out.
  static constexpr std::int16_t kRecordVersion = 2;

  // Made with a copy of the global environment map when the hooks give one.
  WindowAnalysisSettings();

  // Ranges 0 to 4; other numbers do nothing (Get answers false).
  void SetRange(int range, double low, double high);
  bool GetRange(int range, double* low, double* high) const;
  // 0 to 3; any other kind is kept as 0.
  void SetCurvatureKind(int kind);
  int GetCurvatureKind() const { return CurvatureKind; }

  // The record, bounded by a length field. Load answers 1 when read, 0 for
  // a missing stream or a damaged record (the settings then stay as they
  // were); what follows the record stays in step either way.
  short Save(ModelStream* stream, short kind) const;
  short Load(ModelStream* stream, short kind);

  std::array<std::array<double, 2>, kRangeCount> Ranges{};
  int CurvatureKind = 0;
  std::int16_t FalseColorOption = 1;
  // The window's environment map; null without the owning library.
  std::shared_ptr<EnvMapSettings> EnvMap;
};

struct WindowModelData {
  PageSetup pageSetup;
  WindowPdfOptions pdf;
  // Made on first request.
  WindowAnalysisSettings& GetDisplaySettings();

 private:
  std::unique_ptr<WindowAnalysisSettings> display_;
};

// Installs a window's data as the current; null goes back to the program's
// own.
void SetCurrentWindowData(WindowModelData* data);
// The installed data; null while none is.
WindowModelData* InstalledWindowData();
WindowPdfOptions& CurrentPdfOptions();

// The "PdfOpts" block: version 2, the page sets, the placements and the
// index. 1 on success, 0 when the block is damaged (counts beyond the bytes
// left, a placement of another form), which leaves the options unchanged.
short WritePdfOptions(ModelStream* stream, short kind);
short ReadPdfOptions(ModelStream* stream, short kind);
// The current window's analysis settings record. Files written before the
// record existed hold an empty section: without recordFollows nothing is
// read. 0 when the record does not read.
short WriteDisplaySettings(ModelStream* stream, short kind);
short ReadDisplaySettings(ModelStream* stream, short kind, bool recordFollows = true);
