#pragma once
// Attribute-set templates: ".bom" text files of the BOM folder. The first
// line names the set; every further line "item name,keyword" adds an item of
// the keyword's type (at most 9 items, as a new set's capacity allows).
#include <memory>
#include <string>
#include <vector>

#include "drafting/AttributeClass.h"

class _zolIFolder;

using AttributeTemplateList = std::vector<std::unique_ptr<AttributeClass>>;

// Lines are cut at 255 bytes on a character boundary. Null when the file
// cannot be opened or adds no item.
std::unique_ptr<AttributeClass> LoadAttributeTemplate(const std::string& path);
// Empties the list, then adds the template of every file of the BOM folder
// (FolderID 26) whose name holds ".bom" (letter case aside) past its start.
// The number added.
int LoadAttributeTemplates(AttributeTemplateList& list);
// The same over the files of one folder view.
int LoadAttributeTemplatesFrom(const _zolIFolder& folder, AttributeTemplateList& list);
