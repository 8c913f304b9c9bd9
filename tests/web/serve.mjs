// Serves a built web page from a folder on 127.0.0.1 only, with the types browsers insist
// on (application/wasm lets them compile the module while it downloads).
//   node serve.mjs FOLDER [PORT]
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.png': 'image/png', '.ico': 'image/x-icon',
};

// `mounts` adds folders under other paths ({'/tests/': folder}); `routes` answers paths with
// a function (request, response) instead of a file, for the tests' own endpoints.
export function serve(folder, port = 0, { mounts = {}, routes = {} } = {}) {
  const server = http.createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (routes[name]) { routes[name](request, response); return; }
    let root = path.resolve(folder);
    for (const [prefix, mounted] of Object.entries(mounts)) {
      if (name.startsWith(prefix)) { root = path.resolve(mounted); name = '/' + name.slice(prefix.length); break; }
    }
    const file = path.resolve(root, '.' + (name.endsWith('/') ? name + 'index.html' : name));
    // Nothing outside the folder, whatever the address says.
    if (file !== root && !file.startsWith(root + path.sep)) { response.writeHead(403).end(); return; }
    fs.readFile(file, (error, bytes) => {
      if (error) { response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found'); return; }
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                                'Cache-Control': 'no-cache' });
      response.end(bytes);
    });
  });
  return new Promise(resolve => server.listen(port, '127.0.0.1', () => resolve(server)));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) { console.error('usage: node serve.mjs FOLDER [PORT]'); process.exit(2); }
  const server = await serve(folder, Number(port || 8080));
  console.log(`Serving ${path.resolve(folder)} on http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
}
