/*
 * Records one movie at a time. QT_BeginMovie asks for file and settings, opens a writer on a
 * temporary path and fills gMovie; frames from rendered images or screen captures then pass
 * through one RGB buffer into the writer; QT_EndMovie closes it and rewrites the result under the
 * chosen name. The frame and text functions refuse to work while gMovie is empty. The compression
 * settings live outside the movie, so changes to them carry over to the next one.
 */
#include "windows/system/QuickTimeMovie.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

#include "base/FileSpec.h"
#include "base/LanguageText.h"
#include "base/Log.h"
#include "base/MessageBoxDlg.h"
#include "base/MovieFile.h"
#include "base/QuickTime.h"
#include "base/document/FileDialog.h"
#include "cad_entities/core/AppContext.h"
#include "plat/gdi.h"
#include "plat/win32_values.h"
#include "plat/window.h"
#include "windows/system/JournalTexts.h"
#include "windows/system/ProductName.h"
#include "windows/system/ProgramWindows.h"

namespace {

// Result codes of the movie steps, with their published names.
constexpr int kNoErr = 0;
constexpr int kIoErr = -36;
constexpr int kParamErr = -50;
constexpr int kNoCodecErr = -8961;
constexpr std::array<std::pair<int, const char*>, 7> kResultNames{{
    {-34, "dskFulErr"},
    {kIoErr, "ioErr"},
    {-43, "fnfErr"},
    {kParamErr, "paramErr"},
    {-108, "memFullErr"},
    {-8960, "codecErr"},
    {kNoCodecErr, "noCodecErr"},
}};

// Everything belonging to the movie in progress. The frame buffer is sized once at the start and
// reused for each picture; the three texts are held until QT_EndMovie hands them to the writer.
struct Movie {
  MovieFileWriter writer;
  std::string path, temporary;
  int width = 0, height = 0;
  std::vector<std::uint8_t> frame;  // RGB rows of the frame size
  std::string info, name, copyright;
  bool frameErrorShown = false;
};

// Set exactly while a movie is being written; the other functions take it as the sign that one is
// open.
std::unique_ptr<Movie> gMovie;
MovieCompressionSettings gSettings;
MovieSettingsDialog gDialog;
int gTemporaryCount = 0;

std::string CodecOf(std::uint32_t type) {
  // Two pairs of types share one codec each; other types are passed on as their own four letters.
  if (type == FourCharCode("mjpa") || type == FourCharCode("jpeg")) return "jpeg";
  if (type == FourCharCode("WRAW") || type == FourCharCode("raw ")) return "raw ";
  std::string code(4, ' ');
  // The first letter sits in the top byte, matching FourCharCode: 0x706E6720 is read with shifts
  // 24, 16, 8 and 0 and gives "png ".
  for (int i = 0; i < 4; ++i) code[static_cast<std::size_t>(i)] = static_cast<char>((type >> (24 - 8 * i)) & 0xFF);
  return code;
}

// Beside the chosen file, under a name no other movie takes at the same time.
std::string TemporaryPath(const std::string& path) {
  return path + "." + std::to_string(getpid()) + "-" + std::to_string(++gTemporaryCount) + ".xyz";
}

// Copies the picture into the frame; parts outside it stay black.
void CopyIntoFrame(Movie& movie, const plat::ImageView& image) {
  // The buffer still holds the previous frame, whose edges would show around a smaller picture.
  std::fill(movie.frame.begin(), movie.frame.end(), 0);
  // Nothing is scaled: a larger picture loses its right and bottom parts.
  const int w = std::min(movie.width, image.width), h = std::min(movie.height, image.height);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = movie.frame.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(movie.width) * 3;
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = image.Pixel(x, y);
      // The top byte is dropped: 0xFF102030 is stored as 0x10, 0x20, 0x30.
      row[3 * x] = static_cast<std::uint8_t>(p >> 16);
      row[3 * x + 1] = static_cast<std::uint8_t>(p >> 8);
      row[3 * x + 2] = static_cast<std::uint8_t>(p);
    }
  }
}

short AddFrame(const plat::ImageView& image) {
  if (!gMovie) return 0;
  // An empty image, such as a failed capture, skips the writer and is reported like a write error.
  if (image.bits && image.width > 0 && image.height > 0) {
    CopyIntoFrame(*gMovie, image);
    if (gMovie->writer.AddFrame(gMovie->frame.data(), gMovie->width * 3)) return 1;
  }
  // Frames come many a second: the user is told once, the log keeps each.
  Log::Warning("A movie frame could not be added");
  if (!gMovie->frameErrorShown) {
    gMovie->frameErrorShown = true;
    QT_ReportError(kIoErr, "AddMediaSample");
  }
  return 0;
}

