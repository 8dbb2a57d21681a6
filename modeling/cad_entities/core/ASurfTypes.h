#pragma once
// The construction types of the construction-history surface: the header
// subtype of an ASurfClass names what built it and which builder rebuilds it.
#include <cstdint>

inline constexpr std::uint8_t ASURF_PLANE = 10;
inline constexpr std::uint8_t ASURF_RULED = 11;
inline constexpr std::uint8_t ASURF_REVOLUTION = 12;
inline constexpr std::uint8_t ASURF_SKIN = 13;
inline constexpr std::uint8_t ASURF_NSIDED = 14;
inline constexpr std::uint8_t ASURF_POLY_SWEEP5 = 15;
inline constexpr std::uint8_t ASURF_POLY_NET = 16;
inline constexpr std::uint8_t ASURF_POLY_SWEEP5A = 17;
inline constexpr std::uint8_t ASURF_TUBE = 20;
inline constexpr std::uint8_t ASURF_CHAIN_SWEEP = 21;
// A linked copy: its link's source moved by the link's transform.
inline constexpr std::uint8_t ASURF_COPY = 22;
inline constexpr std::uint8_t ASURF_SWEPT3 = 23;
inline constexpr std::uint8_t ASURF_RAIL_REVOLUTION = 24;
inline constexpr std::uint8_t ASURF_BLEND = 25;
inline constexpr std::uint8_t ASURF_POLY_SWEEP4 = 26;
inline constexpr std::uint8_t ASURF_DRAFT = 27;
inline constexpr std::uint8_t ASURF_SWEPT1 = 28;
// A face copy whose source is gone: it keeps only its body.
inline constexpr std::uint8_t ASURF_DETACHED_FACE = 29;
inline constexpr std::uint8_t ASURF_FILLET = 30;
inline constexpr std::uint8_t ASURF_PATH_SWEEP = 31;
inline constexpr std::uint8_t ASURF_TUBE_SWEEP = 32;
inline constexpr std::uint8_t ASURF_UNION = 33;
inline constexpr std::uint8_t ASURF_SUBTRACT = 34;
inline constexpr std::uint8_t ASURF_INTERSECT = 35;
// A planar region built from closed curve chains.
inline constexpr std::uint8_t ASURF_PROFILE = 36;
inline constexpr std::uint8_t ASURF_PROJECTION = 50;
inline constexpr std::uint8_t ASURF_SURF_SURF = 51;
inline constexpr std::uint8_t ASURF_PLANE_CUT = 52;
inline constexpr std::uint8_t ASURF_CURVE_SURF = 53;
inline constexpr std::uint8_t ASURF_TRIM = 55;
inline constexpr std::uint8_t ASURF_POLY_SWEEP4P = 56;
inline constexpr std::uint8_t ASURF_FACE_COPY = 57;
inline constexpr std::uint8_t ASURF_DEFORM = 58;
inline constexpr std::uint8_t ASURF_POLY_SWEEP6 = 59;
inline constexpr std::uint8_t ASURF_IMPRINT = 60;
inline constexpr std::uint8_t ASURF_HOLDLINE_SWEEP = 61;
inline constexpr std::uint8_t ASURF_MATCH = 62;
inline constexpr std::uint8_t ASURF_TANGENT_COVER = 63;
inline constexpr std::uint8_t ASURF_LAW_COVER = 64;
inline constexpr std::uint8_t ASURF_POLY_SWEEP4B = 65;
inline constexpr std::uint8_t ASURF_JOIN = 66;
inline constexpr std::uint8_t ASURF_BRANCHED = 69;
inline constexpr std::uint8_t ASURF_BEND = 70;
inline constexpr std::uint8_t ASURF_BEND_TO_CURVE = 71;
inline constexpr std::uint8_t ASURF_CLIP = 72;
inline constexpr std::uint8_t ASURF_OFFSET = 223;
// A surface that only holds its body (imports, copies, pieces).
inline constexpr std::uint8_t ASURF_BODY = 225;
inline constexpr std::uint8_t ASURF_NET = 251;
