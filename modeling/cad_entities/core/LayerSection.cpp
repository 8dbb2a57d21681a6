/*
 * Saves the layer tree into a model stream and merges a stored one back into this table. Save
 * picks the flat or the tree form by save version; the tree goes out depth first, with flags
 * telling the reader whether a child or a sibling follows. Load reads the marker, makes an import
 * parent if a name is given, and then ReadLayerLevel and ReadLayerItem call each other down the
 * tree. Layers of the tree form get new ids, and one IdMapper collects the old and new pairs,
 * which the presets and the entities need afterwards.
 */
#include <string>

#include "base/LanguageText.h"
#include "base/LoadNotices.h"
#include "base/SystemLanguage.h"
#include "cad_entities/core/IdMapper.h"
#include "cad_entities/core/LayerClass.h"
#include "cad_entities/core/LayerNotify.h"
#include "cad_entities/core/LayerStreamChecks.h"
#include "cad_entities/core/LayerTexts.h"

namespace {

constexpr std::int8_t kTreeMarker = -1;  // 255 as a byte
constexpr short kLastFlatVersion = 5;
// Pens inside a layer record carry their style byte.
constexpr short kPenVersionWithStyle = 6;
constexpr int kNameReadSize = 1024;

// Save versions up to 8 give 1, 9 gives 2 and later ones 3; section version 2 adds the dimension
// layer and 3 the presets.
short SectionVersionFor(short saveVersion) { return saveVersion <= 8 ? 1 : saveVersion == 9 ? 2 : 3; }
// Save writes only item versions 1 and 4, while the reader also takes 2 and 3, which add the pen
// and the own-pen flag step by step.
short ItemVersionFor(short saveVersion) { return saveVersion > 8 ? 4 : 1; }

// A child record follows its parent's closed section and comes before the parent's next sibling: A
// with child A1, then B, goes out as A, A1, B. The loop takes the siblings and the recursion takes
// the depth.
void WriteItem(const LayerItem* item, ModelStream* file, short kind, short itemVersion) {
  for (; item; item = item->next) {
    ModelWriteSectionBegin(file, kind, "LayerItem");
    ModelWriteShort(file, kind, itemVersion);
    ModelWriteString(file, kind, item->name.c_str());
    ModelWriteLong(file, kind, item->id);
    ModelWriteULong(file, kind, item->parent ? 1 : 0);
    ModelWriteULong(file, kind, item->prev ? 1 : 0);
    ModelWriteULong(file, kind, item->next ? 1 : 0);
    ModelWriteULong(file, kind, item->firstChild ? 1 : 0);
    item->color.Write(file, kind);
    ModelWriteSectionBegin(file, kind, "zolBitField");
    ModelWriteShort(file, kind, 1);
    ModelWriteLong(file, kind, static_cast<std::int32_t>(item->state.Get() & ~kLayerMaskBits));
    ModelWriteSectionEnd(file, kind);
    ModelWriteString(file, kind, item->note.c_str());
    if (itemVersion >= 2) item->pen.Write(file, kind, kPenVersionWithStyle);
    if (itemVersion >= 3) ModelWriteBool(file, kind, item->ownPen);
    if (itemVersion >= 4) ModelWriteShort(file, kind, item->mode);
    ModelWriteSectionEnd(file, kind);
    if (item->firstChild) WriteItem(item->firstChild, file, kind, itemVersion);
  }
}

struct ItemLinks {
  bool parent = false, prev = false, next = false, child = false;
  bool idInRange = true;
};

// One "LayerItem" record into the scratch item; false for a record that is
// not there or cannot be read.
bool ReadItemRecord(LayerItem& scratch, ModelStream* file, short kind, ItemLinks& links) {
  ModelReadSectionBegin(file, kind);
  const short version = ModelReadShort(file, kind);
  if (version < 1) {
    ModelReadSectionEnd(file, kind);
    return false;
  }
  char name[kNameReadSize];
  ModelReadString(file, kind, name, sizeof name);
  scratch.name = name;
  const std::int32_t storedId = ModelReadLong(file, kind);
  // Tested as 32 bits before the cast below narrows it: 65541 would otherwise pass as layer 5.
  links.idInRange = storedId > kRootLayer && storedId < kNoLayer;
  scratch.id = static_cast<LayerId>(storedId);
  links.parent = ModelReadULong(file, kind) != 0;
  links.prev = ModelReadULong(file, kind) != 0;
  links.next = ModelReadULong(file, kind) != 0;
  links.child = ModelReadULong(file, kind) != 0;
  scratch.color.Read(file, kind);
  ModelReadSectionBegin(file, kind);
  if (ModelReadShort(file, kind) == 1) scratch.state.Set(static_cast<std::uint32_t>(ModelReadLong(file, kind)));
  ModelReadSectionEnd(file, kind);
  char note[kNameReadSize];
  ModelReadString(file, kind, note, sizeof note);
  if (version >= 2) scratch.pen.Read(file, kind, kPenVersionWithStyle);
  if (version >= 3) scratch.ownPen = ModelReadBool(file, kind);
  if (version >= 4) scratch.mode = static_cast<std::uint8_t>(ModelReadShort(file, kind) & 0xFF);
  ModelReadSectionEnd(file, kind);
  return StreamIsSound(file, kind);
}

}  // namespace