void DrawThumbnail(plat::Wnd preview, const plat::ImageView& image) {
  // Fits the picture into a box of 125 by 90 at (65, 60), keeping its proportions. For 1000 by 500
  // the scale is 0.125, the size 125 by 62 and the corner (65, 74). The caller must rule out a
  // zero width or height because of the divisions.
  const double scale = std::min(125.0 / image.width, 90.0 / image.height);
  const int w = static_cast<int>(image.width * scale), h = static_cast<int>(image.height * scale);
  const int x = 65 + (125 - w) / 2, y = 60 + (90 - h) / 2;
  const plat::Bitmap bitmap = plat::CreateBitmapFromPixels(image);
  if (!bitmap) return;
  const plat::Dc dc = plat::GetDC(preview);
  plat::StretchBitmap(dc, {x, y, x + w, y + h}, bitmap, {0, 0, image.width, image.height}, plat::SRCCOPY);
  plat::ReleaseDC(preview, dc);
  plat::DeleteBitmap(bitmap);
}

std::string CreatedBy() {
  std::string text = LanguageText(kMovieCreatedByText);
  // The placeholder is replaced as plain text, so other percent signs in the translation stay as
  // they are. A text without one gets the name appended.
  const std::size_t at = text.find("%s");
  if (at == std::string::npos) return text + " " + kProductName;
  return text.replace(at, 2, kProductName);
}

}  // namespace

MovieCompressionSettings& MovieSettings() { return gSettings; }

void SetMovieSettingsDialog(MovieSettingsDialog dialog) { gDialog = std::move(dialog); }

short QT_IsAvailable() { return IsQuickTimeAvailable() ? 1 : 0; }

short QT_BeginMovie(int width, int height, std::string& path, long fps, short mode) {
  // A second movie is refused while one is open; the first must be ended before.
  if (gMovie) return 0;
  // A screen capture overrides the codec choice in the shared settings, and the change stays after
  // the movie ends.
  if (mode == kMovieScreenCapture) {
    gSettings.codecType = FourCharCode("WRAW");
    gSettings.codec = -1;
  }
  if (!QT_IsAvailable()) {
    QT_ReportError(kNoCodecErr, "EnterMovies");
    return 0;
  }
  FileSpec spec;
  if (!FileDialog::Save(kMovieFileType, spec)) return 0;
  // The caller's path is set already here, so it changes even if a later step fails or is
  // cancelled.
  path = spec.Folder() + spec.Name();
  // A rate outside 1..600 would make frames of no length on the time base.
  if (fps > 0) gSettings.frameRate = static_cast<std::int32_t>(std::min(fps, 600L)) << 16;
  // The dialog edits the shared settings in place and comes after the rate is stored, so it shows
  // the offered rate and may change it.
  if (gDialog && !gDialog(gSettings)) return 0;
  auto movie = std::make_unique<Movie>();
  movie->path = path;
  movie->temporary = TemporaryPath(path);
  movie->width = width;
  movie->height = height;
  std::string error;
  // The frame length is taken from QT_GetFrameRate and not from fps, so a rate changed in the
  // dialog counts.
  if (!movie->writer.Open(movie->temporary, width, height, CodecOf(gSettings.codecType),
                          MovieFrameDuration(QT_GetFrameRate()), &error)) {
    Log::Warning("The movie " + path + " cannot be written: " + error);
    QT_ReportError(kParamErr, "CreateMovieFile");
    return 0;
  }
  movie->frame.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0);
  movie->info = CreatedBy();
  // Handed over only when the writer is open and the buffer is ready, so a failed start leaves no
  // movie behind.
  gMovie = std::move(movie);
  return 1;
}

short QT_AddImageFrame(const plat::ImageView& image, long, plat::Wnd preview) {
  if (!gMovie) return 0;
  // The size test also protects the divisions in DrawThumbnail. The preview is drawn whether or
  // not the frame can then be added.
  if (preview && image.bits && image.width > 0 && image.height > 0) DrawThumbnail(preview, image);
  return AddFrame(image);
}

