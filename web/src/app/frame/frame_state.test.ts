import {
  INITIAL_FRAME_STATE,
  frameReducer,
  type FrameAction,
  type FrameState,
} from "./frame_state";

const gallery = { galleryId: "g1", bookingId: "b1", shared: false };

function run(actions: FrameAction[], from: Partial<FrameState> = {}): FrameState {
  return actions.reduce(frameReducer, { ...INITIAL_FRAME_STATE, ...from });
}

describe("frameReducer", () => {
  it("closes the layers and forgets the origin on a sidebar navigation", () => {
    const state = run([
      { type: "open-booking", origin: "home", bookingId: "b1" },
      { type: "toggle-notifications" },
      { type: "navigate", target: "money", source: "sidebar" },
    ]);
    expect(state).toMatchObject({ area: "money", originArea: null, notificationsOpen: false });
  });

  it.each([
    ["sidebar", null],
    ["palette", gallery],
    ["menu", gallery],
  ] as const)("Galleries from the %s inside an open gallery leaves it: %j", (source, left) => {
    const state = run([
      { type: "open-gallery", gallery },
      { type: "navigate", target: "selections", source },
    ]);
    expect(state.openGallery).toEqual(left);
  });

  it("returns from a gallery to where the jump came from, else stays on the list", () => {
    const fromHome = run([
      { type: "go-with-origin", target: "selections", origin: "home" },
      { type: "open-gallery", gallery },
      { type: "gallery-back", wizardReturnTarget: null },
    ]);
    expect(fromHome).toMatchObject({ area: "home", originArea: null, openGallery: null });
    const plain = run([
      { type: "open-gallery", gallery },
      { type: "gallery-back", wizardReturnTarget: null },
    ]);
    expect(plain).toMatchObject({ area: "selections", openGallery: null });
  });

  it("opens a gallery the wizard made from any area and keeps its placeholder until it loads", () => {
    const pending = {
      eventId: "g1",
      eventTitle: "Henna",
      bookingName: "Wedding",
      clientName: "Ada",
    };
    const created = run([
      { type: "navigate", target: "money", source: "sidebar" },
      { type: "collection-created", gallery, pending },
    ]);
    expect(created).toMatchObject({
      area: "selections",
      openGallery: gallery,
      pendingCollection: pending,
    });
    expect(run([{ type: "collection-ready" }], created).pendingCollection).toBeNull();
  });

  it("lets only the screen of the booking's tab clear the reopen request", () => {
    const opened = run([{ type: "open-booking", origin: "timesheet", bookingId: "b9" }]);
    expect(frameReducer(opened, { type: "reopen-handled", tab: "clients" })).toBe(opened);
    expect(
      frameReducer(opened, { type: "reopen-handled", tab: "collaboration" }).pendingReopenBooking,
    ).toBeNull();
  });

  it.each([
    [false, "home"],
    [true, "selections"],
  ] as const)(
    "lands a workspace change (membership %s) on %s with the layers closed",
    (inMembership, area) => {
      const state = run([
        { type: "open-gallery", gallery },
        { type: "open-settings-menu" },
        { type: "workspace-changed", inMembership },
      ]);
      expect(state).toMatchObject({ area, openGallery: null, studioSettingsMenuOpen: false });
    },
  );

  it.each([
    ["payouts", { settingsOverlay: "payouts", area: "money" }],
    ["team", { settingsOverlay: "team", area: "money" }],
    ["ratecard", { settingsOverlay: null, area: "ratecard" }],
    ["scheduling", { settingsOverlay: null, area: "scheduling" }],
    ["portfolio", { settingsOverlay: null, area: "studio" }],
  ])("opens the settings section %s", (section, expected) => {
    const state = run(
      [{ type: "open-settings-menu" }, { type: "open-settings-section", section, fromMenu: true }],
      { area: "money" },
    );
    expect(state).toMatchObject({
      ...expected,
      studioSettingsMenuOpen: false,
      settingsFromMenu: true,
    });
  });

  it("goes back to the menu from a settings page, and closing the menu returns to the area it was opened from", () => {
    const state = run(
      [
        { type: "open-settings-menu" },
        { type: "open-settings-section", section: "ratecard", fromMenu: true },
        { type: "back-to-settings-menu" },
        { type: "close-settings-menu" },
      ],
      { area: "clients" },
    );
    expect(state).toMatchObject({ area: "clients", studioSettingsMenuOpen: false });
  });

  it("an opened notification closes the drawer, the menu and the payouts page, not other pages", () => {
    const fromPayouts = run([
      { type: "toggle-notifications" },
      { type: "open-settings-section", section: "payouts", fromMenu: true },
      { type: "notification-opened" },
    ]);
    expect(fromPayouts).toMatchObject({
      notificationsOpen: false,
      studioSettingsMenuOpen: false,
      settingsOverlay: null,
    });
    const fromTeam = run([
      { type: "open-settings-section", section: "team", fromMenu: false },
      { type: "notification-opened" },
    ]);
    expect(fromTeam.settingsOverlay).toBe("team");
  });

  it("opens a gallery from a notification with its activity and the file to highlight", () => {
    const state = run([
      {
        type: "open-gallery-from-notification",
        gallery,
        openNotes: false,
        openActivity: true,
        highlightFileName: "a.jpg",
      },
    ]);
    expect(state).toMatchObject({
      area: "selections",
      openGallery: gallery,
      openNotesFor: null,
      openActivityFor: "g1",
      activityHighlightFileName: "a.jpg",
      galleryRefreshTrigger: 1,
    });
  });
});

