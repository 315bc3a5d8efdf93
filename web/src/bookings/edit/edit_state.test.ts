import type { QuoteSuggestion } from "../../lib";
import { emptyFormState } from "../form/lib/form_rules";
import { acceptSuggestion, editFormError, withFollowedEnd, type EditFormState } from "./edit_state";

const form = (changes: Partial<EditFormState> = {}): EditFormState => ({
  ...emptyFormState(),
  allDay: false,
  paymentDueDate: "",
  ...changes,
});

describe("what keeps an edited booking from saving", () => {
  const open = { effectiveTitle: "Wedding", pricingEditable: true, event: false };
  const locked = { ...open, pricingEditable: false };
  const studioEvent = { ...open, event: true };
  const badPlan = [{ label: "", percent: 100 }] as EditFormState["planRows"];
  it.each([
    ["a title", form(), { ...open, effectiveTitle: "" }, "Enter a booking title"],
    [
      "a title even when locked",
      form(),
      { ...locked, effectiveTitle: "" },
      "Enter a booking title",
    ],
    ["a tax rate that reads", form({ vatRateText: "abc" }), open, "Enter a tax rate from 0 to 100"],
    ["no tax rate once the price is locked", form({ vatRateText: "abc" }), locked, null],
    ["a space tier for a studio event", form(), studioEvent, "Select a space tier"],
    [
      "a whole plan when one is on",
      form({ planOn: true, planRows: badPlan }),
      open,
      "Give every installment a name.",
    ],
    ["no plan when it is off", form({ planOn: false, planRows: badPlan }), open, null],
    ["nothing more for a plain booking", form({ vatRateText: "7.5" }), open, null],
  ])("asks for %s", (_, state, context, problem) => {
    expect(editFormError(state, context)).toBe(problem);
  });
});

describe("a suggestion taken from the service", () => {
  const suggestion = (changes: Partial<QuoteSuggestion>) =>
    ({ addOnId: "a-ot", quantity: 2, ruleType: "overtime", ...changes }) as QuoteSuggestion;
  it.each([
    [
      "adds its add-on as a rule entry",
      { addOnIds: ["a1"], addOnQuantities: [] },
      suggestion({ ruleText: "2h past the package" }),
      {
        addOnIds: ["a1", "a-ot"],
        addOnQuantities: [
          {
            addOnId: "a-ot",
            quantity: 2,
            source: "rule",
            ruleType: "overtime",
            ruleText: "2h past the package",
          },
        ],
      },
    ],
    [
      "replaces the quantity of an add-on already chosen",
      { addOnIds: ["a-ot"], addOnQuantities: [{ addOnId: "a-ot", quantity: 5 }] },
      suggestion({ quantity: undefined }),
      {
        addOnIds: ["a-ot"],
        addOnQuantities: [{ addOnId: "a-ot", quantity: 1, source: "rule", ruleType: "overtime" }],
      },
    ],
  ])("%s", (_, state, taken, after) => {
    expect(acceptSuggestion(state as never, taken)).toEqual(after);
  });

  it("changes nothing without an add-on", () => {
    const state = { addOnIds: ["a1"], addOnQuantities: [] };
    expect(acceptSuggestion(state, suggestion({ addOnId: undefined }))).toBe(state);
  });
});

describe("the end time after a change of start or packages", () => {
  const twoHours = [{ _id: "s2", name: "Two hours", durationMinutes: 120 }];
  it.each([
    ["follows the package", form({ serviceIds: ["s2"], eventTime: "10:00" }), false, "12:00", true],
    [
      "keeps an end the user typed",
      form({ serviceIds: ["s2"], eventTime: "10:00", eventEndTime: "11:15" }),
      false,
      "11:15",
      false,
    ],
    [
      "moves an end it computed",
      form({ serviceIds: ["s2"], eventTime: "09:00", eventEndTime: "12:00" }),
      true,
      "11:00",
      true,
    ],
    [
      "leaves an all-day booking alone",
      form({ allDay: true, serviceIds: ["s2"], eventTime: "10:00" }),
      false,
      "",
      false,
    ],
  ])("%s", (_, state, computed, end, stillComputed) => {
    const after = withFollowedEnd(state, twoHours, computed);
    expect(after.state.eventEndTime).toBe(end);
    expect(after.endComputed).toBe(stillComputed);
  });
});
