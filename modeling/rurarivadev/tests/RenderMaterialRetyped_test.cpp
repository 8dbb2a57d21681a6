// A material whose shaders are given another prototype in place (as the
// material editor changes a class's type) hands the new kit shaders to the
// kit once its own shaders are laid again.
#include <gtest/gtest.h>

#include "renderkit/LiKit.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolShaderOfClass.h"

namespace materialretyped {

TEST(RenderMaterialRetyped, EveryClassGivenAnotherTypeReachesTheKit) {
  const std::int32_t live = LiLiveObjectCount();
  {
    zolRenderMaterial material("");
    ASSERT_EQ(material.SetShaderTrans(new zolShaderTrans("plain")), 1);
    ASSERT_EQ(material.SetShaderDispl(new zolShaderDispl("none")), 1);
    const struct {
      int classCode;
      std::int32_t kitClass;
      const char* type;
    } cases[] = {{kShaderClassColor, LI_SHADER_CLASS_COLOUR, "wrapped image"},
                 {kShaderClassRefl, LI_SHADER_CLASS_REFLECTANCE, "metal"},
                 {kShaderClassTrans, LI_SHADER_CLASS_TRANSPARENCY, "wrapped mask"},
                 {kShaderClassDispl, LI_SHADER_CLASS_DISPLACEMENT, "rough"}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.type);
      zolShaderInfo* shader = material.GetShaderByClass(c.classCode);
      ASSERT_NE(shader, nullptr);
      ASSERT_EQ(shader->Create(c.classCode, c.type), 1);
      EXPECT_EQ(material.ApplyDecals(nullptr), 1);
      EXPECT_EQ(LiMaterialGetShader(material.GetMaterial(), c.kitClass), shader->GetShader());
    }
  }
  EXPECT_EQ(LiLiveObjectCount(), live);
}

}  // namespace materialretyped
