import { fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { saveAuthTokens, type ExpenseInput } from "../../lib";
import { installFakeShell, type FakeShell } from "../../lib/native/testing";
import {
  installFakeFetch,
  jsonResponse,
  tokenExpiringIn,
  type FakeFetch,
} from "../../lib/testing/fake_fetch";
import { ToastProvider } from "../../ui";
import { ExpenseDialog, type ExpenseDialogProps } from "./expense_dialog";

let shell: FakeShell;
let service: FakeFetch;

const CATEGORIES = [
  { id: "c1", name: "Travel", color: "#4C86A8", usage_count: 3 },
  { id: "c2", name: "Props", color: null, usage_count: 0 },
];

beforeEach(async () => {
  shell = installFakeShell();
  service = installFakeFetch();
  await saveAuthTokens({ token: tokenExpiringIn(3600), refreshToken: "R1" });
  service.on("GET", "/money/expense-categories", () =>
    jsonResponse(200, { categories: CATEGORIES }),
  );
});
afterEach(() => {
  vi.unstubAllGlobals();
  shell.restore();
});

function renderDialog(props: Partial<ExpenseDialogProps> = {}) {
  const onSave = vi.fn<(body: ExpenseInput) => Promise<boolean | void>>(async () => true);
  const onClose = vi.fn();
  render(
    <ToastProvider>
      <ExpenseDialog open onClose={onClose} onSave={onSave} {...props} />
    </ToastProvider>,
  );
  return { onSave: (props.onSave as typeof onSave | undefined) ?? onSave, onClose };
}

function fillSpend(title: string, amount: string, note = "") {
  fireEvent.change(screen.getByLabelText("Description"), { target: { value: title } });
  fireEvent.change(screen.getByLabelText("Amount"), { target: { value: amount } });
  if (note) fireEvent.change(screen.getByLabelText("Note"), { target: { value: note } });
}

async function chooseCategory(name: string) {
  fireEvent.click(screen.getByRole("button", { name: "Category" }));
  fireEvent.click(await screen.findByRole("option", { name: name }));
}

describe("ExpenseDialog", () => {
  it("charges a cost to the locked booking and keeps date and category for the next one", async () => {
    const attempts: ExpenseInput[] = [];
    let fail = false;
    const onSave = vi.fn(async (body: ExpenseInput) => {
      attempts.push(body);
      if (fail) throw new Error("Service down");
      return true;
    });
    renderDialog({ lockedBookingId: "b1", onSave });

    expect(screen.getByText("Tagged to this booking")).toBeInTheDocument();
    expect(screen.queryByRole("tab", { name: "Studio" })).toBeNull();
    const primary = screen.getByRole("button", { name: "Add expense" });
    expect(primary).toBeDisabled();

    fillSpend("  Assistant ", "150", "Half day");
    await chooseCategory("Travel");
    expect(primary).toBeEnabled();

    fireEvent.click(screen.getByRole("button", { name: "Save & add another" }));
    await waitFor(() => expect(screen.getByLabelText("Description")).toHaveValue(""));
    expect(attempts[0]).toMatchObject({
      title: "Assistant",
      amount: 150,
      note: "Half day",
      booking_id: "b1",
      category_id: "c1",
    });
    expect(screen.getByLabelText("Amount")).toHaveValue("");
    expect(screen.getByLabelText("Note")).toHaveValue("");
    expect(screen.getByRole("button", { name: "Category" })).toHaveTextContent("Travel");

    // A failed save clears nothing.
    fail = true;
    fillSpend("Van hire", "80");
    fireEvent.click(screen.getByRole("button", { name: "Save & add another" }));
    await waitFor(() => expect(attempts).toHaveLength(2));
    await waitFor(() =>
      expect(screen.getByRole("button", { name: "Save & add another" })).toBeEnabled(),
    );
    expect(screen.getByLabelText("Description")).toHaveValue("Van hire");
    expect(attempts[1]).toMatchObject({ occurred_on: attempts[0].occurred_on, category_id: "c1" });
  });

  it("charges to the studio or to a booking picked from owned, open bookings", async () => {
    service.on("GET", "/bookings", () =>
      jsonResponse(200, [
        { _id: "b1", eventTitle: "Ada's wedding", clientName: "Ada Obi", status: "booked" },
        { _id: "b2", eventTitle: "Old shoot", status: "cancelled" },
        { _id: "b3", eventTitle: "Their shoot", isShared: true, status: "booked" },
      ]),
    );
    const { onSave } = renderDialog();
    expect(screen.getByText("Counts against studio overhead in Net cash.")).toBeInTheDocument();
    fillSpend("Softbox", "99.5");

    fireEvent.click(screen.getByRole("tab", { name: "Booking" }));
    expect(screen.getByRole("button", { name: "Add expense" })).toBeDisabled();
    fireEvent.click(screen.getByRole("button", { name: "Booking" }));
    const list = await screen.findByRole("listbox", { name: "Bookings" });
    await within(list).findByText("Ada's wedding");
    expect(within(list).queryByText("Old shoot")).toBeNull();
    expect(within(list).queryByText("Their shoot")).toBeNull();
    const asked = service.requests.find((r) => r.path.startsWith("/bookings"))!.path;
    expect(asked).toContain("owned_only=true");
    expect(asked).toContain("limit=20");

    fireEvent.click(within(list).getByText("Ada's wedding"));
    expect(screen.getByRole("button", { name: "Booking" })).toHaveTextContent(
      "Ada's wedding · Ada Obi",
    );
    fireEvent.click(screen.getByRole("button", { name: "Add expense" }));
    expect(onSave).toHaveBeenCalledWith(
      expect.objectContaining({ title: "Softbox", amount: 99.5, booking_id: "b1", note: null }),
    );

    // Back to Studio drops the booking.
    fireEvent.click(screen.getByRole("tab", { name: "Studio" }));
    fireEvent.click(screen.getByRole("button", { name: "Add expense" }));
    expect(onSave).toHaveBeenLastCalledWith(expect.objectContaining({ booking_id: null }));
  });

  it("edits an expense from what it was, with Save and without adding another", () => {
    const { onSave } = renderDialog({
      initial: {
        id: "e1",
        title: "Lens rental",
        amount: 120,
        occurred_on: "2025-02-01",
        note: "Weekend",
        booking_id: "b7",
        booking_label: "Gala · Ben",
        category_id: null,
      },
    });
    expect(screen.getByText("Edit expense")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Save & add another" })).toBeNull();
    expect(screen.getByRole("button", { name: "Booking" })).toHaveTextContent("Gala · Ben");
    fireEvent.change(screen.getByLabelText("Amount"), { target: { value: "130" } });
    fireEvent.keyDown(window, { key: "Enter" });
    expect(onSave).toHaveBeenCalledWith({
      title: "Lens rental",
      amount: 130,
      occurred_on: "2025-02-01",
      note: "Weekend",
      booking_id: "b7",
      category_id: null,
    });
  });
});

describe("CategoryPicker in the expense dialog", () => {
  it("inside a membership lists the studio's categories with no way to add one", async () => {
    service.on("GET", "/team-members/memberships/m1/expense-categories", () =>
      jsonResponse(200, { categories: [{ id: "k1", name: "Fuel", color: "#F2A65A" }] }),
    );
    renderDialog({ membershipId: "m1" });
    fireEvent.click(screen.getByRole("button", { name: "Category" }));
    expect(await screen.findByRole("option", { name: "Fuel" })).toBeInTheDocument();
    expect(screen.getByRole("option", { name: "No category" })).toHaveAttribute(
      "aria-selected",
      "true",
    );
    expect(screen.queryByRole("button", { name: /Add category|Create a category/ })).toBeNull();
    expect(service.count("GET", "/money/expense-categories")).toBe(0);
    expect(screen.queryByText("Counts against studio overhead in Net cash.")).toBeNull();
  });

  it("manages categories: a used one is deleted only after the longer question", async () => {
    let categories = CATEGORIES;
    service.on("GET", "/money/expense-categories", () => jsonResponse(200, { categories }));
    service.on("DELETE", "/money/expense-categories/c1", () => {
      categories = categories.filter((c) => c.id !== "c1");
      return new Response(null, { status: 204 });
    });
    const questions: unknown[] = [];
    shell.handle("dialog.confirm", (args) => {
      questions.push(args);
      return true;
    });
    renderDialog();
    fireEvent.click(screen.getByRole("button", { name: "Category" }));
    fireEvent.click(await screen.findByRole("button", { name: "+ Add category" }));
    const manager = await screen.findByTestId("expense-categories-dialog");
    await within(manager).findByText("Travel");
    expect(within(manager).getByText("3 expenses")).toBeInTheDocument();

    const travel = within(manager).getAllByTestId("category-row")[0];
    fireEvent.click(within(travel).getByRole("button", { name: "Delete" }));
    await waitFor(() => expect(within(manager).queryByText("Travel")).toBeNull());
    expect(questions).toEqual([
      expect.objectContaining({
        message: "Delete “Travel”? 3 expenses will keep its amount but lose this category.",
        title: "Delete category",
        kind: "warning",
      }),
    ]);
    expect(await screen.findByText("Category deleted")).toBeInTheDocument();
  });

  it("adds a category with the chosen colour", async () => {
    service.on("GET", "/money/expense-categories", () => jsonResponse(200, { categories: [] }));
    service.on("POST", "/money/expense-categories", () =>
      jsonResponse(201, { id: "c9", name: "Rentals", color: "#6A9C89" }),
    );
    renderDialog();
    fireEvent.click(screen.getByRole("button", { name: "Category" }));
    expect(await screen.findByText("No categories yet.")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "+ Create a category" }));
    const manager = await screen.findByTestId("expense-categories-dialog");
    fireEvent.click(within(manager).getByRole("button", { name: "Add category" }));
    const add = within(manager).getByRole("button", { name: "Add" });
    expect(add).toBeDisabled();
    fireEvent.change(within(manager).getByLabelText("Name"), { target: { value: " Rentals " } });
    fireEvent.click(within(manager).getByRole("radio", { name: "Green" }));
    fireEvent.click(add);
    await screen.findByText("Category added");
    const posted = service.requests.find((r) => r.method === "POST");
    expect(posted?.body).toEqual({ name: "Rentals", color: "#6A9C89" });
  });
});
