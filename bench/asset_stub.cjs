// Lets page modules that import pictures or styles load under Node: such an import (with or
// without a bundler query such as "?inline") is just its path.
const Module = require("node:module");
const ASSET = /\.(png|svg|jpe?g|webp|css|ttf|woff2?)(\?.*)?$/;
const resolve = Module._resolveFilename;
Module._resolveFilename = function (request, ...rest) {
  return resolve.call(this, ASSET.test(request) ? request.replace(/\?.*$/, "") : request, ...rest);
};
for (const extension of [".png", ".svg", ".jpg", ".jpeg", ".webp", ".css", ".ttf", ".woff", ".woff2"]) {
  Module._extensions[extension] = (module, filename) => {
    module.exports = filename;
  };
}
Module.register?.("./asset_hooks.mjs", require("node:url").pathToFileURL(__filename));
