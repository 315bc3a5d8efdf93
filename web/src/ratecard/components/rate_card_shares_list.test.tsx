import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import type { RateCardShare } from "../../lib";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { ToastProvider } from "../../ui";
import { RateCardSharesList } from "./rate_card_shares_list";

let page: SignedIn;
beforeEach(async () => {
  page = await signInForTest();
});
afterEach(() => page.restore());

const share = (id: string, fields: Partial<RateCardShare> = {}): RateCardShare => ({
  public_id: id,
  title: `Card ${id}`,
  share_url: `https://cards.example.test/${id}`,
  prices_visible: true,
  published_at: "2026-06-14T10:00:00Z",
  services: [{ name: "Portrait" }],
  add_ons: [],
  ...fields,
});

function renderList(shares: RateCardShare[], onDeleted = vi.fn()) {
  render(
    <ToastProvider>
      <RateCardSharesList
        shares={shares}
        isLoading={false}
        onGenerate={() => undefined}
        onDeleted={onDeleted}
        onUpdated={() => undefined}
      />
    </ToastProvider>,
  );
  return onDeleted;
}

const rowOf = (title: string) =>
  screen.getByText(title).closest("[data-testid='rate-card-share-row']") as HTMLElement;

describe("RateCardSharesList", () => {
  it("keeps a share busy until its own answer arrives", async () => {
    const answers = new Map<string, (r: Response) => void>();
    page.service.on(
      "PATCH",
      "/me/rate-card-shares/a",
      () => new Promise((r) => answers.set("a", r)),
    );
    page.service.on(
      "PATCH",
      "/me/rate-card-shares/b",
      () => new Promise((r) => answers.set("b", r)),
    );
    renderList([share("a"), share("b")]);
    fireEvent.click(within(rowOf("Card a")).getByRole("switch"));
    fireEvent.click(within(rowOf("Card b")).getByRole("switch"));
    await waitFor(() => expect(answers.size).toBe(2));
    await act(async () =>
      answers.get("a")?.(jsonResponse(200, share("a", { prices_visible: false }))),
    );
    await screen.findByText("Prices are now hidden");
    expect(within(rowOf("Card a")).getByRole("button", { name: "Copy link" })).toBeEnabled();
    expect(within(rowOf("Card b")).getByRole("button", { name: "Copy link" })).toBeDisabled();
    await act(async () => answers.get("b")?.(jsonResponse(200, share("b"))));
    await waitFor(() =>
      expect(within(rowOf("Card b")).getByRole("button", { name: "Copy link" })).toBeEnabled(),
    );
  });

  it("keeps the confirmation open when the service refuses the delete", async () => {
    page.service.on(
      "DELETE",
      "/me/rate-card-shares/a",
      () =>
        new Promise((r) => setTimeout(() => r(jsonResponse(409, { error: "Link is locked" })), 5)),
    );
    const onDeleted = renderList([share("a")]);
    fireEvent.click(screen.getByRole("button", { name: "Delete rate card link" }));
    const confirm = await screen.findByRole("dialog");
    expect(confirm).toHaveTextContent("“Card a” will stop working for anyone who has the link.");
    fireEvent.click(within(confirm).getByRole("button", { name: "Delete" }));
    await screen.findByText("Link is locked");
    expect(screen.getByRole("dialog")).toBeInTheDocument();
    expect(onDeleted).not.toHaveBeenCalled();
  });

  it("copies web links only", async () => {
    page.shell.handle("clipboard.write_text", () => null);
    renderList([share("a"), share("b", { title: "Odd", share_url: "javascript:alert(1)" })]);
    fireEvent.click(within(rowOf("Card a")).getByRole("button", { name: "Copy link" }));
    await screen.findByText("Link copied");
    fireEvent.click(within(rowOf("Odd")).getByRole("button", { name: "Copy link" }));
    await screen.findByText("This link is not a web address");
    const copies = page.shell.calls.filter((c) => c.cmd === "clipboard.write_text");
    expect(copies.map((c) => c.args.text)).toEqual(["https://cards.example.test/a"]);
  });
});
