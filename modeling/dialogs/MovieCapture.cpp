#include "dialogs/MovieCapture.h"

#include <string>

#include "base/FileSpec.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MenuState.h"
#include "base/document/FileDialog.h"
#include "cad_entities/core/AppContext.h"
#include "dialogs/DemoFiles.h"
#include "plat/screen.h"
#include "plat/window.h"
#include "windows/system/Journal.h"
#include "windows/system/ProgramWindows.h"
#include "windows/system/QuickTimeMovie.h"

long MovieCaptureMode = 1;
long MovieCaptureRate = 1;
short MovieCaptureFlag = 0;

namespace {

constexpr short kMovieOpenFileType = 41;

long gFrameCounter = 0;
MovieOptionsDialog gOptionsDialog;

plat::Rect CaptureRect(long mode) {
  plat::Rect rect;
  if (mode == kCaptureWholeScreen) {
    plat::WorkArea(&rect);
  } else if (mode == kCaptureMainWindow) {
    plat::GetClientRect(FrameWindow(), &rect);
  } else if (globals && IsValidWindowIndex(globals->CurDrawWindow)) {
    plat::GetClientRect(GetViewWindowHandle(globals->CurDrawWindow), &rect);
  }
  return rect;
}

}  // namespace

void InstallMovieCapture() {
  SetMovieFrameCapture([] {
    QT_AddScreenFrame(MovieCaptureMode, gFrameCounter);
    ++gFrameCounter;
  });
}

void FinishMovieCapture() {
  // A movie still being recorded is finished, not left unwritten.
  if (MovieCaptureFlag) MovieCaptureStop();
}

float CaptureIntervalTenths(long framesPerSecond) {
  return 10.0f / static_cast<float>(framesPerSecond < 1 ? 1 : framesPerSecond);
}

void SetMovieOptionsDialog(MovieOptionsDialog dialog) { gOptionsDialog = std::move(dialog); }

bool RunMovieOptionsDialog(MovieCaptureOptions* options) {
  if (gOptionsDialog) return gOptionsDialog(options);
  return RunQTMovOptsDlg(options);
}

void MovieCaptureStart() {
  QTFrameTimer* const frameTimer = GetQTFrameTimer();
  if (!frameTimer || MovieCaptureFlag) return;
  MovieCaptureOptions options;
  options.mode = MovieCaptureOptions::kStoredMode;
  options.rate = MovieCaptureRate;
  if (!RunMovieOptionsDialog(&options)) return;
  MovieCaptureMode = options.mode;
  const plat::Rect rect = CaptureRect(options.mode);
  if (rect.IsEmpty()) {
    Log::Warning("Nothing to capture: the window to record is not open");
    return;
  }
  std::string path;
  // The rate chosen is offered to the movie's settings, which have the last word.
  if (!QT_BeginMovie(rect.Width(), rect.Height(), path, options.rate, kMovieScreenCapture)) return;
  MovieCaptureFlag = 1;
  gFrameCounter = 0;
  MovieCaptureRate = QT_GetFrameRate();
  frameTimer->Activate(0);
  frameTimer->SetIntervalF(CaptureIntervalTenths(MovieCaptureRate));
  frameTimer->Activate(1);
  MenuEnableItem(kAnimationMenu, kRecordMovieItem, false);
  MenuEnableItem(kAnimationMenu, kPlayMovieItem, false);
  MenuEnableItem(kAnimationMenu, kStopMovieItem, true);
}

void MovieCaptureStop() {
  if (QTFrameTimer* frameTimer = GetQTFrameTimer()) frameTimer->Activate(0);
  if (MovieCaptureFlag) QT_EndMovie();
  MovieCaptureFlag = 0;
  MenuEnableItem(kAnimationMenu, kRecordMovieItem, true);
  MenuEnableItem(kAnimationMenu, kStopMovieItem, false);
}

void MoviePlay() {
  FileSpec spec;
  if (!FileDialog::Open(spec, kMovieOpenFileType)) return;
  PlayMovieFile(spec.Name(), spec.Folder());
}
