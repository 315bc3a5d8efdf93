import { fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { jsonResponse } from "../../lib/testing/fake_fetch";
import { signInForTest, type SignedIn } from "../../lib/testing/signed_in";
import { ToastProvider } from "../../ui";
import { TeamSettings } from "./team_settings";

const invite = (id: string, email: string) => ({
  id,
  invite_email: email,
  display_name: null,
  status: "pending",
  invite_url: `https://example.test/invite/${id}`,
  default_permissions: {},
});

const studio = (id: string, name: string) => ({
  id,
  owner_user_id: `owner-${id}`,
  studio_name: name,
  owner_name: `${name} owner`,
  default_permissions: {},
});

let signedIn: SignedIn;
afterEach(() => signedIn.restore());

/** The nearest box around the text that holds the row's buttons. */
function rowOf(text: string): HTMLElement {
  let box: HTMLElement | null = screen.getByText(text);
  while (box && !box.querySelector("button")) box = box.parentElement;
  return box as HTMLElement;
}

// Each row's request is answered by hand, so the first can end while the second is still out.
function heldAnswers(method: string, pathOf: (id: string) => string, ids: string[]) {
  const answers = new Map<string, () => void>();
  for (const id of ids) {
    signedIn.service.on(
      method,
      pathOf(id),
      () => new Promise((answer) => answers.set(id, () => answer(jsonResponse(200, {})))),
    );
  }
  return answers;
}

describe("two rows of the Team page acting at once", () => {
  beforeEach(async () => {
    signedIn = await signInForTest();
    signedIn.service.on("GET", "/team-members", () =>
      jsonResponse(200, [invite("tm-a", "ana@example.test"), invite("tm-b", "bea@example.test")]),
    );
    signedIn.service.on("GET", "/team-members/memberships", () =>
      jsonResponse(200, [studio("m-a", "Atelier A"), studio("m-b", "Atelier B")]),
    );
  });

  it("keeps the second invite's Resend busy until its own answer comes", async () => {
    const answers = heldAnswers("POST", (id) => `/team-members/${id}/resend`, ["tm-a", "tm-b"]);
    render(
      <ToastProvider>
        <TeamSettings />
      </ToastProvider>,
    );
    const resendOf = (email: string) =>
      within(rowOf(email)).getByRole("button", { name: /Resend|Sending…/ });
    await screen.findByText("bea@example.test");
    fireEvent.click(resendOf("ana@example.test"));
    fireEvent.click(resendOf("bea@example.test"));
    await waitFor(() => expect(answers.size).toBe(2));

    answers.get("tm-a")!();
    expect(await screen.findByText("Invite resent to ana@example.test")).toBeInTheDocument();
    expect(resendOf("ana@example.test")).toHaveTextContent("Resend");
    expect(resendOf("bea@example.test")).toHaveTextContent("Sending…");
    expect(resendOf("bea@example.test")).toBeDisabled();
  });

  it("keeps the second studio's Leave disabled until its own answer comes", async () => {
    const answers = heldAnswers("POST", (id) => `/team-members/memberships/${id}/leave`, [
      "m-a",
      "m-b",
    ]);
    render(
      <ToastProvider>
        <TeamSettings />
      </ToastProvider>,
    );
    const leaveOf = (name: string) => within(rowOf(name)).getByRole("button", { name: "Leave" });
    for (const name of ["Atelier A", "Atelier B"]) {
      fireEvent.click(await waitFor(() => leaveOf(name)));
      fireEvent.click(
        within(await screen.findByRole("dialog")).getByRole("button", { name: "Leave" }),
      );
      await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    }
    await waitFor(() => expect(answers.size).toBe(2));

    answers.get("m-a")!();
    expect(await screen.findByText("Left Atelier A")).toBeInTheDocument();
    expect(leaveOf("Atelier A")).toBeEnabled();
    expect(leaveOf("Atelier B")).toBeDisabled();
  });
});
