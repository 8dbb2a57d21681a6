#pragma once
// The Edit Object page of whole-entity render materials: the materials'
// reflectivity, transparency, roughness, texture scale and texture file,
// their use-entity-colour switch and the four render switches of the
// entities' render-property records, folded over every held record; Apply
// writes only what the user changed, into every material that has it. Edit
// opens the render material dialog for a single entity.
#include <cstdint>
#include <string>

#include "dialogs/EntEditPage.h"

class zolBoolChkBtnControl;
class zolCheckBtnControl;
class zolFilesDropDownControl;
class zolFloatControl;
class zolRenderMaterial;
class zolRenderProps;
class zolSliderControl;

class zolMaterialEditPage : public zolEntEditCtlPage {
 public:
  static constexpr std::int32_t kPageId = 69;
  enum ControlId : std::int32_t {
    kReflectivityLabel = 3150, kReflectivity = 3151, kReflectivitySlider = 3152,
    kTransparencyLabel = 3153, kTransparency = 3154, kTransparencySlider = 3155,
    kRoughnessLabel = 3156, kRoughness = 3157, kRoughnessSlider = 3158,
    kScaleLabel = 3159, kScale = 3160, kScaleSlider = 3161,
    kTextureLabel = 3162, kTexture = 3164,
    kShadowCast = 3165, kShadowReceive = 3166, kDoubleSided = 3167, kBackDrop = 3168,
    kUseEntityColor = 3169, kEdit = 3170
  };
  static constexpr int kValueRows = 4, kSwitches = 4;
  // Labels keep at most 31 characters; a texture's name is read whole.
  static constexpr int kLabelSize = 32, kFileNameSize = 1024;
  // The folder of the texture list: "RurarIvadev/Textures/".
  static constexpr short kTextureFolder = 12;

  zolMaterialEditPage(zolEntEditDlgC* dialog, const char* name, std::int32_t flags);

  void Activate(std::int16_t show, std::int16_t focus) override;
  bool FillControls() override;
  void ResetValues() override;
  void HandleControlEvent(std::int32_t controlId, zolEvent* event) override;
  bool AddEntity(EntData* entity) override;
  void ApplyChanges() override;

  // The entity's whole-entity render-property record (a solid's through its
  // history solid; a record offered itself is its own), or null.
  static zolRenderProps* FindRenderProps(EntData* entity);

  EntData* SingleEntity() const { return single; }
  bool RowUsable(int row) const { return row >= 0 && row < kValueRows && rows[row].usable != 0; }
  bool TextureUsable() const { return textureUsable != 0; }
  const std::string& RowLabel(int row) const { return rows[row].label; }
  const std::string& TextureName() const { return textureName; }

 private:
  struct ValueRow {
    zolFloatControl* field = nullptr;
    zolSliderControl* slider = nullptr;
    std::int16_t usable = 0;
    std::int16_t sliderDriving = 0;
    std::string label;
  };
  struct Switch {
    zolCheckBtnControl* box = nullptr;
    std::int16_t value = 0;
    std::int16_t mixed = 0;
  };

  void LoadFirst(EntData* entity, zolRenderProps* record, zolRenderMaterial* material);
  void LoadLater(zolRenderProps* record, zolRenderMaterial* material);
  // The slider goes to the field's value; 0 for no valid value.
  void SliderFollowsField(ValueRow& row);

  ValueRow rows[kValueRows];
  zolFilesDropDownControl* texture = nullptr;
  std::int16_t textureUsable = 0;
  std::int16_t textureMixed = 0;
  std::string textureName;
  std::string textureLabel;
  Switch switches[kSwitches];
  zolBoolChkBtnControl* useEntityColor = nullptr;
  EntData* single = nullptr;
};
