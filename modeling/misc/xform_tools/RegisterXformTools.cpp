/*
 * Binds six transform tools to their palette items; a new tool needs its own SetXformTool call
 * here, pairing item and entry function.
 */
#include "cad_entities/core/commands/XformPalette.h"
#include "misc/xform_tools/AlignTools.h"
#include "misc/xform_tools/PathCopyTool.h"
#include "misc/xform_tools/XformTools.h"

void RegisterXformTools() {
  SetXformTool(XformItem::kTranslate, TranslateTool);
  SetXformTool(XformItem::kRotate, RotateTool);
  SetXformTool(XformItem::kScale, ScaleTool);
  SetXformTool(XformItem::kMirror, MirrorTool);
  SetXformTool(XformItem::kPath, PathCopyTool);
  SetXformTool(XformItem::kAlign, AlignTool);
}
