#pragma once
// The render kit session shared by every render world: started by the
// first live world and stopped by the last, with the kit journal, the
// diagnostics and interrupt callbacks, the image search path and the
// lookup of bare texture names.
#include <cstdint>
#include <string>
#include <vector>

#include "renderkit/LiKit.h"

// The kit controls of the two texts written into every picture file.
constexpr std::int32_t kControlImageText = 0x500009;
constexpr std::int32_t kControlImageCredit = 0x50000A;

// What the shell lends the session; headless there are no events and no
// key presses, and the kit is started as it is.
struct RenderSessionHooks {
  LiStatus (*initialise)() = nullptr;  // the kit's start; null is LiSystemInitialise
  // Fetches one event in poll mode; sets the context's queue-empty flag
  // when no message waits.
  void (*pollEvent)() = nullptr;
  bool (*escPressed)() = nullptr;
};
void RND2_SetSessionHooks(const RenderSessionHooks& hooks);

// The kit modules in the order they are installed.
extern const char* const RND2_ModuleTable[60];

std::int16_t RND2_LiveWorldCount();
// Whether the kit session runs (a failed start leaves it off).
bool RND2_SessionStarted();
// The kit journal, null when it is off.
LiFile RND2_Journal();
const std::string& RND2_ImageSearchPath();

// Joins the values into the image search path: each followed by ";", an
// entry that would bring the text to 2048 characters or more skipped.
std::string RND2_JoinImagePaths(const std::vector<std::string>& values);

// Counted by every world's constructor and destructor. RND2_WorldMade
// answers whether this world started the session; RND2_WorldGone whether
// it was the last one.
bool RND2_WorldMade();
bool RND2_WorldGone();

void RND2_DiagHandler(std::uint32_t flags, std::int32_t code, std::int32_t module);
void RND2_StartupDiagHandler(std::uint32_t flags, std::int32_t code, std::int32_t module);
// 64 when Esc was pressed (or found by RND2_FlushEvents since the render
// started), else the previous callback's answer (0 without).
std::int32_t RND2_InterruptCallback();
void RND2_SetPreviousInterruptCallback(LiInterruptCallBack previous);
LiInterruptCallBack RND2_PreviousInterruptCallback();
// Lets every waiting window event run; an Esc waiting among them stops the
// running render at its next interrupt test.
void RND2_FlushEvents();
// Forgets such an Esc: a render starting now was asked for after it.
void RND2_ForgetEscape();

// The full name of a texture: a name with a folder ('\' or '/') is kept,
// a bare one is looked up in the textures folder (empty when not there).
// Names that climb out of a folder ("..") give an empty text, and so does
// an answer that does not fit the buffer. Without a buffer (or size 0) the
// answer lives in a buffer of 255 characters until the next call.
const char* _FixFileName(const char* name, char* buffer, int size);

// The main world: 1 makes it (starting the kit) and answers 1 when it
// exists; 0 destroys it (saving the render settings) and answers 0.
std::int16_t RND2_SetRendererOn(std::int16_t on);
