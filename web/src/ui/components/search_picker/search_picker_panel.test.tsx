import { fireEvent, render, screen } from "@testing-library/react";
import { PanelRow, SearchPickerPanel } from "./search_picker_panel";

function renderPanel(state: { busy?: boolean; error?: string; rows?: string[] }) {
  const rows = state.rows ?? [];
  return render(
    <SearchPickerPanel
      busy={state.busy}
      error={state.error}
      empty="Nothing here"
      rowCount={rows.length}
      listLabel="Fruit"
    >
      {rows.map((row) => (
        <PanelRow key={row} primary={row} onSelect={() => {}} />
      ))}
    </SearchPickerPanel>,
  );
}

describe("the search picker laid out in a dialog", () => {
  it.each([
    ["being read", { busy: true, rows: ["Apple"] }, { placeholders: 3, rows: 0, texts: [] }],
    ["failed", { error: "Fruit is off" }, { placeholders: 0, rows: 0, texts: ["Fruit is off"] }],
    [
      "failed after rows were read",
      { error: "No more fruit", rows: ["Apple"] },
      { placeholders: 0, rows: 1, texts: ["No more fruit"] },
    ],
    ["read with no rows", {}, { placeholders: 0, rows: 0, texts: ["Nothing here"] }],
    ["read", { rows: ["Apple", "Fig"] }, { placeholders: 0, rows: 2, texts: [] }],
  ])("shows a list %s", (_, state, shows) => {
    const view = renderPanel(state);
    expect(view.container.querySelectorAll(".animate-pulse")).toHaveLength(shows.placeholders);
    expect(screen.queryAllByRole("button")).toHaveLength(shows.rows);
    for (const text of shows.texts) expect(screen.getByText(text)).toBeInTheDocument();
    if (!(shows.texts as string[]).includes("Nothing here"))
      expect(screen.queryByText("Nothing here")).toBeNull();
  });

  it("hands a pressed row to its caller, and a disabled one to no one", () => {
    const chosen: string[] = [];
    render(
      <SearchPickerPanel rowCount={2}>
        <PanelRow primary="Apple" onSelect={() => chosen.push("Apple")} />
        <PanelRow primary="Fig" disabled onSelect={() => chosen.push("Fig")} />
      </SearchPickerPanel>,
    );
    fireEvent.click(screen.getByRole("button", { name: "Apple" }));
    fireEvent.click(screen.getByRole("button", { name: "Fig" }));
    expect(chosen).toEqual(["Apple"]);
  });

  it("names its search field apart from the hint it shows", () => {
    const typed: string[] = [];
    render(
      <SearchPickerPanel
        rowCount={0}
        search={{
          value: "",
          onChange: (text) => typed.push(text),
          placeholder: "Search for a mood…",
          label: "Search music",
        }}
      >
        {null}
      </SearchPickerPanel>,
    );
    fireEvent.change(screen.getByRole("textbox", { name: "Search music" }), {
      target: { value: "waltz" },
    });
    expect(typed).toEqual(["waltz"]);
  });
});
