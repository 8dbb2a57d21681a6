#pragma once
// Entities that carry the deleted flag stay in the list while undo may bring
// them back; once the history is gone they can be deleted for good.
class EntData;

// Deletes every flagged entity after start (from the head when start is
// null) of the current list: its links are removed, it is deselected and
// destroyed. Only safe once no undo record refers to them. The number purged.
int PurgeDeletedEntities(short mode, EntData* start);
