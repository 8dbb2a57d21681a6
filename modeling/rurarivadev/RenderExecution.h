#pragma once
// What every render of a world shares: the pass count and index the
// progress reports show, the progressive-display switch, the world whose
// render runs, the shadow casters' order, the render mode names and the
// report of a render's outcome.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "renderkit/LiKit.h"

class zolRenderWorld;

// Passes of the render that runs and the one under way (0 before the first
// progress report).
extern std::int32_t gRenderPassCount;
extern std::int32_t gRenderPassIndex;
// 1 when renders into the drawing window are drawn into it while they run.
extern std::int16_t gRenderShowProgress;
std::int16_t RND2_GetRenderFlag();
void RND2_SetRenderFlag(std::int16_t value);
// Linux counts as system version 6, the one that keeps the switch in the
// dialog settings ("Rurarivadev", "ShowProgress").
constexpr int kRenderSystemVersionWithProgressSwitch = 6;
int RND2_RenderSystemVersion();
// Reads the switch from the dialog settings file; writes it there.
std::int16_t RND2_ReadShowProgress();
void RND2_WriteShowProgress(std::int16_t on);

// The world whose render runs; null between renders. While one runs a
// second render and closing a document are refused (window events are
// let through inside the kit's callbacks).
zolRenderWorld* RND2_RenderingWorld();
bool RND2_RenderRunning();

// What a render asks of the dialogs above: the Edit Object dialog's
// refresh suspended (-5) and resumed (-4). Headless nothing is asked.
struct RenderExecutionHooks {
  void (*editObjectRefresh)(short code) = nullptr;
};
void SetRenderExecutionHooks(const RenderExecutionHooks& hooks);
const RenderExecutionHooks& GetRenderExecutionHooks();

// Non-backdrop shadow casters first; the number of them.
std::int32_t RND2_SortShadowCastersFirst(std::vector<LiPrimitive>& primitives);
int RND2_CompareShadowCasters(LiPrimitive a, LiPrimitive b);

// The message log's word on a render: its time on success (from the world
// given), the user's interruption, or the kit's status by its bits 30
// (error), 29 (warning) and 28 (trace); any other failure is a warning.
void RND2_ReportRenderStatus(const zolRenderWorld& world, std::int16_t success, LiStatus status);

// The ten named render modes of the render dialogs. The walkers take a
// caller-held index; a name is copied into the buffer when one is given
// (and returned), else the table's own text is returned; none after the
// last entry or for an id not in the table.
void RND2_FillRenderModeNames();
const char* RND2_FirstRenderModeName(int* index, std::int32_t* id, char* buffer, std::size_t size);
const char* RND2_NextRenderModeName(int* index, std::int32_t* id, char* buffer, std::size_t size);
const char* RND2_GetRenderModeName(std::int32_t id, char* buffer, std::size_t size);
// Whole names compared without regard to case; 0 when none matches.
std::int32_t RND2_GetRenderModeId(const char* name);
