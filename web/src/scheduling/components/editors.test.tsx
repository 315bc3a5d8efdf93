import { fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import type { DateOverride, WeeklyRule } from "../../lib";
import { DateOverridesEditor } from "./date_overrides_editor";
import { WeeklyRulesEditor } from "./weekly_rules_editor";

function Weekly({ initial, seen }: { initial: WeeklyRule[]; seen: WeeklyRule[][] }) {
  const [rules, setRules] = useState(initial);
  return (
    <WeeklyRulesEditor
      weeklyRules={rules}
      onChange={(next) => {
        seen.push(next);
        setRules(next);
      }}
    />
  );
}

describe("WeeklyRulesEditor", () => {
  it("offers Remove only while a day has more than one range, and marks an invalid one", () => {
    const seen: WeeklyRule[][] = [];
    render(
      <Weekly initial={[{ dayOfWeek: 2, startTime: "10:00", endTime: "10:00" }]} seen={seen} />,
    );
    expect(screen.getByText("End time must be after start time.")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Remove range" })).toBeNull();
    expect(screen.getAllByText("Unavailable")).toHaveLength(6);
    fireEvent.click(screen.getByRole("button", { name: "+ Add range" }));
    expect(screen.getAllByRole("button", { name: "Remove range" })).toHaveLength(2);
    fireEvent.click(screen.getAllByRole("button", { name: "Remove range" })[0]);
    expect(seen.at(-1)).toEqual([{ dayOfWeek: 2, startTime: "09:00", endTime: "17:00" }]);
  });
});

function Overrides({ initial, seen }: { initial: DateOverride[]; seen: DateOverride[][] }) {
  const [overrides, setOverrides] = useState(initial);
  return (
    <DateOverridesEditor
      dateOverrides={overrides}
      onChange={(next) => {
        seen.push(next);
        setOverrides(next);
      }}
    />
  );
}

describe("DateOverridesEditor", () => {
  it("lists rows by date and removes the one named", () => {
    const seen: DateOverride[][] = [];
    render(
      <Overrides
        seen={seen}
        initial={[
          { date: "2027-05-02", type: "blocked" },
          { date: "2027-01-09", type: "custom_hours" },
        ]}
      />,
    );
    const dates = screen.getAllByText(/^2027-/).map((el) => el.textContent);
    expect(dates).toEqual(["2027-01-09", "2027-05-02"]);
    expect(screen.getByLabelText("Start time for 2027-01-09")).toHaveValue("09:00");
    expect(screen.getByRole("button", { name: "Add" })).toBeDisabled();
    fireEvent.click(screen.getByRole("button", { name: "Remove override for 2027-05-02" }));
    expect(seen.at(-1)).toEqual([{ date: "2027-01-09", type: "custom_hours" }]);
  });

  it("marks custom hours that end before they start", () => {
    render(
      <Overrides
        seen={[]}
        initial={[
          {
            date: "2027-03-10",
            type: "custom_hours",
            ranges: [{ startTime: "12:00", endTime: "11:00" }],
          },
        ]}
      />,
    );
    expect(screen.getByText("End time must be after start time.")).toBeInTheDocument();
    fireEvent.change(screen.getByLabelText("End time for 2027-03-10"), {
      target: { value: "16:00" },
    });
    expect(screen.queryByText("End time must be after start time.")).toBeNull();
  });

  it("says so when there are none", () => {
    render(<Overrides seen={[]} initial={[]} />);
    expect(
      screen.getByText("No overrides — every week follows your weekly hours."),
    ).toBeInTheDocument();
  });
});
