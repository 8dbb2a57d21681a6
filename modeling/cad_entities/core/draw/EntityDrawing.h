#pragma once
// The display of entities: how EntData::Draw and EntData::DrawGeometry draw
// once the shell has installed it.
class EntData;

void DrawEntity(EntData* entity, short mode);
void DrawEntityGeometry(EntData* entity, short mode);
// The drawing of entities that are their display points: the pen of the
// mode, the point strips, then the marks.
void DrawLineGeometry(EntData* entity, short mode);
// Point markers (when shown), selection handles and referenced points.
void DrawEntityMarks(EntData* entity, short mode);

// Makes every entity draw through the functions above.
void InstallEntityDrawing();
