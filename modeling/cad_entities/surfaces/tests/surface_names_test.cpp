// Kernel surfaces are named by their construction type; a type without a
// name of its own gets the generic text and its code, a linked copy the
// name of its link's transform.
#include <gtest/gtest.h>

#include <string>

#include "base/IString.h"
#include "base/LanguageText.h"
#include "cad_entities/core/CopyXform.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/surfaces/ASurfClass.h"
#include "math/XformBuilders.h"

namespace {

std::string Text(std::uint32_t id) {
  const LocalString text(id);
  return text.c_str() ? text.c_str() : "";
}

TEST(SurfaceNames, ByType) {
  const struct {
    std::uint8_t type;
    std::string name;
  } cases[] = {{11, Text(4707)}, {30, Text(3888)}, {225, Text(3884)}, {69, Text(3609) + " 69"}, {0, Text(3609) + " 0"}};
  for (const auto& c : cases) {
    ASurfClass surface;
    surface.Header.SetSubType(c.type);
    surface.Header.EntityId = 12;
    char buffer[64];
    EXPECT_EQ(std::string(surface.GetDefaultName(buffer, sizeof buffer, 0)), c.name) << int{c.type};
    EXPECT_EQ(std::string(surface.GetDefaultName(buffer, sizeof buffer, 1)), c.name + "_12") << int{c.type};
  }
}

TEST(SurfaceNames, ALinkedCopyIsNamedByItsTransform) {
  ASurfClass source, copy;
  copy.Header.SetSubType(ASURF_COPY);
  char buffer[64];
  EXPECT_EQ(std::string(copy.GetDefaultName(buffer, sizeof buffer, 0)), LanguageText(3975)) << "no copy link";
  Xform3D quarter;
  Xform3DRotation({0, 0, 0}, {0, 0, 1}, 90, &quarter);
  LINK_AddCopyLink(&source, &copy, quarter);
  EXPECT_EQ(std::string(copy.GetDefaultName(buffer, sizeof buffer, 0)), LanguageText(3972));
  LINK_RemoveLinks(&copy, false, false);
}

TEST(SurfaceNames, ADetachedSurfaceKeepsOnlyItsBody) {
  ASurfClass surface;
  surface.Header.SetSubType(13);
  surface.Relink(false, false);
  EXPECT_EQ(surface.Header.SubType, ASURF_BODY);
}

}  // namespace
