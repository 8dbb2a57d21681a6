#!/usr/bin/env node
// Writes the 3DM model of the import benchmark: rows of boxes and capped
// cylinders, in millimetres, until the file holds the megabytes asked for.
//   node make3dm_bench.js <folder holding the rhino3dm library> <out file> <megabytes>
'use strict';
const fs = require('fs');
const path = require('path');

async function main() {
  const [library, out, megabytes] = process.argv.slice(2);
  const rhino = await require(path.join(library, 'rhino3dm'))();
  const wanted = Number(megabytes) * 1024 * 1024;
  const m = new rhino.File3dm();
  m.settings().modelUnitSystem = rhino.UnitSystem.Millimeters;
  // A box and a cylinder take some 15 KB together.
  const pairs = Math.max(1, Math.round(wanted / 15000));
  for (let i = 0; i < pairs; ++i) {
    const x = (i % 50) * 60, y = Math.floor(i / 50) * 60;
    m.objects().addBrep(rhino.Brep.createFromBoundingBox(new rhino.BoundingBox([x, y, 0], [x + 20, y + 10, 5])), null);
    const circle = new rhino.Circle(10);
    circle.center = [x + 40, y + 30, 0];
    m.objects().addBrep(new rhino.Cylinder(circle, 30).toBrep(true, true), null);
  }
  fs.writeFileSync(out, m.toByteArray());
}

main().catch((e) => { process.stderr.write(String(e && e.stack) + '\n'); process.exitCode = 1; });
