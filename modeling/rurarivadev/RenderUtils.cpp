#include "rurarivadev/RenderUtils.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/FolderList.h"
#include "base/IniFile.h"
#include "base/LanguageText.h"
#include "base/MenuState.h"
#include "base/MessageBoxDlg.h"
#include "base/msglog.h"
#include "cad_entities/core/EntList.h"
#include "cad_entities/core/LinkMgr.h"
#include "cad_entities/core/LinkRecord.h"
#include "rurarivadev/DefaultMaterialFile.h"
#include "rurarivadev/EntityMaterialEditor.h"
#include "rurarivadev/RenderEntityMaterials.h"
#include "cad_entities/misc/group/GroupClass.h"
#include "cad_entities/solids/SolidFeatureRebuild.h"
#include "rurarivadev/zolRenderMaterial.h"
#include "rurarivadev/zolRenderProps.h"
#include "rurarivadev/RenderParams.h"
#include "rurarivadev/zolShaderKinds.h"

namespace {

constexpr const char* kBackgroundSection = "Background";
constexpr const char* kForegroundSection = "Foreground";
constexpr short kRenderMenu = 139;
constexpr short kRenderMenuEnvironmentItem = 15;
constexpr std::uint32_t kEnvironmentTitleText = 5484;
constexpr std::uint32_t kEnvironmentAsBackgroundText = 5485;

std::int16_t NotAvailable(const char* dialog) {
  std::string message(dialog);
  message += " is not available: this system has no render material dialogs.";
  MSGLOG_Info(message.c_str(), __FILE__, __LINE__);
  return 0;
}

// The section of the specification's file as the model's background or
// foreground; a null or "<None>" specification takes the model's away.
template <class Shader>
std::int16_t SetModelShaderFromSpec(zolRenderSpec* spec, std::int16_t undo, const char* section,
                                    void (zolModelRenderProps::*set)(Shader*)) {
  const bool none = !spec || spec->IsNoneSpec();
  std::unique_ptr<Shader> shader;
  if (!none) {
    if (!spec->GetFileName()[0]) return 0;
    IniFile file(spec->GetFileName(), false);
    char type[64] = {};
    bool missing = true;
    file.GetString(section, "Type", "", type, sizeof type, &missing);
    if (missing || !type[0]) return 0;
    shader.reset(new (std::nothrow) Shader(type));
    if (!shader || !shader->GetShader()) return 0;
    shader->LoadShaderArgsIni(file, section);
  }
  const bool existed = RENU_GetModelRenderProps(0) != nullptr;
  zolModelRenderProps* model = RENU_GetModelRenderProps(1);
  if (!model) return 0;
  if (undo) {
    if (existed) {
      model->UndoAction(6, 0);
      model->UndoAction(2, 0);
    } else {
      model->UndoAction(3, 0);
      model->UndoAction(6, 0);
    }
  }
  (model->*set)(shader.release());
  return 1;
}

}  // namespace

namespace {

// The model's render property entities, deleted or not, in list order, as
// the list was at its revision: every redraw asks, and walking a long list
// for them each time costs more than drawing it.
struct ListedRenderProps {
  const EntListClass* list = nullptr;
  std::uint64_t revision = 0;
  std::vector<EntData*> entities;
};

const std::vector<EntData*>& ListedModelRenderProps() {
  static ListedRenderProps listed;
  if (listed.list != gEntList || listed.revision != gEntList->Revision()) {
    listed.entities.clear();
    for (EntListElement* e = gEntList->Head(); e; e = e->Next()) {
      EntData* entity = e->GetEnt();
      if (entity && entity->Header.Kind == EntKind::kModelRenderProps && entity->Header.SubType == 1)
        listed.entities.push_back(entity);
    }
    listed.list = gEntList;
    listed.revision = gEntList->Revision();
  }
  return listed.entities;
}

}  // namespace

zolModelRenderProps* RENU_GetModelRenderProps(std::int16_t create) {
  if (!gEntList) return nullptr;
  for (EntData* entity : ListedModelRenderProps())
    if (!entity->Header.Deleted)
      if (auto* model = dynamic_cast<zolModelRenderProps*>(entity)) return model;
  if (!create) return nullptr;
  auto* model = new (std::nothrow) zolModelRenderProps;
  if (model && !gEntList->Append(model)) {
    delete model;
    model = nullptr;
  }
  return model;
}

namespace {
AddMaterialToLibDlgFn gAddMaterialDlg = nullptr;
}  // namespace

void SetAddMaterialToLibDlg(AddMaterialToLibDlgFn dialog) { gAddMaterialDlg = dialog; }

std::int16_t RENU_AddMaterialToLibDlg(zolRenderSpec* material) {
  return gAddMaterialDlg ? gAddMaterialDlg(material) : NotAvailable("Adding a material to a library");
}

