import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { ErrorBoundary } from "./error_boundary";

let failing = true;
function Screen() {
  if (failing) throw new Error("Bookings could not be drawn");
  return <p>Bookings</p>;
}

describe("ErrorBoundary", () => {
  let consoleError: ReturnType<typeof vi.spyOn>;
  beforeEach(() => {
    failing = true;
    consoleError = vi.spyOn(console, "error").mockImplementation(() => {});
  });
  afterEach(() => consoleError.mockRestore());

  it("shows the error view, logs the failure, and renders the children again on Try again", async () => {
    render(
      <ErrorBoundary>
        <Screen />
      </ErrorBoundary>,
    );
    expect(screen.getByRole("heading", { name: "Something went wrong" })).toBeInTheDocument();
    expect(screen.getByText("Bookings could not be drawn")).toBeInTheDocument();
    expect(consoleError).toHaveBeenCalledWith(
      "[ErrorBoundary] caught:",
      "Bookings could not be drawn",
      expect.any(String),
    );

    // Still failing: the error view comes back.
    await userEvent.click(screen.getByRole("button", { name: "Try again" }));
    expect(screen.getByText("Bookings could not be drawn")).toBeInTheDocument();

    failing = false;
    await userEvent.click(screen.getByRole("button", { name: "Try again" }));
    expect(screen.getByText("Bookings")).toBeInTheDocument();
    expect(screen.queryByText("Something went wrong")).not.toBeInTheDocument();
  });

  it("renders the given fallback instead of the default view", () => {
    render(
      <ErrorBoundary fallback={<p>Area unavailable</p>}>
        <Screen />
      </ErrorBoundary>,
    );
    expect(screen.getByText("Area unavailable")).toBeInTheDocument();
  });
});
