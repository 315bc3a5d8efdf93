import { fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { matchesSearch } from "../../lib/search_match";
import {
  PickerEmpty,
  PickerFooter,
  PickerRow,
  SearchPicker,
  usePickerState,
  type PickerSearchOptions,
} from "./search_picker";

const FRUITS = ["Apple", "Apricot", "Banana", "Cherry", "Damson", "Elderberry", "Fig"];

/** A caller the way the areas write one: it filters its rows by the picker's search. */
function FruitPicker({
  entries = FRUITS,
  listLabel,
  onChoose = () => {},
  onSearch,
}: {
  entries?: string[];
  listLabel?: string;
  onChoose?: (fruit: string) => void;
  onSearch?: PickerSearchOptions["onSearch"];
}) {
  const picker = usePickerState();
  const shown = entries.filter((fruit) => matchesSearch(picker.search, fruit));
  return (
    <div>
      <p>Outside</p>
      <SearchPicker
        picker={picker}
        label="Fruit"
        listLabel={listLabel}
        trigger={<span>Choose a fruit</span>}
        search={{ placeholder: "Search fruit…", entryCount: entries.length, onSearch }}
        footer={
          <PickerFooter>
            <button type="button" onClick={picker.close}>
              Done
            </button>
          </PickerFooter>
        }
      >
        {shown.length === 0 ? (
          <PickerEmpty>No matches</PickerEmpty>
        ) : (
          shown.map((fruit) => (
            <PickerRow
              key={fruit}
              primary={fruit}
              chosen={fruit === "Fig"}
              disabled={fruit === "Damson"}
              onSelect={() => {
                onChoose(fruit);
                picker.close();
              }}
            />
          ))
        )}
      </SearchPicker>
    </div>
  );
}

const trigger = () => screen.getByRole("button", { name: "Fruit" });
const optionNames = () => screen.queryAllByRole("option").map((option) => option.textContent);

describe("SearchPicker", () => {
  it("opens from its trigger, searches its rows and keeps the search until it closes", async () => {
    const user = userEvent.setup();
    const searched: string[] = [];
    render(<FruitPicker onSearch={(text) => searched.push(text)} />);
    expect(trigger()).toHaveAttribute("aria-expanded", "false");
    expect(screen.queryByRole("listbox")).not.toBeInTheDocument();

    await user.click(trigger());
    expect(trigger()).toHaveAttribute("aria-expanded", "true");
    expect(optionNames()).toEqual(FRUITS);
    // Seven entries are searched first: the field takes the keys.
    expect(screen.getByRole("textbox", { name: "Search fruit…" })).toHaveFocus();

    await user.keyboard("ap");
    expect(optionNames()).toEqual(["Apple", "Apricot"]);
    expect(searched).toEqual(["a", "ap"]);
    await user.keyboard("x");
    expect(screen.getByText("No matches")).toBeInTheDocument();

    await user.click(trigger());
    await user.click(trigger());
    expect(screen.getByRole("textbox", { name: "Search fruit…" })).toHaveValue("");
    expect(optionNames()).toEqual(FRUITS);
  });

  it("leaves a short list's search unfocused", async () => {
    const user = userEvent.setup();
    render(<FruitPicker entries={["Apple", "Fig"]} />);
    await user.click(trigger());
    expect(screen.getByRole("textbox", { name: "Search fruit…" })).not.toHaveFocus();
  });

  it.each([
    ["Escape", () => fireEvent.keyDown(document, { key: "Escape" })],
    ["a press outside", () => fireEvent.mouseDown(screen.getByText("Outside"))],
    ["its footer action", () => fireEvent.click(screen.getByRole("button", { name: "Done" }))],
  ])("closes on %s", async (_, dismiss) => {
    const user = userEvent.setup();
    render(<FruitPicker />);
    await user.click(trigger());
    await user.keyboard("fig");
    dismiss();
    expect(screen.queryByRole("listbox")).not.toBeInTheDocument();
    await user.click(trigger());
    expect(screen.getByRole("textbox", { name: "Search fruit…" })).toHaveValue("");
  });

  it("stays open on a press in its own layer and marks the chosen and refused rows", async () => {
    const user = userEvent.setup();
    const chosen: string[] = [];
    render(<FruitPicker onChoose={(fruit) => chosen.push(fruit)} />);
    await user.click(trigger());
    fireEvent.mouseDown(screen.getByRole("textbox", { name: "Search fruit…" }));
    expect(screen.getByRole("listbox")).toBeInTheDocument();

    expect(screen.getByRole("option", { name: "Fig" })).toHaveAttribute("aria-selected", "true");
    await user.click(screen.getByRole("option", { name: "Damson" }));
    expect(chosen).toEqual([]);
    expect(screen.getByRole("listbox")).toBeInTheDocument();

    await user.click(screen.getByRole("option", { name: "Cherry" }));
    expect(chosen).toEqual(["Cherry"]);
    expect(screen.queryByRole("listbox")).not.toBeInTheDocument();
  });

  it("makes a named list its own listbox, with the search and footer outside it", async () => {
    const user = userEvent.setup();
    render(<FruitPicker listLabel="Fruits" />);
    await user.click(trigger());
    const [list] = screen.getAllByRole("listbox");
    expect(list).toHaveAccessibleName("Fruits");
    expect(screen.getAllByRole("listbox")).toEqual([list]);
    expect(within(list).getAllByRole("option")).toHaveLength(FRUITS.length);
    expect(within(list).queryByRole("textbox")).not.toBeInTheDocument();
    expect(within(list).queryByRole("button", { name: "Done" })).not.toBeInTheDocument();
  });
});
