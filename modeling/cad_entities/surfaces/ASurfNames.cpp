// The default names of kernel surfaces by construction type, and the
// detaching that leaves a surface only its body.
#include <cinttypes>
#include <cstdio>
#include <string>

#include "base/IString.h"
#include "cad_entities/core/CopyXform.h"
#include "cad_entities/surfaces/ASurfClass.h"

namespace {

// Looks up a subtype's text id in a fixed table and writes the text to the caller's buffer or a
// shared one, with the entity id appended on request. Linked copies bypass the table. Relink
// changes the subtype itself, so a default name asked for afterwards is a body's.
constexpr std::uint32_t kGenericText = 3609;
constexpr int kUndoFlag = 5;
constexpr long kDetachedFlag = 10;

struct TypeName {
  std::uint8_t type;
  std::uint32_t text;
};

constexpr TypeName kNames[] = {
    {10, 3864},  {11, 4707},  {12, 3865},  {13, 3866},  {14, 3860},  {15, 3892},  {16, 3895},  {17, 3893},
    {20, 3867},  {21, 3869},  {23, 3870},  {24, 3873},  {25, 3887},  {26, 3894},  {27, 3886},  {28, 3871},
    {29, 3874},  {30, 3888},  {31, 3872},  {32, 3868},  {33, 3875},  {34, 3876},  {35, 3877},  {36, 3878},
    {50, 3879},  {51, 3880},  {52, 3881},  {53, 3882},  {55, 3883},  {56, 3891},  {57, 3859},  {58, 3863},
    {59, 3890},  {60, 4380},  {62, 3889},  {63, 4384},  {64, 4384},  {65, 4458},  {66, 38},    {223, 3858},
    {225, 3884}, {227, 3885}, {250, 3862}, {251, 3861},
};

// The characters are copied out before the LocalString is destroyed; a null text becomes an empty
// string.
std::string Text(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

}  // namespace

// A type without a table entry, such as 99, gets the generic text followed by " 99".
std::string ASurfTypeName(std::uint8_t type) {
  for (const TypeName& n : kNames)
    if (n.type == type) return Text(n.text);
  return Text(kGenericText) + " " + std::to_string(type);
}

// The shared buffer is overwritten by the next call that falls back to it. A long name is cut to
// fit: size 5 keeps four characters and the terminator.
const char* ASurfClass::GetDefaultName(char* buffer, int size, short withId) const {
  static char shared[128];
  if (!buffer || size < 1) {
    buffer = shared;
    size = sizeof shared;
  }
  // A linked copy is named by how its link places it.
  const std::string name = Header.SubType == ASURF_COPY ? GetCopyXformText(const_cast<ASurfClass*>(this))
                                                             : ASurfTypeName(Header.SubType);
  if (withId)
    std::snprintf(buffer, static_cast<std::size_t>(size), "%s_%" PRId32, name.c_str(), Header.EntityId);
  else
    std::snprintf(buffer, static_cast<std::size_t>(size), "%s", name.c_str());
  return buffer;
}

// The subtype changes last, so the base relink and the undo action still see the old one.
void ASurfClass::Relink(bool recordUndo, bool reduce) {
  EntData::Relink(recordUndo, reduce);
  if (recordUndo) UndoAction(kUndoFlag, kDetachedFlag);
  Header.SetSubType(ASURF_BODY);
}
