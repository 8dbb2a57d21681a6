// The second DWG library's count of each drawing's model-space entities by
// kind, one line a kind: "<drawing> <KIND> <count>". Usage:
//   node dwg_second_reader.cjs <node_modules folder> drawing.dwg...
const fs = require('fs');
const path = require('path');
const [modules, ...drawings] = process.argv.slice(2);
const createModule = require(path.join(modules, '@mlightcad', 'libdxfrw-web', 'dist', 'libdxfrw.js'));
// The library's entity kinds, in the order of its enumeration.
const kinds = ['3DFACE', 'ARC', 'BLOCK', 'CIRCLE', 'DIMENSION', 'DIMENSION', 'DIMENSION', 'DIMENSION', 'DIMENSION',
               'DIMENSION', 'DIMENSION', 'DIMENSION', 'ELLIPSE', 'HATCH', 'IMAGE', 'INSERT', 'LEADER', 'LINE',
               'LWPOLYLINE', 'MTEXT', 'POINT', 'POLYLINE', 'RAY', 'SOLID', 'SPLINE', 'TEXT', 'TRACE', 'UNDERLAY',
               'VERTEX', 'VIEWPORT', 'XLINE', 'UNKNOWN'];
createModule().then((m) => {
  for (const drawing of drawings) {
    const db = new m.DRW_Database();
    const handler = new m.DRW_FileHandler();
    handler.database = db;
    const reader = new m.DRW_DwgR(new Uint8Array(fs.readFileSync(drawing)));
    const counts = new Map();
    if (reader.read(handler, false) && db.mBlock) {
      const entities = db.mBlock.entities;
      for (let i = 0; i < entities.size(); ++i) {
        const kind = kinds[entities.get(i).eType.value] || 'UNKNOWN';
        counts.set(kind, (counts.get(kind) || 0) + 1);
      }
    }
    for (const [kind, count] of counts) process.stdout.write(path.basename(drawing) + ' ' + kind + ' ' + count + '\n');
    reader.delete();
    handler.delete();
    db.delete();
  }
  process.exit(0);
});
