import { fireEvent, render, screen, within } from "@testing-library/react";
import type { Notification } from "../lib/notification_record";
import { NotificationsPanel, type NotificationsPanelProps } from "./notifications_panel";

const DAY = 86_400_000;

/** `count` notifications, newest first, `perDay` to a day, with a lead or a payment by turns. */
function notifications(count: number, perDay: number): Notification[] {
  const today = new Date();
  const noon = new Date(today.getFullYear(), today.getMonth(), today.getDate(), 12).getTime();
  return Array.from({ length: count }, (_, i) => ({
    id: `n${i}`,
    type: i % 2 === 0 ? "lead.activity" : "payment.received",
    title: `Notice ${i}`,
    createdAt: new Date(noon - Math.floor(i / perDay) * DAY - i * 1000).toISOString(),
    readAt: i % 3 === 0 ? null : new Date(noon).toISOString(),
  }));
}

function panel(overrides: Partial<NotificationsPanelProps>) {
  const props: NotificationsPanelProps = {
    open: true,
    onClose: vi.fn(),
    notifications: [],
    loading: false,
    hasMore: false,
    loadingMore: false,
    onLoadMore: vi.fn(),
    unreadCount: 0,
    actionPendingId: null,
    onMarkAllRead: vi.fn(),
    onAccept: vi.fn(),
    onDecline: vi.fn(),
    onOpen: vi.fn(),
    onDelete: vi.fn(),
    ...overrides,
  };
  render(<NotificationsPanel {...props} />);
  return props;
}

// The page has no layout here: the drawer's scrolling box is 800 px tall and every entry in it
// 60 px, so the virtual list has a view to fill.
beforeEach(() => {
  const scroller = (element: Element) => element.classList.contains("overflow-y-auto");
  vi.spyOn(Element.prototype, "clientHeight", "get").mockImplementation(function (this: Element) {
    return scroller(this) ? 800 : 0;
  });
  vi.spyOn(Element.prototype, "clientWidth", "get").mockReturnValue(340);
  vi.spyOn(HTMLElement.prototype, "offsetHeight", "get").mockReturnValue(60);
  vi.spyOn(HTMLElement.prototype, "offsetWidth", "get").mockReturnValue(340);
});
afterEach(() => vi.restoreAllMocks());

const rowTitles = () =>
  screen.getAllByTestId("notification-row").map((row) => row.textContent ?? "");

describe("the notifications drawer", () => {
  it("draws only the rows in view of a thousand, newest first under their day", () => {
    panel({ notifications: notifications(1000, 40) });
    const titles = rowTitles();
    expect(titles.length).toBeGreaterThan(3);
    expect(titles.length).toBeLessThan(40);
    titles.forEach((title, i) => expect(title).toContain(`Notice ${i}`));
    expect(screen.getByRole("heading", { level: 3, name: "Today" })).toBeInTheDocument();
  });

  it("lists a short inbox whole, with the day headings and the button for older ones", () => {
    const props = panel({ notifications: notifications(4, 2), hasMore: true });
    expect(rowTitles().map((t) => t.match(/Notice \d/)?.[0])).toEqual([
      "Notice 0",
      "Notice 1",
      "Notice 2",
      "Notice 3",
    ]);
    const headings = screen.getAllByRole("heading", { level: 3 }).map((h) => h.textContent);
    expect(headings).toEqual(["Today", "Yesterday"]);
    fireEvent.click(screen.getByRole("button", { name: "Load older notifications" }));
    expect(props.onLoadMore).toHaveBeenCalledTimes(1);
  });

  it("filters by category and opens the row that is pressed", () => {
    const props = panel({ notifications: notifications(6, 6) });
    fireEvent.click(within(screen.getByRole("toolbar", { name: "Filter" })).getByText("Payments"));
    expect(rowTitles().map((t) => t.match(/Notice \d/)?.[0])).toEqual([
      "Notice 1",
      "Notice 3",
      "Notice 5",
    ]);
    fireEvent.click(screen.getByText("Notice 3"));
    expect(props.onOpen).toHaveBeenCalledWith(expect.objectContaining({ id: "n3" }));
  });

  it("says all is caught up when there is nothing", () => {
    panel({ notifications: [] });
    expect(screen.getByText("You’re all caught up")).toBeInTheDocument();
    expect(screen.queryAllByTestId("notification-row")).toEqual([]);
  });
});
