import { fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { clearQueryCache } from "../../lib";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { ToastProvider } from "../../ui";
import { PeopleScreen } from "./people_screen";

let page: SignedIn;

const INQUIRY = {
  _id: "inq-1",
  name: "Paulo Reis",
  email: "paulo@reis.test",
  message: "Engagement",
};
const LEAD = {
  _id: "lead-1",
  name: "Nina Berg",
  email: "nina@berg.test",
  channel: "email",
  status: "new",
};

beforeEach(async () => {
  clearQueryCache();
  page = await signInForTest();
  page.service.on("GET", "/bookings", () => jsonResponse(200, []));
  page.service.on("GET", "/leads", () => jsonResponse(200, [LEAD]));
  page.service.on("GET", "/inquiries", () => jsonResponse(200, { inquiries: [INQUIRY] }));
});
afterEach(() => page.restore());

const sent = (method: string, path: string) => page.service.count(method, path);

function renderScreen() {
  render(
    <ToastProvider>
      <PeopleScreen bookings={[]} />
    </ToastProvider>,
  );
}

describe("converting a website inquiry", { timeout: 20_000 }, () => {
  it.each([
    [500, "a server error"],
    [408, "a time-out"],
  ])("after %i (%s) says it could not, and makes no client", async (status) => {
    page.service.on("POST", "/inquiries/inq-1/convert", () => jsonResponse(status, { error: "x" }));
    renderScreen();
    const row = await screen.findByTestId("inquiry-row");
    fireEvent.click(within(row).getByRole("button", { name: "Convert to booking" }));
    expect(await screen.findByText("Could not convert inquiry")).toBeInTheDocument();
    expect(sent("POST", "/clients")).toBe(0);
    expect(screen.getByTestId("inquiry-row")).toBeInTheDocument();
  });

  it("after a plain refusal adds the client and opens the booking dialog for it", async () => {
    page.service.on("POST", "/inquiries/inq-1/convert", () =>
      jsonResponse(409, { error: "Already has a booking" }),
    );
    page.service.on("POST", "/clients", () =>
      jsonResponse(201, { _id: "client-9", name: "Paulo Reis" }),
    );
    renderScreen();
    const row = await screen.findByTestId("inquiry-row");
    fireEvent.click(within(row).getByRole("button", { name: "Convert to booking" }));
    expect(
      await screen.findByText("Client added — finish the booking for Paulo Reis"),
    ).toBeInTheDocument();
    expect(screen.getByText("For Paulo Reis")).toBeInTheDocument();
    expect(page.service.requests.find((r) => r.path === "/clients")?.body).toEqual({
      name: "Paulo Reis",
      email: "paulo@reis.test",
    });
  });
});

describe("a website inquiry converted by the service", { timeout: 20_000 }, () => {
  it("opens the booking it became", async () => {
    const booking = { _id: "booking-5", title: "Paulo Reis — Engagement", clientId: "client-5" };
    page.service.on("POST", "/inquiries/inq-1/convert", () => jsonResponse(201, { booking }));
    const onOpenBooking = vi.fn();
    render(
      <ToastProvider>
        <PeopleScreen bookings={[]} onOpenBooking={onOpenBooking} />
      </ToastProvider>,
    );
    const row = await screen.findByTestId("inquiry-row");
    fireEvent.click(within(row).getByRole("button", { name: "Convert to booking" }));
    expect(await screen.findByText("Booking created for Paulo Reis")).toBeInTheDocument();
    expect(onOpenBooking).toHaveBeenCalledWith(booking);
    expect(screen.queryByTestId("inquiry-row")).toBeNull();
  });
});

describe("converting a lead", { timeout: 20_000 }, () => {
  it("makes its client once, however often the booking is cancelled or fails", async () => {
    page.service.on("POST", "/clients", () =>
      jsonResponse(201, { _id: "client-7", name: "Nina Berg" }),
    );
    let bookingTries = 0;
    page.service.on("POST", "/bookings", () =>
      ++bookingTries === 1
        ? jsonResponse(500, { error: "Busy" })
        : jsonResponse(201, { _id: "booking-1", clientId: "client-7" }),
    );
    page.service.on("POST", "/leads/lead-1/convert", () => new Response(null, { status: 204 }));
    renderScreen();
    const convert = async () => {
      const row = await screen.findByTestId("lead-row");
      fireEvent.click(within(row).getByRole("button", { name: "Convert to booking" }));
      return screen.findByRole("button", { name: "Create booking" });
    };

    fireEvent.click(await convert());
    expect(await screen.findByText("Busy")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    fireEvent.click(await convert());
    await waitFor(() => expect(sent("POST", "/leads/lead-1/convert")).toBe(1));

    expect(sent("POST", "/clients")).toBe(1);
    expect(sent("POST", "/bookings")).toBe(2);
    const convertBody = page.service.requests.find((r) => r.path === "/leads/lead-1/convert")?.body;
    expect(convertBody).toEqual({ clientId: "client-7" });
    await waitFor(() => expect(screen.queryByTestId("lead-row")).toBeNull());
  });
});

describe("bulk status changes", { timeout: 20_000 }, () => {
  it("reloads the inbox from the service when one of the calls fails", async () => {
    const leads = [
      { _id: "l1", name: "Ana", channel: "email", status: "new" },
      { _id: "l2", name: "Bea", channel: "email", status: "new" },
      { _id: "l3", name: "Cai", channel: "email", status: "new" },
    ];
    let served = leads;
    page.service.on("GET", "/leads", () => jsonResponse(200, served));
    page.service.on("GET", "/inquiries", () => jsonResponse(200, []));
    page.service.on("PATCH", "/leads/l1", () => jsonResponse(200, { ...leads[0], status: "lost" }));
    page.service.on("PATCH", "/leads/l2", () => jsonResponse(500, { error: "down" }));
    renderScreen();
    await screen.findByText("Cai");
    fireEvent.click(screen.getByRole("button", { name: "Select" }));
    fireEvent.click(screen.getByLabelText("Select Ana"));
    fireEvent.click(screen.getByLabelText("Select Bea"));
    expect(screen.getByText("2 selected")).toBeInTheDocument();
    served = [leads[1], leads[2]];
    fireEvent.click(screen.getByRole("button", { name: "Archive" }));
    expect(await screen.findByText("Could not archive some leads")).toBeInTheDocument();
    await screen.findByText("Bea");
    expect(screen.queryByText("Ana")).toBeNull();
    expect(page.service.count("GET", "/leads")).toBe(2);
    expect(screen.getByRole("button", { name: "Select" })).toBeInTheDocument();
  });
});

/** An answer that arrives a little later, as over a network. */
const later = (answer: () => Response, ms = 20) =>
  new Promise<Response>((resolve) => setTimeout(() => resolve(answer()), ms));

const tabNamed = (name: string) => screen.getByRole("tab", { name });

describe("a lead's conversion clicked twice", { timeout: 20_000 }, () => {
  it("makes one client", async () => {
    page.service.on("POST", "/clients", () =>
      later(() => jsonResponse(201, { _id: "client-7", name: "Nina Berg" })),
    );
    renderScreen();
    const row = await screen.findByTestId("lead-row");
    const book = within(row).getByRole("button", { name: "Convert to booking" });
    fireEvent.click(book);
    fireEvent.click(book);
    // Both clicks went out long before the client's answer opened the dialog.
    expect(await screen.findByRole("button", { name: "Create booking" })).toBeInTheDocument();
    expect(sent("POST", "/clients")).toBe(1);
  });
});

describe("answers for a tab already left", { timeout: 20_000 }, () => {
  const ARCHIVED = { _id: "lead-2", name: "Olga Lind", channel: "email", status: "lost" };

  beforeEach(() => {
    page.service.on("GET", "/leads", (request) =>
      jsonResponse(200, request.path.includes("status=lost") ? [ARCHIVED] : [LEAD]),
    );
  });

  it("a refused archive puts the lead back in the inbox, not in the archive shown", async () => {
    page.service.on("PATCH", "/leads/lead-1", () =>
      later(() => jsonResponse(500, { error: "down" }), 40),
    );
    renderScreen();
    const row = await screen.findByTestId("lead-row");
    fireEvent.click(within(row).getByRole("button", { name: "Archive" }));
    fireEvent.click(tabNamed("Archive"));
    await screen.findByText("Olga Lind");
    expect(await screen.findByText("Could not archive lead")).toBeInTheDocument();
    expect(screen.queryByText("Nina Berg")).toBeNull();

    fireEvent.click(tabNamed("Inbox"));
    await screen.findByText("Nina Berg");
    expect(screen.queryByText("Olga Lind")).toBeNull();
  });

  it("a further page of the inbox stays out of the archive", async () => {
    const first = Array.from({ length: 100 }, (_, i) => ({
      _id: `in-${i}`,
      name: `Inbox lead ${i}`,
      channel: "email",
      status: "new",
    }));
    page.service.on("GET", "/leads", (request) => {
      if (request.path.includes("status=lost")) return jsonResponse(200, [ARCHIVED]);
      if (request.path.includes("skip=100")) {
        return later(() => jsonResponse(200, [{ ...LEAD, name: "Late page lead" }]), 40);
      }
      return jsonResponse(200, first);
    });
    renderScreen();
    fireEvent.click(await screen.findByRole("button", { name: "Load more" }));
    fireEvent.click(tabNamed("Archive"));
    await screen.findByText("Olga Lind");
    await waitFor(() =>
      expect(page.service.requests.some((r) => r.path.includes("skip=100"))).toBe(true),
    );
    // The page answers 40 ms after it was asked for; a wide margin lets it land.
    await new Promise((resolve) => setTimeout(resolve, 300));
    expect(screen.queryByText("Inbox lead 0")).toBeNull();
    expect(screen.queryByText("Late page lead")).toBeNull();
    expect(screen.getByText("Olga Lind")).toBeInTheDocument();
  });
});

describe("a lead opened on request over another", { timeout: 20_000 }, () => {
  it("shows only its own conversation", async () => {
    const message = (text: string, timestamp: number) => ({
      text,
      timestamp,
      fromPhotographer: false,
    });
    const first = { ...LEAD, lastMessages: [message("Is June free?", 1_765_010_800)] };
    const second = {
      _id: "lead-2",
      name: "Olga Lind",
      channel: "email",
      status: "new",
      lastMessages: [message("Hello from Olga", 1_765_020_800)],
    };
    page.service.on("GET", "/leads", () => jsonResponse(200, [first, second]));
    page.service.on("GET", "/leads/lead-1/messages", () =>
      jsonResponse(200, {
        messages: [message("Nina's older note", 1_765_000_000)],
        nextCursor: "x",
      }),
    );
    const screenWith = (pendingOpenLeadId: string | null) => (
      <ToastProvider>
        <PeopleScreen bookings={[]} pendingOpenLeadId={pendingOpenLeadId} />
      </ToastProvider>
    );
    const { rerender } = render(screenWith(null));
    fireEvent.click(await screen.findByText("Nina Berg"));
    fireEvent.click(await screen.findByRole("button", { name: "Load earlier messages" }));
    await screen.findByText("Nina's older note");

    rerender(screenWith("lead-2"));
    const detail = await screen.findByTestId("lead-detail");
    await within(detail).findByText("Hello from Olga");
    expect(within(detail).queryByText("Nina's older note")).toBeNull();
  });
});

describe("a client opened on request while another is being edited", { timeout: 20_000 }, () => {
  it("never saves the first client's details onto the second", async () => {
    const ada = { _id: "client-1", name: "Ada Holm", email: "ada@holm.test" };
    const ben = { _id: "client-2", name: "Ben Roth", email: "ben@roth.test" };
    page.service.on("GET", "/clients", () => jsonResponse(200, [ada, ben]));
    page.service.on("GET", "/clients/client-1", () => jsonResponse(200, ada));
    page.service.on("GET", "/clients/client-2", () => jsonResponse(200, ben));
    page.service.on("PATCH", "/clients/client-2", (request) =>
      jsonResponse(200, { ...ben, ...(request.body as object) }),
    );
    page.service.on("PATCH", "/clients/client-1", (request) =>
      jsonResponse(200, { ...ada, ...(request.body as object) }),
    );
    const screenWith = (pendingOpenClient: { id: string; name: string } | null) => (
      <ToastProvider>
        <PeopleScreen bookings={[]} pendingOpenClient={pendingOpenClient} />
      </ToastProvider>
    );
    const { rerender } = render(screenWith({ id: "client-1", name: "Ada Holm" }));
    const detail = await screen.findByTestId("client-detail");
    await within(detail).findByText("ada@holm.test");
    fireEvent.click(within(detail).getByRole("button", { name: "Edit client" }));
    await screen.findByRole("button", { name: "Save" });

    rerender(screenWith({ id: "client-2", name: "Ben Roth" }));
    await within(screen.getByTestId("client-detail")).findByText("ben@roth.test");
    // The dialog still open belongs to Ada; whatever it saves must not land on Ben.
    const save = screen.queryByRole("button", { name: "Save" });
    if (save) {
      fireEvent.change(screen.getByLabelText("Phone"), { target: { value: "555 0101" } });
      fireEvent.click(save);
      await screen.findByText("Client updated");
    }
    const names = page.service.requests
      .filter((r) => r.method === "PATCH" && r.path === "/clients/client-2")
      .map((r) => (r.body as { name?: string }).name);
    expect(names.filter((name) => name !== "Ben Roth")).toEqual([]);
  });
});

describe("refreshing while the service is down", { timeout: 20_000 }, () => {
  it("says the leads could not be loaded instead of refreshed", async () => {
    const ARCHIVED = { _id: "lead-2", name: "Olga Lind", channel: "email", status: "lost" };
    let down = false;
    page.service.on("GET", "/leads", (request) => {
      if (down) return jsonResponse(503, { error: "Service unavailable" });
      return jsonResponse(200, request.path.includes("status=lost") ? [ARCHIVED] : [LEAD]);
    });
    renderScreen();
    await screen.findByText("Nina Berg");
    fireEvent.click(tabNamed("Archive"));
    await screen.findByText("Olga Lind");

    down = true;
    fireEvent.click(screen.getByRole("button", { name: "Refresh" }));
    expect(await screen.findByText("Service unavailable")).toBeInTheDocument();
    expect(screen.queryByText("People refreshed")).toBeNull();
  });
});

describe("two leads asked for one after the other", { timeout: 20_000 }, () => {
  it("ends on the one asked for last, however the answers arrive", async () => {
    page.service.on("GET", "/leads/lead-8", () =>
      later(() => jsonResponse(200, { _id: "lead-8", name: "Early Asked", status: "new" }), 80),
    );
    page.service.on("GET", "/leads/lead-9", () =>
      jsonResponse(200, { _id: "lead-9", name: "Last Asked", status: "new" }),
    );
    const screenWith = (pendingOpenLeadId: string | null) => (
      <ToastProvider>
        <PeopleScreen bookings={[]} pendingOpenLeadId={pendingOpenLeadId} />
      </ToastProvider>
    );
    const { rerender } = render(screenWith(null));
    await screen.findByText("Nina Berg");
    rerender(screenWith("lead-8"));
    rerender(screenWith("lead-9"));
    const detail = await screen.findByTestId("lead-detail");
    await within(detail).findByText("Last Asked", { selector: "h1" });
    // The first lead's answer comes 80 ms after it was asked for; give it time to land.
    await new Promise((resolve) => setTimeout(resolve, 300));
    expect(within(screen.getByTestId("lead-detail")).queryByText("Early Asked")).toBeNull();
  });
});
