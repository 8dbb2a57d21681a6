#pragma once
// The render dialogs: the render library, the sun light and environment map
// settings, the wireframe geometry settings and the photorealistic render
// settings. The render library says that it is not available, shows
// nothing and answers 0; the others open their dialogs.

short RenderLibraryDlgCommand(short code, short value);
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
