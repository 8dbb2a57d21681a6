#pragma once
// Screen movies: the Animation menu's Record, Stop and Play movie commands.
// While a movie is recorded a frame timer copies the screen, the main window
// or the current drawing window into the movie at the chosen frame rate.
#include <cstdint>
#include <functional>

#include "base/QTFrameTimer.h"
#include "dialogs/zolQTMovOptsDlgC.h"

constexpr short kRecordMovieItem = 7;
constexpr short kStopMovieItem = 8;
constexpr short kPlayMovieItem = 9;


// 3 the whole screen, 2 the main window, any other value the current
// drawing window.
extern long MovieCaptureMode;
// Frames a second of the last capture.
extern long MovieCaptureRate;
// Non-zero while a screen movie is recorded.
extern short MovieCaptureFlag;

// Makes the frame timer's expiries add frames to the movie being recorded.
void InstallMovieCapture();
// Finishes a movie still being recorded (at shutdown).
void FinishMovieCapture();

// Tenths of a second between frames at a rate (rates below 1 count as 1).
float CaptureIntervalTenths(long framesPerSecond);

// The movie options dialog: the capture mode and the frame rate; false when
// cancelled. Without one the options dialog of the program runs.
using MovieOptionsDialog = std::function<bool(MovieCaptureOptions* options)>;
void SetMovieOptionsDialog(MovieOptionsDialog dialog);
bool RunMovieOptionsDialog(MovieCaptureOptions* options);

void MovieCaptureStart();
void MovieCaptureStop();
void MoviePlay();
