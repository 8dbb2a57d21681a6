#pragma once
// What the drafting-assistant preferences read from the drafting assistant
// and hand to it. The assistant lives in the shell, which installs the
// accessors; until then a stand-in record takes the values, as an assistant
// without windows would.
#include <array>
#include <cstdint>

// The angle lists of the assistant's settings record, in degrees.
struct DraftAsstAngles {
  static constexpr int kMaxAngles = 10;
  std::int16_t AlignAngleCount = 2;
  std::int16_t CreationAngleCount = 2;
  std::array<double, kMaxAngles> CreationAngles{45, -45};
  std::array<double, kMaxAngles> AlignAngles{0, 90};

  bool operator==(const DraftAsstAngles&) const = default;
};

// The twelve switches in their fixed order: the order of the INI keys, of
// the page's check boxes and of the assistant's settings call.
namespace DraftAsstSwitch {
enum : int {
  kEnable,
  kEndPoint,
  kMidPoint,
  kIntersect,
  kTanPerp,
  kXYZAlign,
  kCurveOn,
  kEdgeOn,
  kFaceOn,
  kWorkPlane,
  kToGrid,
  kPlaneOnly,
  kCount
};
}  // namespace DraftAsstSwitch
using DraftAsstSwitches = std::array<std::uint8_t, DraftAsstSwitch::kCount>;
inline constexpr DraftAsstSwitches kDraftAsstDefaultSwitches{1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0};

// The assistant's state as the preferences see it.
struct DraftAsstState {
  std::uint8_t HitRadius = 12;
  // Where the point-at-percentage snap puts its point, 0 to 1.
  double PointFraction = 0;
  DraftAsstAngles Angles;
  DraftAsstSwitches Switches = kDraftAsstDefaultSwitches;
};

// A null member leaves that step to the stand-in record.
struct DraftAsstHooks {
  DraftAsstState (*current)() = nullptr;
  void (*setHitRadius)(std::uint8_t radius) = nullptr;
  // The point fraction, the angle lists, then the switches (which clear the
  // assistant's current snap).
  void (*takeSettings)(double fraction, const DraftAsstAngles& angles, const DraftAsstSwitches& switches) = nullptr;
  // The assistant's settings dialog, when open, shows the values again.
  void (*refreshSettingsDialog)() = nullptr;
  // The snap candidates collected again from the current document.
  void (*rebuildCandidates)() = nullptr;
};
void SetDraftAsstHooks(const DraftAsstHooks& hooks);

DraftAsstState DraftAsstCurrent();
void DraftAsstSetHitRadius(std::uint8_t radius);
void DraftAsstTakeSettings(double fraction, const DraftAsstAngles& angles, const DraftAsstSwitches& switches);
void DraftAsstRefreshSettingsDialog();
void DraftAsstRebuildCandidates();
