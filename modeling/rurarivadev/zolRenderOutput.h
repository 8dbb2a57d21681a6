#pragma once
// What a render world's output needs of its own: the output image file's
// name and type with the kit driver of each type, the crop insets, and the
// render timer. The world's output operations use these records.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "renderkit/LiKit.h"

// Output image types: 12 PostScript, 19 BMP (the default), 20 TGA, 21 TIFF,
// 22 JPEG, 23 the kit's own format, 28 and 29 the panoramic and object
// movies.
bool IsRenderOutputImageType(std::int16_t type);
// The kit driver of a type ("lidrvbmp" for any type not listed), copied into
// the buffer when one is given (cut to size - 1 and terminated).
const char* RenderOutputDriverName(std::int16_t type, char* buffer = nullptr, std::size_t size = 0);

struct RenderCropRect {
  std::int16_t left = 0, top = 0, right = 0, bottom = 0;
};

class RenderOutputSettings {
 public:
  static constexpr std::size_t kFileNameMax = 255;

  // Keeps the first 255 characters; 0 (nothing changed) for a null name.
  std::int16_t SetImageFileName(const char* name);
  // Copies into the buffer (cut and terminated) and returns it; without a
  // buffer the settings' own text.
  const char* GetImageFileName(char* buffer = nullptr, std::size_t size = 0) const;
  // Stores a listed type and answers 1; any other leaves the type and
  // answers 0.
  std::int16_t SetImageType(std::int16_t type);
  std::int16_t GetImageType() const { return imageType_; }
  // The crop switch is whether a rectangle is given; its values become the
  // left, right, top and bottom insets.
  void SetCrop(const RenderCropRect* insets);
  bool GetCrop(RenderCropRect* insets) const;

 private:
  std::string fileName_;
  std::int16_t imageType_ = 19;
  bool crop_ = false;
  RenderCropRect insets_;
};

// Elapsed and remaining render time in ticks of 1/60 second.
class RenderTimer {
 public:
  using Clock = std::function<std::uint32_t()>;
  // The tick source is TickCount unless another is given (tests).
  explicit RenderTimer(Clock clock = nullptr);

  void Start();
  void Stop();
  // Seconds since the start (to the stop tick once stopped); the out-values,
  // when given, split the seconds rounded to the nearest whole one.
  double GetElapsedTime(int* hours = nullptr, int* minutes = nullptr, int* seconds = nullptr) const;
  // The time still to go at percentDone; a percentage not above 0 counts as
  // finished.
  double GetRemainingTime(double percentDone, int* hours = nullptr, int* minutes = nullptr,
                          int* seconds = nullptr) const;
  // The elapsed time, then the timer runs again from now.
  double RestartTimer(int* hours = nullptr, int* minutes = nullptr, int* seconds = nullptr);
  std::uint32_t StartTick() const { return start_; }
  void SetStartTick(std::uint32_t tick) { start_ = tick; }
  std::uint32_t Now() const { return clock_(); }

 private:
  Clock clock_;
  std::uint32_t start_ = 0, stop_ = 0;
};

class PictClass;

// What the outputs need of the drawing windows, lent by the shell. Headless
// there is no window: window renders draw nothing and answer 0.
struct RenderOutputHooks {
  // The current drawing window's handle value and the size of its view
  // rectangle; false without one.
  bool (*currentWindow)(std::intptr_t* handle, std::int32_t* width, std::int32_t* height) = nullptr;
  // Gives the current drawing window a copy of the picture to show.
  void (*showPicture)(const PictClass& picture) = nullptr;
  // Draws the picture again in the current drawing window; false when it
  // could not.
  bool (*redrawPicture)(const PictClass& picture) = nullptr;
};
void SetRenderOutputHooks(const RenderOutputHooks& hooks);

// 1 when the last RefreshWindow drew the last picture again (read by the
// drawing windows), else 0.
extern std::int16_t gRenderWindowRefreshed;

// The image a movie frame render leaves for the movie writer; the caller
// of RenderMovieFrame owns it (LiImageDestroy) once it is made.
LiImage& RND2_MovieFrameImage();

// Hours, minutes and seconds of a duration, rounded to the nearest second.
void SplitRenderSeconds(double seconds, int* hours, int* minutes, int* wholeSeconds);
