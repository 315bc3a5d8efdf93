import { describe, expect, it } from "vitest";
import { SerialSaves } from "./serial_saves";

function deferred<T = void>() {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe("serial saves", () => {
  it("sends nothing until the reload has answered, then one save at a time in order", async () => {
    const reload = deferred();
    const saves = new SerialSaves(reload.promise);
    const sent: string[] = [];
    const answers = [deferred<string>(), deferred<string>()];
    const first = saves.enqueue(() => (sent.push("theme"), answers[0].promise));
    const second = saves.enqueue(() => (sent.push("tagline"), answers[1].promise));
    await settle();
    expect(sent).toEqual([]);
    reload.resolve();
    await settle();
    expect(sent).toEqual(["theme"]);
    answers[0].resolve("a");
    await settle();
    expect(sent).toEqual(["theme", "tagline"]);
    answers[1].resolve("b");
    expect(await first).toEqual({ value: "a", isNewest: false });
    expect(await second).toEqual({ value: "b", isNewest: true });
  });

  it("goes on after a failed reload or a failed save", async () => {
    const saves = new SerialSaves(Promise.reject(new Error("offline")));
    await expect(saves.enqueue(() => Promise.reject(new Error("refused")))).rejects.toThrow(
      "refused",
    );
    expect(await saves.enqueue(() => Promise.resolve(1))).toEqual({ value: 1, isNewest: true });
  });

  it("reads the values to send when its turn comes", async () => {
    const saves = new SerialSaves(Promise.resolve());
    const state = { theme: "light" };
    const first = deferred<string>();
    void saves.enqueue(() => first.promise);
    const later = saves.enqueue(() => Promise.resolve(state.theme));
    state.theme = "dark";
    first.resolve("x");
    expect((await later).value).toBe("dark");
  });
});
