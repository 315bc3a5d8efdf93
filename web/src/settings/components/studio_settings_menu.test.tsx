import { render, screen } from "@testing-library/react";
import { installFakeShell, type FakeShell } from "../../lib/native/testing";
import { AppUpdaterProvider, ToastProvider } from "../../ui";
import { StudioSettingsMenu } from "./studio_settings_menu";

let shell: FakeShell;
beforeEach(() => {
  shell = installFakeShell();
});
afterEach(() => shell.restore());

describe("the studio settings index", () => {
  it("describes the payments page in words spelled right", () => {
    render(
      <ToastProvider>
        <AppUpdaterProvider>
          <StudioSettingsMenu onClose={() => {}} onNavigate={() => {}} />
        </AppUpdaterProvider>
      </ToastProvider>,
    );
    const card = screen.getByRole("button", { name: /Payments & payouts/ });
    expect(card).toHaveTextContent("Currency settings and how you get paid");
  });
});
