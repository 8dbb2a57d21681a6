#pragma once
// What the constant-radius blend tool builds from the user's picks on one
// solid: rounded edges, a rounding between two faces or between an edge and
// a face at a picked point, the rounded edges of one face, or every edge of
// the solid. Each builder makes a feature solid linked to the picked solid;
// only a feature that rebuilt stays, as one undo step.
#include <cstdint>
#include <span>

#include "math/pt3d.h"

struct PickRecord;
class EntData;
class SolidClass;

// Pick codes.
inline constexpr short kBlendPickEdges = 1;
inline constexpr short kBlendPickFaceFace = 2;
inline constexpr short kBlendPickEdgeFace = 3;
inline constexpr short kBlendPickFaceEdges = 4;
inline constexpr short kBlendPickAllFaces = 6;

// Texts of the blend tool.
inline constexpr std::uint32_t kBlendEdgeRefusedText = 406;
inline constexpr std::uint32_t kBlendEditText = 1158;
inline constexpr std::uint32_t kBlendOneSolidText = 1188;
inline constexpr std::uint32_t kBlendTitleText = 1189;
inline constexpr std::uint32_t kBlendNoCodeText = 1190;
inline constexpr std::uint32_t kBlendPointPrompt = 1191;
inline constexpr std::uint32_t kBlendPickPrompt = 1192;
inline constexpr std::uint32_t kBlendGuidePrompt = 3056;
inline constexpr std::uint32_t kBlendPathPrompt = 3057;

// The blend form the edge builder writes (the Blend loop's category times
// 256 plus its tool number): 0 this tool, 259 and 260 the variable tools
// that share the builder.
inline constexpr std::int16_t kConstantBlendForm = 0;
inline constexpr std::int16_t kVariableWidthForm = 259;
inline constexpr std::int16_t kPathBlendForm = 260;

// The code the picks stand for; 1 when they are usable. Edges of several
// solids and combinations that fit no code are refused with a message; one
// surface entity, or two, silently.
short ClassifyBlendPicks(std::span<const PickRecord> picks, short& code);

// Rounded edges of the first pick's solid with the tools' radius: the
// picked edges (each must be one the rounding accepts, else a message and
// nothing built) or, with allEdges, every edge of the solid. The blend form
// says which fields are written; forms without a builder build nothing.
short CreateEdgeBlend(std::span<const PickRecord> picks, short allEdges, std::int16_t form = kConstantBlendForm);
// The curve the user picks next after the prompt (curves only, one); null
// when nothing is picked or the tool changed.
EntData* PickGuideCurve(std::uint32_t prompt);
// The curve that guides a blend, picked by the user (prompt 3056); null
// without pick input, when nothing is picked or the tool changed.
EntData* AskBlendGuideCurve();
// A rounding between the first two picks' faces (or edge and face) near
// the point.
short CreateFaceFaceBlend(std::span<const PickRecord> picks, const Pt3D& point);
short CreateEdgeFaceBlend(std::span<const PickRecord> picks, const Pt3D& point);
// The edges of the picked face of a solid.
short CreateFaceEdgesBlend(std::span<const PickRecord> picks);

// The feature the last successful builder made (null before any).
SolidClass* LastBlendFeature();
