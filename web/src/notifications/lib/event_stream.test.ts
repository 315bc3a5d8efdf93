import { describe, expect, it } from "vitest";
import { createEventStreamParser } from "./event_stream";

function parse(chunks: string[]) {
  const events: [string, unknown, string | null][] = [];
  const parser = createEventStreamParser((name, data, id) => events.push([name, data, id]));
  chunks.forEach((chunk) => parser.push(chunk));
  return events;
}

describe("event stream parser", () => {
  it.each<[string, string[], [string, unknown, string | null][]]>([
    [
      "a named JSON event",
      ['event: notification\ndata: {"id":"n1"}\n\n'],
      [["notification", { id: "n1" }, null]],
    ],
    [
      "two data lines join with a line break",
      ["data: a\ndata: b\n\n"],
      [["message", "a\nb", null]],
    ],
    [
      "JSON split over two data lines",
      ['data: {"a":\ndata: 1}\n\n'],
      [["message", { a: 1 }, null]],
    ],
    ["a blank line without data dispatches nothing", ["event: x\n\n\n"], []],
    ["comments are skipped", [": keep-alive\n\ndata: 1\n\n"], [["message", 1, null]]],
    ["several spaces after data: all go", ["data:    hi\n\n"], [["message", "hi", null]]],
    ["CRLF line ends", ["event: n\r\ndata: x\r\n\r\n"], [["n", "x", null]]],
    [
      "chunks cut anywhere, even inside a CRLF",
      ["eve", "nt: n\r", '\ndata: {"id', '":2}\r\n', "\r\n"],
      [["n", { id: 2 }, null]],
    ],
    [
      "the name resets after each event, the id persists",
      ["id: 7\nevent: a\ndata: 1\n\ndata: 2\n\n"],
      [
        ["a", 1, "7"],
        ["message", 2, "7"],
      ],
    ],
    ["an unfinished event waits", ["data: 1\n"], []],
    ["unknown fields are ignored", ["retry: 10\nfoo\ndata: 1\n\n"], [["message", 1, null]]],
  ])("%s", (_name, chunks, expected) => {
    expect(parse(chunks)).toEqual(expected);
  });
});
