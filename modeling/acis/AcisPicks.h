#pragma once
// Rays through bound bodies, edges along a ray and closest points on faces.
// Faces and edges are named by their persistent ids; positions are model
// coordinates.
#include <cstdint>
#include <vector>

#include "kernel/Body.h"
#include "math/pt3d.h"

class EntData;
struct PickRecord;

constexpr int kRayFaceHitsKept = 20;
constexpr int kRayHitsAsked = 40;

// Nearest point of the body's faces (faceId -1) or of the face with that id.
// 1 with the point, its surface parameters and the face's id.
short ClosestPointOnFaces(kern::Body* body, Pt3D point, Pt3D* out, double* u, double* v, int* faceId);
short ClosestPointOnEntityFaces(EntData* entity, Pt3D point, Pt3D* out, double* u, double* v, int* faceId);

// Mode 1: the first face hit (point, normal out of the material, u, v, face
// id). Mode 2: the edge along the ray (out[0] its nearest point, faceId the
// edge id; 2 for a straight edge with out[1] its midpoint). Mode 3: the hit
// on the face named by faceId. The normal is (0, 0, 1) unless a face was hit.
// A ray without direction, and any other mode, give 0.
short RayTestAcisEntity(EntData* entity, short mode, double dx, double dy, double dz, Pt3D rayPoint, double radius,
                        Pt3D* out, Pt3D* normal, double* u, double* v, int* faceId);

// Up to 20 face hits in ray order with their ids; the first hit's
// parameters and normal. 1 when a face was hit.
short RayTestBody(kern::Body* body, Pt3D rayPoint, Pt3D direction, double radius, Pt3D* hits, double* u,
                  double* v, Pt3D* normal, int* ids, int* count);
// The hit of the ray on one face (its boundary counts). 1 when it meets it.
short RayTestFace(kern::Body* body, const kern::Ref& face, Pt3D rayPoint, Pt3D direction, Pt3D* hit, double* u,
                  double* v, Pt3D* normal);
// 0 none, 1 an edge, 2 a straight edge (with its midpoint).
short PickEdgeAlongRay(kern::Body* body, Pt3D rayPoint, Pt3D direction, double radius, Pt3D* nearPoint,
                       Pt3D* midpoint, int* edgeId);
// As PickEdgeAlongRay, the nearest of the edges along the ray that no face
// of the body hides, for views that draw faces opaque. An edge point is
// hidden where a face lies nearer the eye than it (beyond the ray's touching
// distance) on the ray parallel to this one through it; the faces an edge
// bounds meet that ray at the edge itself and so never hide it.
short PickSeenEdgeAlongRay(kern::Body* body, Pt3D rayPoint, Pt3D direction, double radius, Pt3D* nearPoint,
                           Pt3D* midpoint, int* edgeId);
// Whether a face of the body lies nearer the eye than the point (beyond the
// ray's touching distance) on the ray parallel to the given one, which starts
// in front of everything, through the point.
bool FaceHidesPoint(kern::Body* body, Pt3D point, Pt3D rayPoint, Pt3D direction);
// Always 2.
short EdgeMidpoint(const kern::Ref& edge, Pt3D* out);
// The body's vertex positions in kernel order, at most max of them. 1 when
// the entity has a body.
short GetBodyVertexPoints(EntData* entity, Pt3D* out, int max, int* count);
// Surface parameters of the point of the face nearest the point; failures
// are reported.
short FaceParamAtPoint(EntData* entity, int faceId, Pt3D point, double* u, double* v);

constexpr std::uint8_t kPickVertex = 4;
constexpr std::uint8_t kPickFace = 6;
// Bits of a pick request's flag word that the kernel picks read.
constexpr std::uint8_t kPickRequestPoints = 0x1;
constexpr std::uint8_t kPickRequestFaces = 0x4;
constexpr std::uint8_t kPickRequestSurfaces = 0x8;
constexpr std::uint8_t kPickRequestAll = 0x20;
constexpr int kPickVertexLimit = 500;
constexpr double kPickSetback = 100;

// Pick rectangle in screen pixels of the current view: x0, y0, x1, y1.
// Vertices inside the rectangle (points requested: hit kind 4, a vertex by
// its place in the body), else the faces the ray through its centre meets
// (faces requested: kind 6, by persistent id, the first hit's surface
// parameters), written into the pick record. 1 when picked.
short PickKernelEntity(EntData* entity, std::uint8_t requestFlags, const double rect[4], PickRecord* record,
                       double radius);
short PickBodyVertices(EntData* entity, const double rect[4], PickRecord* record);
short PickBodyFaceByRay(EntData* entity, const double rect[4], PickRecord* record, double radius);