short LayerClass::Save(ModelStream* file, short kind, short saveVersion) {
  // A flat save without file and kind runs PrepareFlatSave instead of writing; the tree form has
  // no such step and returns 0.
  if (saveVersion <= kLastFlatVersion) return file || kind != 0 ? WriteFlatSave(file, kind) : PrepareFlatSave();
  if (!file || kind == 0) return 0;
  const short sectionVersion = SectionVersionFor(saveVersion);
  ModelWriteChar(file, kind, kTreeMarker);
  ModelWriteSectionBegin(file, kind, "LayerClass");
  ModelWriteShort(file, kind, sectionVersion);
  ModelWriteLong(file, kind, currentLayer);
  if (sectionVersion >= 2) ModelWriteLong(file, kind, dimensionLayer);
  // The root itself is never written; its children form the top level, which Load hangs under the
  // root or the import parent.
  WriteItem(GetLayerNode(kRootLayer)->firstChild, file, kind, ItemVersionFor(saveVersion));
  if (sectionVersion >= 3) WritePresets(file, kind);
  ModelWriteSectionEnd(file, kind);
  return 1;
}

bool LayerClass::ReadLayerItem(ModelStream* file, short kind, LayerId parent, IdMapper& mapper, bool* outMore) {
  LayerItem scratch(kLayerKindRoot, nullptr, kNewLayerState, false, Pen{}, 0);
  ItemLinks links;
  if (outMore) *outMore = false;
  if (!ReadItemRecord(scratch, file, kind, links)) return false;
  // A layer number no layer can have, or one an earlier layer of the file
  // took: the entities go to the first layer of that number.
  if (!links.idInRange || mapper.Translate(scratch.id, nullptr))
    NoteLoadDrop(kTextLayerTableDamaged, scratch.name + " (" + std::to_string(scratch.id) + ")");
  // The kind comes from the state just read, so that must be in scratch before this call. NewLayer
  // refuses a name that a sibling of the same kind already has, and the null node below then ends
  // the load.
  const LayerId id = NewLayer(scratch.Kind(), scratch.HasName() ? scratch.name.c_str() : nullptr, parent, false,
                              scratch.ownPen, &scratch.pen, scratch.mode);
  LayerItem* item = GetLayerNode(id);
  if (!item) return false;
  mapper.Add(scratch.id, id);
  item->color = scratch.color;
  // The current layer is settled after loading; a stored flag kept here could leave two layers
  // marked as current.
  item->state.Set(scratch.state.Get() & ~LAYER_CURRENT);
  if (outMore) *outMore = links.next;
  return links.child ? ReadLayerLevel(id, file, kind, mapper) : true;
}

bool LayerClass::ReadLayerLevel(LayerId parent, ModelStream* file, short kind, IdMapper& mapper) {
  bool more = true;
  bool result = true;
  while (result && more) result = ReadLayerItem(file, kind, parent, mapper, &more);
  return result;
}

