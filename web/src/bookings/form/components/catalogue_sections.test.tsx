import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { ToastProvider } from "../../../ui";
import { AddOnsSection, PackagesSection, type PackagesSectionProps } from "./catalogue_sections";

const PORTRAIT = { _id: "svc-1", name: "Portrait session", basePrice: 350 };
const OPTION = { id: PORTRAIT._id, name: PORTRAIT.name };

function packagesSection(overrides: {
  options?: (typeof OPTION)[];
  quickAddOpen?: boolean;
  allowed?: boolean;
  empty?: boolean;
  onOpenChange?: (open: boolean) => void;
}) {
  const options = overrides.options ?? [OPTION];
  const props: PackagesSectionProps = {
    title: "Packages",
    hint: "What they're booking.",
    choice: {
      options,
      value: [],
      onChange: () => {},
      label: "Packages",
      caption: "Packages caption",
      placeholder: "Select packages…",
      addNewLabel: "Add package",
    },
    quickAdd: {
      open: overrides.quickAddOpen ?? false,
      allowed: overrides.allowed ?? true,
      onOpenChange: overrides.onOpenChange ?? (() => {}),
      existingNames: [],
      onSavingChange: () => {},
      onSaved: () => {},
    },
    empty: overrides.empty ? <p>Nothing on the rate card</p> : undefined,
    services: options.length ? [PORTRAIT] : [],
    counts: {},
    onCountChange: () => {},
    disabled: false,
  };
  return (
    <ToastProvider>
      <PackagesSection {...props} />
    </ToastProvider>
  );
}

const shown = () => ({
  picker: screen.queryByRole("button", { name: "Packages" }) !== null,
  caption: screen.queryByText("Packages caption") !== null,
  empty: screen.queryByText("Nothing on the rate card") !== null,
  quickAdd: screen.queryByLabelText("Package name") !== null,
});

describe("the booking form's catalogue sections", () => {
  it.each([
    ["a catalogue", {}, { picker: true, caption: true, empty: false, quickAdd: false }],
    [
      "an empty catalogue with an empty state",
      { options: [], empty: true },
      { picker: false, caption: false, empty: true, quickAdd: false },
    ],
    [
      "an empty catalogue without one",
      { options: [] },
      { picker: true, caption: true, empty: false, quickAdd: false },
    ],
    [
      "the quick-add form open",
      { quickAddOpen: true, options: [], empty: true },
      { picker: false, caption: false, empty: false, quickAdd: true },
    ],
  ])("with %s", (_, overrides, expected) => {
    render(packagesSection(overrides));
    expect(shown()).toEqual(expected);
  });

  it.each([
    [true, ["Add package"]],
    [false, []],
  ])("offers adding from the picker only when allowed (%s)", async (allowed, offered) => {
    const user = userEvent.setup();
    const opened: boolean[] = [];
    render(packagesSection({ allowed, onOpenChange: (open) => opened.push(open) }));
    await user.click(screen.getByRole("button", { name: "Packages" }));
    const adds = screen.queryAllByRole("button", { name: "Add package" });
    expect(adds.map((button) => button.textContent)).toEqual(offered);
    if (allowed) {
      await user.click(adds[0]);
      expect(opened).toEqual([true]);
    }
  });

  it("closes the quick-add form through its Cancel", async () => {
    const user = userEvent.setup();
    const opened: boolean[] = [];
    render(
      <ToastProvider>
        <AddOnsSection
          choice={{
            options: [],
            value: [],
            onChange: () => {},
            label: "Add-ons",
            placeholder: "Select add-ons…",
            addNewLabel: "Add add-on",
          }}
          quickAdd={{
            open: true,
            allowed: true,
            onOpenChange: (open) => opened.push(open),
            existingNames: [],
            onSavingChange: () => {},
            onSaved: () => {},
          }}
          addOns={[]}
          quantities={[]}
          onQuantityChange={() => {}}
          disabled={false}
        />
      </ToastProvider>,
    );
    expect(screen.getByRole("heading", { name: /Add-ons/ })).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "Cancel" }));
    expect(opened).toEqual([false]);
  });
});
