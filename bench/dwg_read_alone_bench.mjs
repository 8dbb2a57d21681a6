// The DWG library's own read of a drawing in one Node.js process, as a user
// of it reads one: the library made ready, the file read into its database.
// Usage: node <the reader's engine flags> dwg_read_alone_bench.mjs <node_modules> drawing.dwg
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [modules, drawing] = process.argv.slice(2);
const { LibreDwg, Dwg_File_Type } = await import(
  pathToFileURL(path.join(modules, '@mlightcad', 'libredwg-web', 'dist', 'libredwg-web.js')).href);
const lib = await LibreDwg.create(path.join(modules, '@mlightcad', 'libredwg-web', 'wasm') + path.sep);
const bytes = fs.readFileSync(drawing);
const data = lib.dwg_read_data(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length), Dwg_File_Type.DWG);
process.exit(data ? 0 : 1);