bool LayerClass::MakeImportParent(const char* importName, LayerId* outParent) {
  *outParent = kRootLayer;
  if (!importName) return true;
  const LayerId id = CreateLayer(UniqueLayerNameFor(importName, false, kRootLayer), kRootLayer, false);
  if (id == kNoLayer) return false;
  *outParent = id;
  return true;
}

bool LayerClass::Load(ModelStream* file, short kind, EntData* firstEntity, short formatVersion,
                      const char* importName, bool remap) {
  IdMapper mapper;
  if (!file) return false;
  const std::int8_t marker = ModelReadChar(file, kind);
  // Either sign means the flat table: another first byte or a format version below 2.
  const bool flat = marker != kTreeMarker || formatVersion < 2;
  LayerId parent = kRootLayer;
  if (!MakeImportParent(importName, &parent)) return false;
  bool result = false;
  bool hadPresets = false;
  int fileCurrent = kNoLayer;
  int fileDimension = kNoLayer;
  if (flat) {
    result = ReadFlatTable(file, kind, parent, mapper, &fileCurrent);
  } else {
    // The reader takes the outer section's marker lines like the writer puts them.
    ModelReadSectionBegin(file, kind);
    const short sectionVersion = ModelReadShort(file, kind);
    // On an import the file's root maps to the import parent, so what refers to the root ends up
    // below the imported name.
    if (sectionVersion >= 1 && (parent == kRootLayer || mapper.Add(kRootLayer, parent))) {
      fileCurrent = ModelReadLong(file, kind);
      if (sectionVersion >= 2) fileDimension = ModelReadLong(file, kind);
      result = ReadLayerLevel(parent, file, kind, mapper);
      if (result && fileCurrent != kNoLayer && !mapper.Translate(static_cast<LayerId>(fileCurrent), nullptr))
        NoteLoadDrop(kTextLayerTableDamaged, LanguageText(kTextCurrentLayerMissing));
      if (result && sectionVersion >= 3) {
        hadPresets = true;
        result = ReadPresets(file, kind, mapper);
      }
      ModelReadSectionEnd(file, kind);
    }
  }
  if (result) SettleLoadedEntities(firstEntity, parent, mapper, fileCurrent, fileDimension, remap);
  if (!remap && parent != kRootLayer) {
    // Without remap the import parent was needed only while loading. The ids are collected first
    // because NextLayer cannot walk on from a layer that has been deleted.
    zolList below(sizeof(LayerId), 50);
    CollectLayers(below, kAllLayerKinds, true, parent);
    for (int i = 0; i < below.Count(); ++i) DeleteLayer(*static_cast<LayerId*>(below.Get(i)), false, true);
    DeleteLayer(parent, false, true);
  }
  if (!hadPresets) StoreCurrentPreset(true);
  GetLayerHost().LayerTableChanged(LayerChangeEffects{});
  return result;
}

// Tries the file's current layer under its new id, then the first user layer, then the first of
// kind other, and creates a new layer when the table has none of these.
void LayerClass::SettleCurrentLayer(const IdMapper& mapper, int fileCurrent, int fileDimension) {
  const LayerId current = mapper.TranslateOrKeep(static_cast<LayerId>(fileCurrent));
  if (LayerExists(current)) {
    SetCurrentLayer(current);
  } else if (LayerId user = FirstLayer(kUserLayers, true, kNoLayer); user != kNoLayer) {
    SetCurrentLayer(user);
  } else if (LayerId other = FirstLayer(kLayerKindOther, true, kNoLayer); other != kNoLayer) {
    SetCurrentLayer(other);
  } else {
    SetCurrentLayer(CreateLayer(UniqueLayerName(-1, LayerText(kTextNewLayer), kUserLayers, true, kNoLayer, nullptr),
                                kRootLayer, false));
    Beep(0);
  }
  dimensionLayer = mapper.TranslateOrKeep(static_cast<LayerId>(fileDimension));
}
