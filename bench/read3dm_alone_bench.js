#!/usr/bin/env node
// The 3DM library's own read of a file: the model and every object's
// geometry, nothing written.
//   node read3dm_alone_bench.js <folder holding the rhino3dm library> <file>
'use strict';
const fs = require('fs');
const path = require('path');

async function main() {
  const [library, file] = process.argv.slice(2);
  const rhino = await require(path.join(library, 'rhino3dm'))();
  const model = rhino.File3dm.fromByteArray(new Uint8Array(fs.readFileSync(file)));
  const objects = model.objects();
  let faces = 0;
  for (let i = 0; i < objects.count; ++i) {
    const geometry = objects.get(i).geometry();
    if (geometry.faces) faces += geometry.faces().count;
  }
  process.stdout.write(String(faces) + '\n');
}

main().catch((e) => { process.stderr.write(String(e && e.stack) + '\n'); process.exitCode = 1; });