describe("a delivery held for the open gallery", () => {
  const other = { galleryId: "g2", bookingId: "b2", shared: false };
  const armed = run([
    { type: "open-gallery", gallery },
    { type: "delivery-armed", galleryId: "g1" },
  ]);

  it.each<[string, FrameAction[]]>([
    ["the sidebar", [{ type: "navigate", target: "money", source: "sidebar" }]],
    ["Galleries in the sidebar", [{ type: "navigate", target: "selections", source: "sidebar" }]],
    ["the palette", [{ type: "navigate", target: "home", source: "palette" }]],
    ["another gallery of the collections column", [{ type: "open-gallery", gallery: other }]],
    [
      "a notification's gallery",
      [
        {
          type: "open-gallery-from-notification",
          gallery: other,
          openNotes: true,
          openActivity: false,
          highlightFileName: null,
        },
      ],
    ],
    ["Back, or the gallery deleted", [{ type: "gallery-back", wizardReturnTarget: null }]],
    [
      "a gallery the wizard made",
      [
        {
          type: "collection-created",
          gallery: other,
          pending: { eventId: "g2", eventTitle: "", bookingName: "", clientName: "" },
        },
      ],
    ],
    ["a booking opened", [{ type: "open-booking", origin: "selections", bookingId: "b1" }]],
    ["a workspace change", [{ type: "workspace-changed", inMembership: false }]],
    ["a settings area", [{ type: "open-settings-section", section: "ratecard", fromMenu: false }]],
    ["the album area", [{ type: "open-album-area" }]],
    ["the guard", [{ type: "guard", area: "home" }]],
  ])("ends when %s leaves the gallery", (_path, actions) => {
    expect(run(actions, armed).deliveryGalleryId).toBeNull();
  });

  it.each<[string, FrameAction[]]>([
    ["the drawer", [{ type: "toggle-notifications" }]],
    ["the settings menu", [{ type: "open-settings-menu" }, { type: "close-settings-menu" }]],
    ["the gallery opened again", [{ type: "open-gallery", gallery }]],
    ["a reload of the galleries", [{ type: "refresh-galleries" }]],
  ])("outlives %s over the same gallery", (_path, actions) => {
    expect(run(actions, armed).deliveryGalleryId).toBe("g1");
  });

  it("is never held for a gallery that is not open", () => {
    expect(
      run([
        { type: "open-gallery", gallery: other },
        { type: "delivery-armed", galleryId: "g1" },
      ]).deliveryGalleryId,
    ).toBeNull();
  });
});