std::int16_t RENU_AddEntityMaterialToLib(EntData* record) {
  auto* props = dynamic_cast<zolRenderProps*>(record);
  if (!props) {
    AssertFailed("It is not material", __FILE__, __LINE__);
    return 0;
  }
  zolRenderMaterial* material = props->GetMaterial();
  if (!material) {
    AssertFailed("Material is NULL", __FILE__, __LINE__);
    return 0;
  }
  if (!RENU_AddMaterialToLibDlg(material)) return 0;
  props->_Edited = 0;
  return 1;
}

std::int16_t RENU_EditEntityMaterial(EntData* entity) { return EditEntityMaterialRecord(entity); }

WireframeGeometrySettings* RENU_GetModelRenderFlags(std::int16_t create) {
  zolModelRenderProps* model = RENU_GetModelRenderProps(create);
  if (!model) return nullptr;
  return create || model->WireframeSettingsIfAny() ? model->GetWireframeSettings() : nullptr;
}

std::int16_t RENU_SetModelRenderValue(std::int16_t value) {
  zolModelRenderProps* model = RENU_GetModelRenderProps(1);
  if (!model) return 0;
  model->_DefaultBackground = value;
  return 1;
}

std::int16_t RENU_SetModelBackgroundSpec(zolRenderSpec* background, std::int16_t undo) {
  return SetModelShaderFromSpec<BackgroundShaderInfo>(background, undo, kBackgroundSection,
                                                      &zolModelRenderProps::SetBackground);
}

std::int16_t RENU_SetModelForegroundSpec(zolRenderSpec* foreground, std::int16_t undo) {
  return SetModelShaderFromSpec<ForegroundShaderInfo>(foreground, undo, kForegroundSection,
                                                      &zolModelRenderProps::SetForeground);
}

std::int16_t RENU_SetModelEnvMapSpec(zolRenderSpec* envMap, std::int16_t undo) {
  if (!envMap || envMap->IsNoneSpec() || !envMap->GetFileName()[0]) return 0;
  auto settings = std::make_unique<RenderParams>();
  settings->is_on = 1;
  if (const MenuStateHooks& hooks = GetMenuStateHooks(); hooks.checkItem)
    hooks.checkItem(kRenderMenu, kRenderMenuEnvironmentItem, true);
  {
    IniFile file(envMap->GetFileName(), false);
    if (!EnvMapSettingsText(settings.get(), file)) return 0;
  }
  if (!RENU_SetModelRenderParams(settings.release(), undo)) return 0;
  const std::string title = LanguageText(kEnvironmentTitleText), question = LanguageText(kEnvironmentAsBackgroundText);
  if (!ShowMessageBox(kMessageBoxQuestion, question.c_str(), title.c_str())) return 1;
  RENU_SetModelRenderValue(0);
  auto* background = new (std::nothrow) BackgroundShaderInfo("environment");
  if (!background || !background->GetShader()) {
    delete background;
    return 0;
  }
  return RENU_SetModelBackground(background, undo);
}

std::int16_t RENU_GiveDefaultMaterial(EntData* entity) {
  if (!entity) return 0;
  if (entity->Header.Kind == EntKind::kGroup) {
    const auto* group = dynamic_cast<const GroupClass*>(entity);
    if (!group) return 0;
    std::int16_t given = 0;
    for (EntData* member : group->LiveMembers()) given = static_cast<std::int16_t>(given | RENU_GiveDefaultMaterial(member));
    return given;
  }
  switch (entity->Header.Kind) {
    case EntKind::kSurface:
    case EntKind::kMesh:
    case EntKind::kSolid:
    case EntKind::kKernelSurface: break;
    default: return 0;
  }
  // A solid's materials hang on the holder of its features.
  EntData* holder = entity->Header.Kind == EntKind::kSolid ? SolidFeatureRebuild(entity, 1) : nullptr;
  EntData* target = holder ? holder : entity;
  if (RENU_FindEntityMaterial(target, nullptr, nullptr, nullptr)) return 0;
  const std::string file = RENU_DefaultMaterialFile();
  if (file.empty()) {
    MSGLOG_Warning("The default material is missing from the materials folder.", __FILE__, __LINE__);
    return 0;
  }
  const zolMaterialSpec spec(file.c_str());
  zolRenderProps* made = nullptr;
  if (!RENU_AssignSpecToEntity(target, const_cast<zolMaterialSpec*>(&spec), &made) || !made) return 0;
  made->UndoAction(3, 0);
  made->UndoAction(6, 0);
  return 1;
}

std::int16_t RENU_AssignSpecToEntity(EntData* entity, zolRenderSpec* spec, zolRenderProps** record) {
  return RENU_SetEntityMaterialCopy(entity, spec, record);
}

RenderParams* RENU_GetModelRenderParams(std::int16_t create) {
  zolModelRenderProps* model = RENU_GetModelRenderProps(create);
  if (!model) return nullptr;
  return create || model->RenderParamsIfAny() ? model->GetRenderParams() : nullptr;
}

SunLightSettings* RENU_GetModelSunLight(std::int16_t create) {
  zolModelRenderProps* model = RENU_GetModelRenderProps(create);
  if (!model) return nullptr;
  return create || model->SunLightSettingsIfAny() ? model->GetSunLightSettings() : nullptr;
}
