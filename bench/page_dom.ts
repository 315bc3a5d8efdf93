// A document for page code run in Node by a benchmark; imported before any page module.
import { createRequire } from "node:module";
import { resolve } from "node:path";

/** Loads a package the page depends on from the page's own folder. */
export const webRequire = createRequire(
  resolve(__dirname, "../web/package.json"),
);

const { JSDOM } = webRequire("jsdom") as typeof import("jsdom");
const dom = new JSDOM("<!doctype html><html><body></body></html>", {
  url: "http://localhost/",
});
Object.assign(globalThis, {
  window: dom.window,
  document: dom.window.document,
  navigator: dom.window.navigator,
  HTMLElement: dom.window.HTMLElement,
  HTMLTextAreaElement: dom.window.HTMLTextAreaElement,
  Node: dom.window.Node,
  CustomEvent: dom.window.CustomEvent,
  Event: dom.window.Event,
  // Timers and answers drive the renders here, as in the window.
  IS_REACT_ACT_ENVIRONMENT: false,
});
