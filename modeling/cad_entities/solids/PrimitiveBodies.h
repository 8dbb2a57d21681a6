#pragma once
// The kernel bodies of the primitive solids, built from the sizes the
// primitive parameter functions read, placed at the solid's centre in its
// frame and bound in place of the old body (the ids of faces and edges that
// carry over are kept). Each answers 1, or 0 after reporting the kernel's
// refusal (sizes that are zero, negative or not numbers make no body).
class SolidClass;

short AcisMakeSphere(SolidClass* solid);
short AcisMakeBlock(SolidClass* solid);
short AcisMakePyramid(SolidClass* solid);
short AcisMakePrism(SolidClass* solid);
short AcisMakeCylinderCone(SolidClass* solid);
short AcisMakeTorus(SolidClass* solid);
short AcisMakeEllipsoid(SolidClass* solid);
short AcisMakeSlab(SolidClass* solid);

// The rebuild group of the primitives: -1 for other subtypes, else the
// result of the body builder after the sizes and frame were derived from
// the defining points.
short RebuildPrimitiveSolid(SolidClass* solid);
// Whether the primitives' group can make the solid's body again from its
// own points and sizes (a compact file may then leave the body out).
bool PrimitiveCanRebuild(const SolidClass* solid);
