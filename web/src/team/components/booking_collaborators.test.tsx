import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { ToastProvider } from "../../ui";
import { BookingCollaborators } from "./booking_collaborators";

const collaborator = (id: string, name: string) => ({
  id,
  team_member_id: `tm-${id}`,
  display_name: name,
  role: "collaborator",
  permissions: { can_view_gallery: true },
});

describe("a booking's collaborators", () => {
  let signedIn: SignedIn;
  afterEach(() => signedIn.restore());

  it("shows only the booking now open when another booking's answer arrives later", async () => {
    signedIn = await signInForTest();
    let answerFirst!: () => void;
    let firstRead!: () => void;
    const firstAnswerRead = new Promise<void>((resolve) => (firstRead = resolve));
    signedIn.service.on("GET", "/team-members", () => jsonResponse(200, []));
    signedIn.service.on(
      "GET",
      "/bookings/booking-a/members",
      () =>
        new Promise((answer) => {
          const response = jsonResponse(200, [collaborator("m-a", "Alex from A")]);
          const read = response.text.bind(response);
          response.text = () => read().finally(firstRead);
          answerFirst = () => answer(response);
        }),
    );
    signedIn.service.on("GET", "/bookings/booking-b/members", () =>
      jsonResponse(200, [collaborator("m-b", "Bea from B")]),
    );
    const view = (bookingId: string) => (
      <ToastProvider>
        <BookingCollaborators bookingId={bookingId} events={[]} />
      </ToastProvider>
    );

    const page = render(view("booking-a"));
    await waitFor(() =>
      expect(signedIn.service.count("GET", "/bookings/booking-a/members")).toBe(1),
    );
    page.rerender(view("booking-b"));
    expect(await screen.findByText("Bea from B")).toBeInTheDocument();

    answerFirst();
    await act(async () => {
      await firstAnswerRead;
      // What the page does with a read answer runs before the next task.
      await new Promise((resolve) => setTimeout(resolve, 0));
    });
    expect(screen.queryByText("Alex from A")).not.toBeInTheDocument();
    expect(screen.getByText("Bea from B")).toBeInTheDocument();
  });

  it("never shows the previous booking's people while the next one loads", async () => {
    signedIn = await signInForTest();
    signedIn.service.on("GET", "/team-members", () => jsonResponse(200, []));
    signedIn.service.on("GET", "/bookings/booking-a/members", () =>
      jsonResponse(200, [collaborator("m-a", "Alex from A")]),
    );
    let answerNext!: () => void;
    signedIn.service.on(
      "GET",
      "/bookings/booking-b/members",
      () =>
        new Promise((answer) => {
          answerNext = () => answer(jsonResponse(200, []));
        }),
    );
    const view = (bookingId: string) => (
      <ToastProvider>
        <BookingCollaborators bookingId={bookingId} events={[]} />
      </ToastProvider>
    );

    const page = render(view("booking-a"));
    expect(await screen.findByText("Alex from A")).toBeInTheDocument();
    page.rerender(view("booking-b"));
    // Removing a person shown now would go to the booking now open.
    expect(screen.queryByText("Alex from A")).not.toBeInTheDocument();
    await waitFor(() =>
      expect(signedIn.service.count("GET", "/bookings/booking-b/members")).toBe(1),
    );
    answerNext();
    expect(await screen.findByText("No collaborators assigned yet.")).toBeInTheDocument();
  });

  it("keeps the member and access chosen in the assign dialog when the page draws again", async () => {
    signedIn = await signInForTest();
    const teammate = (id: string, name: string) => ({
      id,
      invite_email: `${id}@studio.test`,
      display_name: name,
      status: "active",
      default_permissions: { can_view_gallery: true },
    });
    signedIn.service.on("GET", "/team-members", () =>
      jsonResponse(200, [teammate("tm-sam", "Sam"), teammate("tm-kim", "Kim")]),
    );
    signedIn.service.on("GET", "/bookings/booking-a/members", () => jsonResponse(200, []));
    // The booking detail hands its galleries down afresh each time it draws.
    const view = () => (
      <ToastProvider>
        <BookingCollaborators bookingId="booking-a" events={[]} />
      </ToastProvider>
    );
    const page = render(view());
    expect(await screen.findByText("No collaborators assigned yet.")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "+ Assign" }));
    const dialog = await screen.findByRole("dialog");
    fireEvent.click(await within(dialog).findByRole("radio", { name: /Kim/ }));
    fireEvent.click(within(dialog).getByRole("button", { name: "Manage galleries" }));

    page.rerender(view());
    expect(within(dialog).getByRole("radio", { name: /Kim/ })).toHaveAttribute(
      "aria-checked",
      "true",
    );
    expect(within(dialog).getByRole("button", { name: "Manage galleries" })).toHaveAttribute(
      "aria-pressed",
      "true",
    );
  });
});

describe("removing two collaborators at once", () => {
  let signedIn: SignedIn;
  afterEach(() => signedIn.restore());

  it("keeps the second row's Remove disabled while its own request is still out", async () => {
    signedIn = await signInForTest();
    signedIn.service.on("GET", "/team-members", () => jsonResponse(200, []));
    signedIn.service.on("GET", "/bookings/booking-a/members", () =>
      jsonResponse(200, [collaborator("m-a", "Alex"), collaborator("m-b", "Bea")]),
    );
    const answers = new Map<string, () => void>();
    for (const id of ["m-a", "m-b"]) {
      signedIn.service.on(
        "DELETE",
        `/bookings/booking-a/members/${id}`,
        () => new Promise((answer) => answers.set(id, () => answer(jsonResponse(200, {})))),
      );
    }
    render(
      <ToastProvider>
        <BookingCollaborators bookingId="booking-a" events={[]} />
      </ToastProvider>,
    );
    const removeOf = (name: string) =>
      within(screen.getByText(name).closest("li") as HTMLElement).getByRole("button", {
        name: "Remove",
      });
    await screen.findByText("Bea");
    fireEvent.click(removeOf("Alex"));
    fireEvent.click(removeOf("Bea"));
    await waitFor(() => expect(answers.size).toBe(2));
    expect(removeOf("Alex")).toBeDisabled();
    expect(removeOf("Bea")).toBeDisabled();

    answers.get("m-a")!();
    await waitFor(() => expect(removeOf("Alex")).toBeEnabled());
    expect(removeOf("Bea")).toBeDisabled();
  });
});
