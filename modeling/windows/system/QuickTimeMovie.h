#pragma once
// Movies written frame by frame: rendered images or copies of the screen, the
// main window or the current drawing window, with the compression settings
// kept for the run. The movie is written under a temporary name beside the
// chosen file and rewritten into exactly the chosen name at the end, with its
// header first; the temporary file is removed in every case.
#include <cstdint>
#include <functional>
#include <string>

#include "files/stream/ModelStream.h"
#include "plat/types.h"

constexpr std::uint32_t FourCharCode(const char (&code)[5]) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(code[3]));
}

struct MovieCompressionSettings {
  std::int32_t flags = 1;
  std::uint32_t codecType = FourCharCode("mjpa");
  std::int32_t codec = 0;  // 0 any, -1 the fastest
  std::int32_t spatialQuality = 512;
  std::int32_t temporalQuality = 512;
  std::int16_t depth = 24;
  std::int32_t frameRate = 10 << 16;  // 16.16 fixed
  std::int32_t keyFrameRate = 100;
  std::int32_t reserved1 = 0, reserved2 = 0;
};

// The settings of the run (defaults until the first movie).
MovieCompressionSettings& MovieSettings();
// The compression settings dialog: false when cancelled. Without one the
// settings are taken as they are.
using MovieSettingsDialog = std::function<bool(MovieCompressionSettings& settings)>;
void SetMovieSettingsDialog(MovieSettingsDialog dialog);

// The file-dialog type of movie files.
constexpr short kMovieFileType = 39;
// Begin modes and capture modes.
constexpr short kMovieRendered = 1;
constexpr short kMovieScreenCapture = 2;
constexpr long kCaptureWholeScreen = 3;
constexpr long kCaptureMainWindow = 2;

short QT_IsAvailable();
// Asks for the file and the settings and makes the movie ready for frames of
// width x height; the chosen path comes back in path. fps above 0 is offered
// as the frame rate. 1 when ready.
short QT_BeginMovie(int width, int height, std::string& path, long fps, short mode);
// A rendered image (0xAARRGGBB words, rows top-down) as the next frame; a
// thumbnail goes to the preview window when one is given.
short QT_AddImageFrame(const plat::ImageView& image, long any, plat::Wnd preview);
// What the screen, the main window or the current drawing window shows as
// the next frame.
short QT_AddScreenFrame(long mode, long frameIndex);
// Whole frames a second of the settings, at least 1.
long QT_GetFrameRate();
// Finishes the movie under the chosen name; 1 when it was written whole.
short QT_EndMovie();
// Tells the user of a failed step; nothing for code 0.
void QT_ReportError(int code, const char* label);
// The movie's user-data texts: its information, its name (title) and its
// copyright.
constexpr std::uint32_t kUserDataInfo = 0xA9696E66;       // '©inf'
constexpr std::uint32_t kUserDataName = 0xA96E616D;       // '©nam'
constexpr std::uint32_t kUserDataCopyright = 0xA9637079;  // '©cpy'
// A user-data text of the movie being written; -50 without a movie or for
// another type.
int QTUtils_AddUserDataTextToMovie(const std::string& text, std::uint32_t type);
short QT_WriteCompressionSettings(ModelStream* stream, short format);

// Frames added to the movie being written.
int QT_FramesWritten();
