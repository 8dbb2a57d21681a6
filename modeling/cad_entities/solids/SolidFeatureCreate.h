#pragma once
// How a solid tool makes a feature solid, and how an edit of its values is
// applied: the feature is linked from its target, listed and rebuilt; only a
// feature that rebuilt is recorded for undo, as one group.
#include <cstdint>
#include <functional>
#include <string_view>

#include "math/pt3d.h"

class EntData;
class SolidClass;

// The undo group of a new feature that has no name of its own.
inline constexpr std::uint32_t kFeatureUndoText = 1159;

// Values the solid tools share while the program runs.
struct SolidToolState {
  double chainDist = 0.5;     // first value of the blend tools
  double chainDist2 = 0.5;    // second value
  double setback = 0.0;       // third value of the constant blend
  std::int16_t smoothChain = 1;
  std::int16_t blendCurve = 0;
  std::int16_t remoteInts = 0;
};
SolidToolState& SolidTools();
// Back to the defaults a blend or chamfer loop starts with (the two values
// and the curve option keep theirs).
void SolidToolState_Reset();

// Links the feature from the target (state link) and the second target
// (input link), gives it the subtype, takes the target's solid data, lists
// it and rebuilds it. 1: one undo group holds the target's change and the
// creation. 0: the feature is unlinked and marked deleted, nothing recorded.
// A second target that the feature joins into its body (secondJoins) is
// hidden behind the feature as the target is. The group is named by the
// text undoText, or after the feature when that is 0.
short CreateFeatureSolid(SolidClass* feature, EntData* target, EntData* secondTarget, std::uint8_t subtype,
                         std::uint8_t linkKind, bool secondJoins = false, std::uint32_t undoText = 0);

// Reads one typed value: the whole text (blanks around it allowed) must be
// a number; anything else is refused and the value keeps what it had. The
// same under every locale.
bool ReadToolValue(std::string_view text, double& value);

// The history's shown state is drawn again where it stood before an edit of
// a feature and where it stands after, however the edit ends: the feature
// may be an earlier state, shown only through the top one.
class ShownAreaRefresh {
 public:
  explicit ShownAreaRefresh(SolidClass* feature);
  ~ShownAreaRefresh();
  ShownAreaRefresh(const ShownAreaRefresh&) = delete;
  ShownAreaRefresh& operator=(const ShownAreaRefresh&) = delete;

 private:
  void Invalidate() const;
  SolidClass* feature_;
};

// Stores the first tool value as the solid's first value and rebuilds it, as
// one undo group named by the text. When the rebuild fails the values come
// back: the group just recorded is undone, or, when none could be recorded,
// the values are put back directly. No other group is touched. Also makes
// any further change of the solid's values in the same group. An edit that
// leaves every value as it was is no group: it returns 1 at once.
short ApplyBlendEdit(SolidClass* solid, const char* undoName, const std::function<void(SolidClass&)>& also = {});
// The same for any change of the solid's values and options: the change is
// made inside the undo group and rebuilt; a failed rebuild brings them back.
short ApplyFeatureChange(SolidClass* solid, const char* undoName, const std::function<void(SolidClass&)>& change);

// Gives the feature one blend record (face ids -1, the value, the smooth-
// chain option) per edge meeting at the target's vertex nearest the point.
// Nothing is written when the target has no body or no vertex. 1 when
// records were written.
short BlendCornerEdges(EntData* target, SolidClass* feature, const Pt3D& point, double value);
// The codes a blend record is written with: edge id, the two face ids, the
// value and the smooth-chain flag.
void SetBlendEdge(SolidClass* feature, int edgeId, int faceId1, int faceId2, double value, std::int16_t smooth);
