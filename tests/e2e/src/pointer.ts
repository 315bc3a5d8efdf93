// Real pointer input through WebDriver actions: a press, a path of moves and a release.
import type { Session } from "./webdriver.ts";

/** Drags with the primary button from one viewport point to another in `steps` moves. */
export async function dragBetween(
  session: Session,
  from: [number, number],
  to: [number, number],
  steps = 12,
) {
  const [fx, fy] = from.map(Math.round);
  const [tx, ty] = to.map(Math.round);
  const path = Array.from({ length: steps }, (_, i) => ({
    type: "pointerMove",
    duration: 16,
    origin: "viewport",
    x: Math.round(fx + ((tx - fx) * (i + 1)) / steps),
    y: Math.round(fy + ((ty - fy) * (i + 1)) / steps),
  }));
  await session.command("POST", "/actions", {
    actions: [
      {
        type: "pointer",
        id: "mouse",
        parameters: { pointerType: "mouse" },
        actions: [
          {
            type: "pointerMove",
            duration: 0,
            origin: "viewport",
            x: fx,
            y: fy,
          },
          { type: "pointerDown", button: 0 },
          {
            type: "pointerMove",
            duration: 16,
            origin: "viewport",
            x: fx + 3,
            y: fy + 3,
          },
          ...path,
          { type: "pause", duration: 100 },
          { type: "pointerUp", button: 0 },
        ],
      },
    ],
  });
  await session.command("DELETE", "/actions");
}

/** The middle of a card's top and the middle of a column, in viewport pixels. */
export function cardAndColumnPoints(
  session: Session,
  bookingId: string,
  group: string,
): Promise<{ from: [number, number]; to: [number, number] }> {
  return session.execute(
    `const element = document.querySelector('[data-booking-id="${bookingId}"]');
     element.scrollIntoView({ block: "center" });
     const card = element.getBoundingClientRect();
     const column = document.querySelector('[data-testid="pipeline-column-${group}"]').getBoundingClientRect();
     return { from: [card.left + card.width / 2, card.top + 24], to: [column.left + column.width / 2, column.top + column.height / 2] };`,
  );
}
