#pragma once
// The rebuild groups that compute a solid's body from its inputs, by
// subtype. Each answers -1 when the subtype is not one it handles, 0 when it
// failed and 1 or more when it built and bound the body. The groups install
// themselves; a group not installed handles nothing. The primitives' group
// is part of the solids and always there.
class SolidClass;

using SolidRebuildGroupFn = short (*)(SolidClass* solid);

short RebuildPrimitiveSolid(SolidClass* solid);

struct SolidRebuildGroups {
  SolidRebuildGroupFn primitive = RebuildPrimitiveSolid;
  SolidRebuildGroupFn profile = nullptr;
  SolidRebuildGroupFn feature = nullptr;
  SolidRebuildGroupFn modified = nullptr;
};

SolidRebuildGroups& SolidRebuildGroupsTable();
