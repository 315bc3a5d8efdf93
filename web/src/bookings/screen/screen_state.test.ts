import { scopeCounts, screenOffer, sharedSearchNote } from "./screen_state";

describe("what the Bookings screen offers", () => {
  const own = { inMembership: false, studioCanCreateBookings: false, canCreateOwn: true };
  it.each([
    [
      "the own workspace, on the chosen scope",
      own,
      "cancelled",
      { scope: "cancelled", showTabs: true, showSchedule: true, mayCreate: true },
    ],
    [
      "an account with shared bookings only",
      { ...own, canCreateOwn: false },
      "own",
      { scope: "shared", showTabs: false, showSchedule: false, mayCreate: false },
    ],
    [
      "a member whose studio lets them create",
      { ...own, inMembership: true, studioCanCreateBookings: true },
      "shared",
      { scope: "own", showTabs: false, showSchedule: false, mayCreate: true },
    ],
    [
      "a member whose studio does not",
      { inMembership: true, studioCanCreateBookings: false, canCreateOwn: true },
      "own",
      { scope: "own", showTabs: false, showSchedule: false, mayCreate: false },
    ],
  ] as const)("%s", (_, rights, chosen, offer) => {
    expect(screenOffer(rights, chosen)).toEqual(offer);
  });

  it.each([
    ["counts what is listed", { ownLoading: false, ownListed: 3, sharedLoading: false }, [2, 4]],
    ["waits for a first load", { ownLoading: true, ownListed: 0, sharedLoading: true }, [null, 4]],
    [
      "keeps counts while reloading",
      { ownLoading: true, ownListed: 3, sharedLoading: true },
      [2, 4],
    ],
  ])("the tabs' counts %s", (_, state, [ownShown, sharedShown]) => {
    const counts = scopeCounts({ ownCount: 2, sharedCount: 4, cancelledCount: 1, ...state });
    expect(counts).toEqual({ own: ownShown, shared: sharedShown, cancelled: 1 });
  });

  it("shows no shared count while the first shared list is still loading", () => {
    const counts = scopeCounts({
      ownCount: 0,
      ownLoading: false,
      ownListed: 0,
      sharedCount: 0,
      sharedLoading: true,
      cancelledCount: null,
    });
    expect(counts.shared).toBeNull();
  });

  it.each([
    ["", 0, null],
    ["   ", 3, null],
    ["ada", 0, "No matches"],
    ["ada", 2, "2 found"],
  ])("searching shared bookings for %j with %i hits notes %j", (search, hits, note) => {
    expect(sharedSearchNote(search, hits)).toBe(note);
  });
});
