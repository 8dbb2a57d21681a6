#include "ui/commands/DraftingAssistant.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "cad_entities/core/CPClass.h"
#include "display/view/View.h"

std::uint8_t SCData::candidateFilter = 1;
std::uint8_t SCData::hitRadius = 12;
short SCData::showSnapMarkers = 1;

namespace {

constexpr int kFlagCount = 32;

struct AssistantState {
  bool on = true;
  std::array<bool, kFlagCount> configured{};
  std::array<bool, kFlagCount> working{};
  Pt3D point;
  short cursorX = -1, cursorY = -1;
  Pt3D reference;
  short referenceFlag = 0;
  std::array<Pt3D, SCData::kRecentPoints> recent{};
  int recentCount = 0;
  std::int32_t toolEntity = 0;
  AssistantState() {
    configured[SCData::kGridFlag] = true;
    working = configured;
  }
};

AssistantState& State() {
  static AssistantState state;
  return state;
}

bool ValidKind(int kind) { return kind > 0 && kind < kFlagCount; }

// Without a view the window's pixels are model units, y up.
Pt3D CursorToModel(short x, short y, bool grid) {
  Pt3D p{static_cast<double>(x), -static_cast<double>(y), 0.0};
  if (gCurView) ViewClass::ScreenToModel(gCurView, x, y, &p.x, &p.y, &p.z);
  if (gWorkPlane) {
    gWorkPlane->ProjectAlongView(p, &p);
    if (grid) gWorkPlane->SnapToGrid(&p.x, &p.y, &p.z);
  }
  return p;
}

}  // namespace

bool SCData::IsOn() { return State().on; }
void SCData::SetOn(bool on) { State().on = on; }

bool SCData::IsFlagSet(short kind) { return ValidKind(kind) && State().working[static_cast<std::size_t>(kind)]; }

void SCData::SetFlag(short kind, bool on) {
  const int k = std::abs(kind);
  if (!ValidKind(k)) return;
  State().working[static_cast<std::size_t>(k)] = on;
  if (kind > 0) State().configured[static_cast<std::size_t>(k)] = on;
}

void SCData::Reset() { State().working = State().configured; }

void SCData::TrackCursor(short* x, short* y, short, std::uint8_t) {
  if (!x || !y) return;
  if (*x < 0) *x = static_cast<short>(-*x);
  State().cursorX = *x;
  State().cursorY = *y;
  State().point = CursorToModel(*x, *y, State().working[kGridFlag]);
}

Pt3D SCData::CursorPoint(short x, short y, bool grid) { return CursorToModel(x, y, grid); }

Pt3D SCData::GetPoint() { return State().point; }
void SCData::SetPoint(const Pt3D& point) { State().point = point; }

void SCData::GetCursor(short* x, short* y) {
  if (x) *x = State().cursorX;
  if (y) *y = State().cursorY;
}

short SCData::GetSnapKind() { return 0; }
std::int32_t SCData::GetSnapFaceId() { return -1; }
bool SCData::GetSnapFrame(Pt3D*) { return false; }
std::int32_t SCData::GetToolEntity() { return State().toolEntity; }
void SCData::ClearContext() { State().toolEntity = 0; }

void SCData::SetRecentPoints(const Pt3D* points, int count) {
  AssistantState& s = State();
  s.recentCount = 0;
  if (!points || count <= 0) return;
  const int kept = std::min(count, kRecentPoints);
  std::copy(points + (count - kept), points + count, s.recent.begin());
  s.recentCount = kept;
}

int SCData::RecentPointCount() { return State().recentCount; }

Pt3D SCData::RecentPoint(int index) {
  return index >= 0 && index < State().recentCount ? State().recent[static_cast<std::size_t>(index)] : Pt3D{};
}

void SCData::SetReferencePoint(const Pt3D& point, short flag) {
  State().reference = point;
  State().referenceFlag = flag;
}

Pt3D SCData::GetReferencePoint() { return State().reference; }

// The grid snap draws no hint or marker of its own.
void SCData::ClearFeedback(short) {}
void SCData::NoteClickedPoint() {}
