#pragma once
// The render dialogs: the sun light and environment map settings, the
// wireframe geometry settings, the photorealistic render settings and the
// render material dialog. The render library's controller is in
// dialogs/zolRenderLibraryDlgC.h.
#include "dialogs/zolRenderLibraryDlgC.h"

short SunLightSettingsDlgCommand(short code, short value);
short EnvironmentMapSettingsDlgCommand(short code, short value);
short WireframeGeometrySettingsDlgCommand(short code, short value);
short RenderSettingsDlgCommand(short code, short value);

class EntData;
class zolRenderMaterial;
// The render material dialog on one material (and the object it applies to
// as a whole, or null); 1 on OK.
short RenderMaterialDlgCommand(zolRenderMaterial* material, EntData* object);
// Installs that dialog, and the Edit Object dialog around it, as the
// editor of entities' materials.
void InstallEntityMaterialEditor();
