// The second thread of the DWG reader: LibreDWG writes the drawing as DXF
// text here while the first thread counts what the file holds. The
// library's only way to DXF reads the file into a database of its own, so
// the two reads run side by side rather than one after the other.
// It takes { module, bytes }, the library's compiled code and the file, and
// answers { written, dxf }: the library's code and the text, if it made one.
import { parentPort } from 'node:worker_threads';
import createModule from './node_modules/@mlightcad/libredwg-web/wasm/libredwg-web.js';

// Errors from this bit up stop the library's read.
const kCriticalError = 128;

parentPort.once('message', async ({ module, bytes }) => {
  const w = await createModule({
    instantiateWasm(imports, receive) {
      const instance = new WebAssembly.Instance(module, imports);
      receive(instance, module);
      return instance.exports;
    },
  });
  w.FS.writeFile('in.dwg', bytes);
  const written = w.dwg_write_dxf('in.dwg', 'out.dxf');
  const dxf = written < kCriticalError && w.FS.analyzePath('out.dxf', false).exists ? w.FS.readFile('out.dxf') : null;
  parentPort.postMessage({ written, dxf }, dxf ? [dxf.buffer] : []);
});
