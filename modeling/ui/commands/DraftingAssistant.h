#pragma once
// The drafting assistant as point input uses it. This version snaps to the
// work plane's grid only: the cursor is mapped through the current view onto
// the work plane along the viewing direction and, while the grid flag is set,
// to the nearest grid point. It finds no entity snaps, so its snap kind is
// always 0 (none).
#include <cstdint>

#include "math/pt3d.h"

class SCData {
 public:
  static constexpr short kGridFlag = 9;
  static constexpr short kFaceSnap = 5;
  static constexpr int kRecentPoints = 16;

  static bool IsOn();
  static void SetOn(bool on);
  // Per-kind enable flags (1..31); a negative kind sets the working copy only.
  static bool IsFlagSet(short kind);
  static void SetFlag(short kind, bool on);
  // The configured flags become the working copy again.
  static void Reset();

  // The cursor at client position (x, y) of the current drawing window
  // becomes the snapped point. A negative x is replaced by its magnitude.
  static void TrackCursor(short* x, short* y, short button, std::uint8_t key);
  // The client position as a point on the work plane, on its grid when asked.
  static Pt3D CursorPoint(short x, short y, bool grid);
  static Pt3D GetPoint();
  static void SetPoint(const Pt3D& point);
  // The client position last tracked.
  static void GetCursor(short* x, short* y);

  static short GetSnapKind();
  static std::int32_t GetSnapFaceId();
  // The frame of a face snap; false without one.
  static bool GetSnapFrame(Pt3D frame[4]);
  static std::int32_t GetToolEntity();
  // Clears the snapped entity, the previous one, the tool entity and the tool data.
  static void ClearContext();

  static void SetRecentPoints(const Pt3D* points, int count);
  static int RecentPointCount();
  static Pt3D RecentPoint(int index);
  static void SetReferencePoint(const Pt3D& point, short flag);
  static Pt3D GetReferencePoint();
  static void ClearFeedback(short mode);
  static void NoteClickedPoint();

  // Switches that point input saves, sets and restores.
  static std::uint8_t candidateFilter;
  // The side in pixels of the square around the cursor within which an
  // entity counts as hit ("HitRadius").
  static std::uint8_t hitRadius;
  static short showSnapMarkers;
};
