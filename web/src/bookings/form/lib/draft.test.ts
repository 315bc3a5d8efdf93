import { describe, expect, it } from "vitest";
import {
  createBookingDraftKey,
  readCreateBookingDraft,
  readLastDepositPercent,
  writeCreateBookingDraft,
  writeLastDepositPercent,
} from "./draft";

function memoryStorage(initial: Record<string, string> = {}): Storage {
  const data = new Map(Object.entries(initial));
  return {
    get length() {
      return data.size;
    },
    clear: () => data.clear(),
    getItem: (key) => data.get(key) ?? null,
    key: (index) => [...data.keys()][index] ?? null,
    removeItem: (key) => void data.delete(key),
    setItem: (key, value) => void data.set(key, String(value)),
  };
}

const failing: Storage = {
  ...memoryStorage(),
  getItem: () => {
    throw new Error("denied");
  },
  setItem: () => {
    throw new Error("full");
  },
};

describe("the create form's draft", () => {
  it("keys drafts by intent and client", () => {
    expect(createBookingDraftKey("photography", "client-maria")).toBe(
      "create_booking_draft_photography_client-maria",
    );
    expect(createBookingDraftKey("studio_event", null)).toBe(
      "create_booking_draft_studio_event_none",
    );
  });

  it("reads back what it wrote, with the step kept to 1..4", () => {
    const storage = memoryStorage();
    const key = createBookingDraftKey("photography", "c1");
    writeCreateBookingDraft(storage, key, {
      step: 9,
      serviceIds: ["svc-wedding"],
      addOnIds: [],
      title: "Wedding",
      eventDate: "2027-03-06",
      eventEndDate: "",
      eventTime: "10:00",
      eventEndTime: "",
      headcount: null,
      eventLocation: "Sintra",
      locationFee: "",
      customNote: "",
      reminderOffsets: [30],
      depositPercent: 30,
      discountPercent: 10,
      fixedDiscountAmount: "",
      fixedDepositAmount: "",
      customSchedule: false,
      scheduleRows: [],
    });
    expect(readCreateBookingDraft(storage, key)).toMatchObject({
      schemaVersion: 5,
      step: 4,
      serviceIds: ["svc-wedding"],
      title: "Wedding",
      reminderOffsets: [30],
      depositPercent: 30,
    });
  });

  it.each([
    ["missing", {}],
    ["not JSON", { k: "{oops" }],
    ["another version", { k: JSON.stringify({ schemaVersion: 4, title: "Old" }) }],
    ["not an object", { k: "[1,2]" }],
  ])("ignores a draft that is %s", (_, initial) => {
    expect(readCreateBookingDraft(memoryStorage(initial), "k")).toBeNull();
  });

  it("fails soft when storage refuses", () => {
    expect(readCreateBookingDraft(failing, "k")).toBeNull();
    expect(readLastDepositPercent(failing)).toBe(100);
    expect(() => writeLastDepositPercent(failing, 30)).not.toThrow();
  });

  it.each([
    [undefined, 100],
    ["abc", 100],
    ["30", 30],
    ["140", 100],
    ["-5", 0],
  ])("reads the last deposit percent %s as %i", (stored, expected) => {
    const storage = memoryStorage(
      stored === undefined ? {} : { nobra_booking_last_deposit_percent: stored },
    );
    expect(readLastDepositPercent(storage)).toBe(expected);
  });
});
