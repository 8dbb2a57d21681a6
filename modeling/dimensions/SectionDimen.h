#pragma once
// Section labels (subtypes 99, 100 and 101): a cutting line P0-P2 with a
// leg of length FirstOffset at each end, an arrowhead on each leg and the
// section's name (items 0 and 1) at both ends. ToleranceType holds the
// reversed flag, AltLayout the alternative layout. Subtype 99 cuts
// horizontally (legs along YAxis), 100 vertically (legs along XAxis), 101
// in any direction (legs perpendicular to the line in the text plane).
// A label text of at most three characters names the view the label links
// to with LINK_AUXVIEW_DIMENSION.
#include <string>
#include <vector>

#include "dimensions/DimenClass.h"

struct DimTypeOps;

class SectionDimen : public DimenClass {
 public:
  static constexpr unsigned char kHorizontal = 99, kVertical = 100, kAnyDirection = 101;
  static constexpr int kDisplayPoints = 6;
  // The number of pixels the name texts of subtype 101 stand off the legs.
  static constexpr double kTextStandOff = 15;

  SectionDimen();
  explicit SectionDimen(const DimStyle& style);
  ~SectionDimen() override;

  using DimenClass::BuildDisplayPoints;
  using DimenClass::Regenerate;
  using DimenClass::Transform;

  static bool IsSectionSubtype(int subtype) { return subtype >= kHorizontal && subtype <= kAnyDirection; }

  short IsReversed() const { return Style.ToleranceType != 0 ? 1 : 0; }
  void SetReversed(short on) { Style.ToleranceType = on != 0 ? 1 : 0; }

  // The arrows' direction is the reversed flag; the setter stores 1 for any value but 0.
  static short GetDirectionFlag(const DimenClass& d) { return d.Style.ToleranceType != 0 ? 1 : 0; }
  static void SetDirectionFlag(DimenClass& d, short on) { d.Style.ToleranceType = on != 0 ? 1 : 0; }
  static short GetLayoutFlag(const DimenClass& d) { return d.Style.AltLayout; }
  static void SetLayoutFlag(DimenClass& d, short on) { d.Style.AltLayout = on; }

  static int Regenerate(DimenClass& dimension);
  static void PlaceTexts(DimenClass& dimension);
  static void BuildDisplayPoints(DimenClass& dimension);
  static void Transform(DimenClass& dimension, const XformRequest& request);
  static void Explode(const DimenClass& dimension, std::vector<EntData*>& list);

  // The leg end points of the table, in the order of the display points.
  static bool ComputeDisplayPoints(const DimenClass& dimension, Pt3D out[kDisplayPoints]);

  static const DimTypeOps& Ops();
};

// What the section and detail labels share.
namespace SectionLabel {

// +1 when the reversed flag is set, else -1.
inline double Sign(const DimenClass& d) { return d.Style.ToleranceType != 0 ? 1.0 : -1.0; }
// -FirstOffset when the reversed flag is set, else +FirstOffset.
inline double LegLength(const DimenClass& d) { return d.Style.ToleranceType != 0 ? -d.Style.FirstOffset : d.Style.FirstOffset; }

// Gives the label's text to the view it links to as the view's name when
// the text has at most three characters. Until section and detail views
// exist the renaming is a hook; without one nothing is renamed.
using ViewRenameFn = void (*)(EntData* view, const std::string& name);
void SetViewRenameHook(ViewRenameFn fn);
void NameLinkedView(DimenClass& dimension);
// The number of characters of a UTF-8 text.
std::size_t CharacterCount(const std::string& text);

// The transform of the labels with a cutting line: a selected end (0 or 2)
// slides along P0-P2, the middle point (1) or no selection moves all. A
// slid end regenerates with the propagation to dependants switched off.
void TransformCutLabel(DimenClass& dimension, const XformRequest& request);
// Defining points, axes and items by the request.
void TransformAll(DimenClass& dimension, const XformRequest& request);

// Three lines: the first leg with its arrow at a, the second with its arrow
// at the far end, and the cutting line from b to c.
void ExplodeLegs(const DimenClass& dimension, const Pt3D& q0, const Pt3D& q1, const Pt3D& q2, const Pt3D& q3,
                 std::vector<EntData*>& list);

// Keeps the propagation to dependants off while it lives.
class NoDependantUpdates {
 public:
  NoDependantUpdates();
  ~NoDependantUpdates();
  NoDependantUpdates(const NoDependantUpdates&) = delete;
  NoDependantUpdates& operator=(const NoDependantUpdates&) = delete;

 private:
  std::uint8_t saved_ = 1;
};

}  // namespace SectionLabel
