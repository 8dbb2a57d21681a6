#pragma once
// The result of every kernel-layer operation and the non-owning reference to
// a part of a body.
#include <cstdint>
#include <string>

#include "kernel/Types.h"
#include "kernel/errors.h"

namespace kern {

class Body;

// A face, edge, vertex, wire, shell or lump of a body, by its position in the
// body's kernel order. Valid until the body changes.
struct Ref {
  Body* owner = nullptr;
  RefKind kind = RefKind::None;
  int index = -1;
  std::uint64_t generation = 0;

  bool IsNull() const { return owner == nullptr || kind == RefKind::None; }
  friend bool operator==(const Ref&, const Ref&) = default;
};

struct Outcome {
  int error = err::Success;
  std::string text;
  Ref culprit;

  bool ok() const { return error == err::Success; }
};

// An outcome for an error number, with the number's own message unless a
// text is given.
Outcome Fail(int error, std::string text = {}, Ref culprit = {});

}  // namespace kern