short QT_AddScreenFrame(long mode, long) {
  if (!gMovie) return 0;
  plat::Bitmap bitmap = 0;
  // The whole-screen capture takes just the movie's size from the top left corner; window captures
  // come in their own size and are cropped or padded by CopyIntoFrame. Other modes mean the
  // current drawing window.
  if (mode == kCaptureWholeScreen) {
    bitmap = plat::CaptureScreenImage({0, 0, gMovie->width, gMovie->height});
  } else if (mode == kCaptureMainWindow) {
    bitmap = plat::CaptureWindowImage(FrameWindow());
  } else if (globals && IsValidWindowIndex(globals->CurDrawWindow)) {
    bitmap = plat::CaptureWindowImage(GetViewWindowHandle(globals->CurDrawWindow));
  }
  // Without a bitmap an empty view goes in, so AddFrame reports the failure. The bitmap is deleted
  // only after its pixels have been copied.
  const short added = AddFrame(bitmap ? plat::BitmapPixels(bitmap) : plat::ImageView{});
  if (bitmap) plat::DeleteBitmap(bitmap);
  return added;
}

// Drops the fraction of the 16.16 value: 655360 gives 10. Half a frame a second, 32768, would give
// 0 and is raised to 1, so that a frame length can be worked out from it.
long QT_GetFrameRate() { return std::max<long>(1, gSettings.frameRate >> 16); }

int QT_FramesWritten() { return gMovie ? gMovie->writer.Frames() : 0; }

short QT_EndMovie() {
  if (!gMovie) return 0;
  // Taking the movie out first empties gMovie, so a frame arriving while a message box is open is
  // refused, and a new movie can begin whatever happens below.
  const std::unique_ptr<Movie> movie = std::move(gMovie);
  // The texts must reach the writer before Close finishes the file.
  movie->writer.SetUserData(movie->info, movie->name, movie->copyright);
  bool written = movie->writer.Close();
  if (!written) QT_ReportError(kIoErr, "AddMovieResource");
  // Runs only on a properly closed temporary file, so at most one of the two errors is shown.
  if (written && !MakeMovieStreamable(movie->temporary, movie->path)) {
    written = false;
    QT_ReportError(kIoErr, "FlattenMovieData");
  }
  std::remove(movie->temporary.c_str());
  // No unfinished movie is left under the user's name.
  if (!written) std::remove(movie->path.c_str());
  return written ? 1 : 0;
}

// A code from the table is shown with its number and name: -36 with "AddMediaSample" gives
// "AddMediaSample  (   -36) ioErr". Other codes show the label alone.
void QT_ReportError(int code, const char* label) {
  if (code == kNoErr) return;
  const std::string what = label ? label : "";
  std::string text = what;
  for (const auto& [number, name] : kResultNames)
    if (number == code) {
      char line[160];
      std::snprintf(line, sizeof line, "%s  (%6d) %s", what.c_str(), code, name);
      text = line;
    }
  Log::Warning("Movie: " + text);
  ShowMessageBox(kMessageBoxInformation, text.c_str(), LanguageText(kMovieTitleText).c_str());
}

int QTUtils_AddUserDataTextToMovie(const std::string& text, std::uint32_t type) {
  if (!gMovie) return kParamErr;
  // The text is only kept here and replaces an earlier one of the same type; it is written when
  // the movie ends.
  if (type == kUserDataInfo) gMovie->info = text;
  else if (type == kUserDataName) gMovie->name = text;
  else if (type == kUserDataCopyright) gMovie->copyright = text;
  else return kParamErr;
  return kNoErr;
}

short QT_WriteCompressionSettings(ModelStream* stream, short format) {
  const MovieCompressionSettings& s = gSettings;
  // The order of the fields is the stored layout and must not change. Writing stops at the first
  // failure.
  bool ok = ModelWriteLong(stream, format, s.flags) && ModelWriteLong(stream, format, static_cast<std::int32_t>(s.codecType)) &&
            ModelWriteLong(stream, format, s.codec);
  // The type is repeated only for a nonzero codec, so a reader has to look at the codec value to
  // know whether this extra field follows.
  if (ok && s.codec != 0) ok = ModelWriteLong(stream, format, static_cast<std::int32_t>(s.codecType));
  ok = ok && ModelWriteLong(stream, format, s.spatialQuality) && ModelWriteLong(stream, format, s.temporalQuality) &&
       ModelWriteShort(stream, format, s.depth) && ModelWriteInt(stream, format, s.frameRate) &&
       ModelWriteLong(stream, format, s.reserved1) && ModelWriteLong(stream, format, s.reserved2);
  return ok ? 1 : 0;
}
