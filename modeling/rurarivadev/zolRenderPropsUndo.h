#pragma once
// The undo snapshot of a render-property record: a whole copy of the
// record (for the model record with all six scene objects), put back by
// undo and swapped with the record's state by each replay.
class EntData;
class zolRenderProps;

void RecordRenderPropsSnapshot(zolRenderProps* record, bool modelRecord);
// Copies the snapshot held by the undo data into the entity: 1 when it
// applied, 0 for a null entity or data, another kind or a data block that
// is not one snapshot pointer.
short RestoreRenderPropsSnapshot(EntData* entity, void* data, int length);
short RestoreModelRenderPropsSnapshot(EntData* entity, void* data, int length);
