import { renderHook, waitFor } from "@testing-library/react";
import { installFakeShell, type FakeShell } from "../../lib/native/testing";
import { useDockBadge } from "./use_dock_badge";

describe("the dock badge", () => {
  let shell: FakeShell;
  const badges = () =>
    shell.calls.filter((call) => call.cmd === "window.set_badge_count").map((c) => c.args.count);

  beforeEach(() => {
    shell = installFakeShell();
    shell.handle("window.set_badge_count", () => null);
  });
  afterEach(() => shell.restore());

  it("follows the files left and is cleared when the frame goes (a sign-out stops the uploads)", async () => {
    const hook = renderHook(({ count }) => useDockBadge(count), { initialProps: { count: 3 } });
    hook.rerender({ count: 2 });
    hook.rerender({ count: 0 });
    hook.rerender({ count: 5 });
    await waitFor(() => expect(badges()).toEqual([3, 2, null, 5]));
    hook.unmount();
    await waitFor(() => expect(badges().at(-1)).toBeNull());
    expect(badges()).toEqual([3, 2, null, 5, null]);
  });
});
