#pragma once
// The variable category of the Blend loop: the start-end radius blend of
// picked edges (tool 0), the blend through radius points placed along the
// picked edges' tangent chains (tool 1), the blend of an edge's tangent
// chain guided by a curve (tool 2: drawn on a face beside it, or a graph of
// the radius), the fixed-width blend (tool 3) and the blend held to a curve
// (tool 4).
#include <cstdint>
#include <span>
#include <vector>

#include "base/LengthUnits.h"
#include "math/pt3d.h"
#include "misc/DataEntryBar.h"

struct PickRecord;
struct InputEvent;
class EntData;
class SolidClass;

inline constexpr std::uint32_t kStartEndPrompt = 1193;
inline constexpr std::uint32_t kPointOffChainText = 1194;
inline constexpr std::uint32_t kPointChainPrompt = 1195;
inline constexpr std::uint32_t kPointPlacePrompt = 1196;
inline constexpr std::uint32_t kNoPointsYetPrompt = 9303;
inline constexpr std::uint32_t kStartEndEditText = 3055;
inline constexpr std::uint32_t kStartRadiusLabel = 2456;
inline constexpr std::uint32_t kEndRadiusLabel = 2457;
inline constexpr std::uint32_t kCurveBlendPrompt = 2098;
inline constexpr std::uint32_t kGuideCurvePrompt = 1162;
inline constexpr std::uint32_t kWidthLabel = 647;
inline constexpr std::uint32_t kVarEdgeEditText = 3059;
inline constexpr std::uint32_t kVarEdgePrompt = 3060;
inline constexpr std::uint32_t kPathEdgesPrompt = 3049;
inline constexpr double kBlendPointReach = 0.01;
inline constexpr short kBlendPointSnapKind = 18;

// The two tool values for an edge picked at the point: swapped (result 1)
// when the pick lies beyond the middle of the edge.
short StartEndValues(EntData* target, const Pt3D& pick, int edgeId, double& first, double& second);
// The start-end blend of the picked edges of the first pick's solid. 1 built.
short CreateStartEndBlend(std::span<const PickRecord> picks);

// Where a radius point lies: the edge (of the picks' tangent chains) nearest
// it and the fraction along that edge.
struct BlendPointPlace {
  int edgeId = -1;
  double fraction = 0;
  double distance = 0;
};
// The nearest place on the tangent chains of the picks' first hits, taken
// at an end of its edge (the seam of a closed one), else at the tightest
// place of a bend of it, when that lies within the snaps' hit radius (in the
// drawing window; kBlendPointReach without one) along the edge from it;
// false when the picks name no edge of a solid.
bool NearestBlendChainPlace(std::span<const PickRecord> picks, const Pt3D& point, BlendPointPlace& place);
// 1 when the point lies within kBlendPointReach of the chains.
short PointNearBlendChain(std::span<const PickRecord> picks, const Pt3D& point);
// 1 when the point lies within kBlendPointReach of the chains, or when the
// viewing ray through it passes within the pick aperture of one of their
// edges (as a click picks an edge). A point taken is moved to the place
// NearestBlendChainPlace finds for it.
short TakeBlendChainPoint(std::span<const PickRecord> picks, Pt3D& point);
// The blend through the points with their radii (one per point; the list
// has no fixed size) on the chains of the picks: subtype 236, or 211 for the
// chamfer form. 1 built; 0 when a point finds no edge or nothing was built.
short CreateVariableRadiusBlend(std::span<const PickRecord> picks, const std::vector<Pt3D>& points,
                                const std::vector<double>& radii, std::uint8_t subtype);

// Switches a snap kind of the running tool off for its lifetime and puts its
// state back however the tool ends.
class SnapKindOff {
 public:
  explicit SnapKindOff(short kind);
  ~SnapKindOff();
  SnapKindOff(const SnapKindOff&) = delete;
  SnapKindOff& operator=(const SnapKindOff&) = delete;

 private:
  short kind_;
  short was_ = 0;
  bool held_ = false;
};

// The point callback of the radius-point tool: a new point the chains do not
// take (TakeBlendChainPoint) is taken back with a beep and a message; one
// they take goes onto them with the current radius and is marked (the first
// taken also shows the kept prompt again).
void BlendPointAdded(InputEvent* event, Pt3D point, short reason);
// The picks whose chains the callback measures against (the running tool's
// selection; empty between passes), and the title of its boxes.
void SetBlendPointChain(std::span<const PickRecord> picks, std::uint32_t title);
// The radii the points placed so far take (one per point).
std::vector<double>& BlendPointRadii();

// The start-end bar: the radius at the end near the pick, then the other
// end's, named as the blend's edit page names them.
void SetStartEndBarFields();
// A made start-end or fixed-width blend shown in the bar with its own values
// for the selection's edit: the radius at the picked end, then the other
// end's, or the width. The handler that edits it (gEditedFeature first, else
// the bound blend); null, the bar left as it was, for any other solid.
DataEntryBarHandler ShowVariableBlendFields(SolidClass& blend);
void StartEndBarHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed, std::int16_t flag);
void PointRadiusBarHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed,
                           std::int16_t flag);

// The fixed-width blend tool's starting width: a stored width above 0, else
// 10 mm in millimetre documents, 1 cm in centimetre documents, half an inch
// in any other (inches).
double StartingWidth(double width, LengthUnit unit);
// The fixed-width bar: one width field, the stored width first brought to
// a starting width.
void SetVarEdgeBarFields();
void VarEdgeBarHandler(const DataEntryTexts& texts, const std::uint8_t* kinds, std::uint8_t changed, std::int16_t flag);
void VarEdgeBlendTool();
// The fillet of the picked edges held to the curve drawn on one of their
// faces (the curve becomes the feature's second parent). 1 built.
short CreatePathBlend(std::span<const PickRecord> picks, EntData* curve);
void PathBlendTool();

// The blend of the first pick's edge guided by the curve: subtype 236,
// option 0 = 6, the edge's id its first reference, the curve its second
// parent (rebuilt by the radius-law fillet). 1 built.
short CreateCurveBlend(std::span<const PickRecord> picks, EntData* curve);
void CurveBlendTool();

// The tools by their number in the variable category (0 to 4).
void RunVariableBlendTool(std::int16_t tool);
void StartEndBlendTool();
void PointRadiusBlendTool();
// The passes of a radius-point tool until the tool changes: edges picked
// (their chain shown), points placed along the chain, each with the current
// value (Enter before the first point keeps the input and says why), and
// the blend of the subtype built through them; the tool's boxes carry the
// title.
void PointBlendPasses(std::uint32_t edgesPrompt, std::uint32_t pointsPrompt, std::uint8_t subtype,
                      std::uint32_t title);
