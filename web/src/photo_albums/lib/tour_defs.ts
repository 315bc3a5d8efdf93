// The photobook setup tour.
import type { GuidedTourDef } from "../../ui";

const click = { type: "click" } as const;

export function buildAlbumSetupTour(modKey: string): GuidedTourDef {
  return {
    id: "album-setup-v2",
    steps: [
      {
        id: "intro",
        title: "Make your first photobook",
        body: "In about two minutes: pick a booking, choose the photos, and the AI designs the whole album — cover, story order and layouts. You can change anything afterwards.",
        illustration: "book",
      },
      {
        id: "create",
        target: "albums-create",
        advance: click,
        title: "Start a new photobook",
        body: "Every album belongs to a booking. This button walks you through setting one up.",
      },
      {
        id: "booking",
        target: "album-wizard-booking",
        waitingHint: "Opening the photobook setup…",
        allowOutside: true,
        placement: "side",
        padding: 10,
        title: "Pick the booking",
        body: "Search by client, booking or code; bookings others share with you are under Shared with you. The album uses the edited photos delivered to the booking — deliver them in Gallery first when there are none.",
        illustration: "booking",
      },
      {
        id: "booking-continue",
        target: "album-wizard-continue",
        advance: click,
        title: "Continue",
        body: "Once a booking is picked, the button lights up.",
      },
      {
        id: "collections",
        target: "album-wizard-collections",
        waitingHint: "Loading the booking's collections…",
        padding: 10,
        title: "Which collections go in?",
        body: "All collections tells the whole day; Choose specific makes a separate album from some of them. Long lists get a search box.",
        illustration: "collections",
      },
      {
        id: "collections-continue",
        target: "album-wizard-continue",
        advance: click,
        title: "Continue",
        body: "Next you'll set the album's size.",
      },
      {
        id: "size",
        target: "album-wizard-size",
        padding: 10,
        title: "Choose the print size",
        body: "Match the album your lab prints: 12×12″ and 10×10″ are the classics. The size decides the shape of every page; Custom takes any other.",
        illustration: "size",
      },
      {
        id: "pages",
        target: "album-wizard-pages",
        padding: 10,
        title: "Set the page limit",
        body: "The most pages the album may use. More pages means more photos and a fuller story; the AI keeps within it.",
      },
      {
        id: "size-continue",
        target: "album-wizard-continue",
        advance: click,
        title: "Create the album",
        body: "This sets the album up and opens photo selection.",
      },
      {
        id: "picker-tabs",
        target: "album-picker-tabs",
        waitingHint:
          "Opening photo selection — the first time, photos are scored for the album, which can take a minute…",
        padding: 8,
        title: "The AI's picks come first",
        body: "Recommended shows what the AI chose, Edit selection every usable photo to add or remove, and Hidden the photos it left out, with the reason.",
        illustration: "photos",
      },
      {
        id: "picker-grid",
        target: "album-picker-grid",
        optional: true,
        title: "Check the photos",
        body: "Click a photo to preview it; in Edit selection the tick adds or removes it. ★ marks the couple, ♥ the client's pick, ×3 a burst of similar shots.",
      },
      {
        id: "picker-count",
        target: "album-picker-count",
        optional: true,
        title: "How many photos",
        body: "A 20-page album usually tells its story with 40–60 photos. The AI places the best of what you select.",
      },
      {
        id: "scratch",
        target: "album-picker-scratch",
        optional: true,
        title: "Prefer to lay it out yourself?",
        body: "Starting from scratch opens an empty album that you build by dragging photos onto the timeline.",
      },
      {
        id: "generate",
        target: "album-picker-generate",
        advance: click,
        title: "Generate the album",
        body: "The AI orders the day, picks the hero shots and lays out every spread. If photos are still being scored, the button waits until they're ready.",
      },
      {
        id: "done",
        title: "Your album is on its way",
        body: `The editor opens in its own window when it's ready; ${modKey}⇧A brings it back from anywhere in Nobra. Replay this guide from Guide on the Photo Albums page.`,
        illustration: "book",
      },
    ],
  };
}
