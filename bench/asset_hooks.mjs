// Node module hooks for page modules loaded as ES modules (a page module imported with
// `import()`): pictures and styles are just their path, and the bundler's build flags read as
// unset. Registered by asset_stub.cjs.
const ASSET = /\.(png|svg|jpe?g|webp|css|ttf|woff2?)(\?.*)?$/;

export async function load(url, context, next) {
  if (ASSET.test(url)) {
    return { format: "module", source: `export default ${JSON.stringify(url)};`, shortCircuit: true };
  }
  const loaded = await next(url, context);
  if (loaded.source && /\/web\/src\//.test(url)) {
    const text = String(loaded.source);
    if (text.includes("import.meta.env")) {
      return { ...loaded, source: text.replaceAll("import.meta.env", "({})") };
    }
  }
  return loaded;
}
