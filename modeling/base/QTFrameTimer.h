#pragma once
// The movie-frame timer: while a screen movie is recorded it captures one
// frame on every expiry. One instance lives from start-up to shutdown.
#include <cstdint>

#include "base/zolTimer.h"

class QTFrameTimer : public zolTimer {
 public:
  QTFrameTimer() : zolTimer(nullptr, 0) {}
  // Expiry: stop, capture one frame, then restart for the next one.
  void OnEvent(std::int32_t code) override;
  // The interval for a capture rate in frames per second: 10 / rate tenths
  // of a second; rates below 1 count as 1.
  void SetFrameRate(double framesPerSecond);
};

// Captures one frame of the running screen movie; installed by the movie
// writer. Without one, expiries capture nothing.
using MovieFrameCaptureFn = void (*)();
void SetMovieFrameCapture(MovieFrameCaptureFn capture);

void CreateQTFrameTimer();
void DeleteQTFrameTimer();
// Null before start-up and after shutdown.
QTFrameTimer* GetQTFrameTimer();
