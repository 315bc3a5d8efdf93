// The Photo Album area: the studio's photobooks, and the way into making a new one, also when
// another area hands over a booking, a collection or the client's picks to start from.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { listAlbumHistory, listBookings, type AlbumSummary, type Booking } from "../../lib";
import { BookingAlbumDialog } from "../../bookings";
import {
  Button,
  ConfirmDeleteDialog,
  EmptyState,
  GuidedTour,
  IconButton,
  isTourCompleted,
  markTourCompleted,
  PlusIcon,
  RefreshIcon,
  SearchIcon,
  joinClassNames,
  modKeyLabel,
} from "../../ui";
import { useAlbumCreateFlow } from "../hooks/use_album_create_flow";
import { useAlbumLibrary } from "../hooks/use_album_library";
import {
  ALBUM_STATUS_FILTERS,
  albumCardTitle,
  buildAlbumSetupTour,
  libraryEmptyState,
  photobookCount,
  shouldOfferSetupTour,
  wizardBookings,
  ALBUM_SETUP_TOUR_ID,
  type AlbumCreateConfig,
} from "../lib";
import { AlbumCard } from "./album_card";
import { AlbumCreateWizard } from "./album_create_wizard";
import { LibrarySelectionBar, useLibrarySelection } from "./library_selection";
import { OpenBookIllustration, SETUP_TOUR_ILLUSTRATIONS } from "./illustrations";

export interface PhotoAlbumsScreenProps {
  onOpenAlbum: (albumId: string) => void;
  bookings: Booking[];
  bookingsLoading: boolean;
  sharedBookings: Booking[];
  active?: boolean;
  initialCreateConfig: AlbumCreateConfig | null;
  onInitialCreateConfigConsumed: () => void;
}

export function PhotoAlbumsScreen(props: PhotoAlbumsScreenProps) {
  const { active = true, initialCreateConfig, onInitialCreateConfigConsumed } = props;
  const [mode, setMode] = useState<"library" | "create">("library");
  const [standalone, setStandalone] = useState<Booking[]>([]);
  const bookings = useMemo(
    () => wizardBookings(props.bookings, props.sharedBookings, standalone),
    [props.bookings, props.sharedBookings, standalone],
  );
  const flow = useAlbumCreateFlow(
    bookings,
    useCallback(() => setMode("library"), []),
  );
  const library = useAlbumLibrary();
  const selection = useLibrarySelection(library.albums);
  const [tourOpen, setTourOpen] = useState(false);
  const tourOffered = useRef(false);
  const mounted = useRef(true);
  // Set once the stored tours were read: a first visit has decided whether the tour opens.
  const [tourChecked, setTourChecked] = useState(false);
  const [opening, setOpening] = useState<string | null>(null);
  const [deleting, setDeleting] = useState<AlbumSummary | null>(null);
  const [deleteBusy, setDeleteBusy] = useState(false);
  const [previewAlbum, setPreviewAlbum] = useState<AlbumSummary | null>(null);
  const tour = useMemo(() => buildAlbumSetupTour(modKeyLabel()), []);

  const startCreating = () => {
    flow.handleOpenCreateDialog();
    setMode("create");
  };

  useEffect(() => {
    if (!initialCreateConfig) return;
    flow.seedFromInitialConfig(initialCreateConfig);
    setMode("create");
    onInitialCreateConfigConsumed();
  }, [initialCreateConfig, flow, onInitialCreateConfigConsumed]);

  useEffect(() => {
    if (mode !== "create") return;
    let live = true;
    listBookings({ standaloneOnly: true, limit: 100 })
      .then((list) => live && setStandalone(list))
      .catch(() => {});
    return () => {
      live = false;
    };
  }, [mode]);

  // The setup tour opens once, on a first visit to an empty library.
  const offer = shouldOfferSetupTour({
    active,
    loading: library.loading,
    error: library.error,
    creating: mode !== "library",
    albumCount: library.albums.length,
    filtered: library.filtered,
  });
  useEffect(() => {
    if (!offer || tourOffered.current) return;
    tourOffered.current = true;
    void isTourCompleted(ALBUM_SETUP_TOUR_ID).then((done) => {
      if (!mounted.current) return;
      if (!done) setTourOpen(true);
      setTourChecked(true);
    });
  }, [offer]);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  const closeTour = () => {
    setTourOpen(false);
    void markTourCompleted(ALBUM_SETUP_TOUR_ID);
  };

  const openAlbum = async (album: AlbumSummary) => {
    if (opening) return;
    setOpening(album.album_id);
    try {
      const history = await listAlbumHistory();
      if (history.some((entry) => entry.albumId === album.album_id)) {
        props.onOpenAlbum(album.album_id);
        return;
      }
    } catch {
      // Without the history, the booking's album dialog shows the album instead.
    } finally {
      setOpening(null);
    }
    setPreviewAlbum(album);
  };

  const confirmDelete = async () => {
    if (!deleting) return;
    setDeleteBusy(true);
    const removed = await library.remove(deleting);
    setDeleteBusy(false);
    // The dialog closes itself after its action unless the action throws: a refusal keeps it.
    if (!removed) throw new Error("The photobook was not deleted");
    setDeleting(null);
  };

  const tourView = (
    <GuidedTour
      tour={tour}
      open={tourOpen}
      onClose={closeTour}
      illustrations={SETUP_TOUR_ILLUSTRATIONS}
    />
  );

  // The tour sits at the same place in both modes, so that the switch to creation, which its own
  // "Create photobook" step asks for, carries it on to its next step instead of starting it over.
  if (mode === "create") {
    return (
      <>
        <div className="h-full overflow-y-auto" data-testid="photo-albums-screen">
          <AlbumCreateWizard
            flow={flow}
            bookings={bookings}
            bookingsLoading={props.bookingsLoading}
          />
        </div>
        {tourView}
      </>
    );
  }

  const empty = libraryEmptyState({ filtered: library.filtered, error: library.error });
  const firstLoad = library.loading && library.albums.length === 0;
  return (
    <>
      <div
        className="flex min-h-full flex-col gap-5 px-8 py-6"
        data-testid="photo-albums-screen"
        data-tour-checked={tourChecked || undefined}
      >
        <div className="flex flex-col gap-3">
          <div className="flex items-center gap-3">
            <div className="flex h-10 w-10 items-center justify-center rounded-xl bg-nobra-primary/10 text-nobra-fg">
              <OpenBookIllustration className="h-7 w-7" />
            </div>
            <div className="mr-auto flex flex-col">
              <h1 className="text-[22px] font-semibold tracking-tight">Photo Albums</h1>
              <p className="text-[12px] text-nobra-gray-400">Every photobook across your studio</p>
            </div>
            <IconButton aria-label="Refresh" title="Refresh" onClick={library.refresh}>
              <RefreshIcon className="h-4 w-4" />
            </IconButton>
            <Button
              variant="secondary"
              size="sm"
              title="Step-by-step guide to making a photobook"
              onClick={() => setTourOpen(true)}
            >
              Guide
            </Button>
            <Button size="sm" data-tour="albums-create" onClick={startCreating}>
              <PlusIcon className="h-3.5 w-3.5" />
              Create photobook
            </Button>
          </div>
          <div className="flex flex-wrap items-center gap-3">
            <div className="relative w-[280px]">
              <SearchIcon className="pointer-events-none absolute top-1/2 left-2.5 h-3.5 w-3.5 -translate-y-1/2 text-nobra-gray-500" />
              <input
                type="search"
                value={library.search}
                onChange={(e) => library.setSearch(e.target.value)}
                placeholder="Search photobooks, clients, bookings…"
                aria-label="Search photobooks, clients, bookings…"
                className="h-8 w-full rounded-[10px] bg-nobra-overlay pr-3 pl-8 text-[13px] ring-1 ring-nobra-border outline-none placeholder:text-nobra-gray-500 focus:ring-nobra-primary [&::-webkit-search-cancel-button]:hidden"
              />
            </div>
            <div role="tablist" aria-label="Filter by status" className="flex items-center gap-1">
              {ALBUM_STATUS_FILTERS.map((filter) => (
                <button
                  key={filter.value}
                  type="button"
                  role="tab"
                  aria-selected={library.status === filter.value}
                  onClick={() => library.setStatus(filter.value)}
                  className={joinClassNames(
                    "inline-flex h-7 items-center rounded-button px-3 text-[12px] font-medium whitespace-nowrap",
                    library.status === filter.value
                      ? "bg-nobra-fg text-nobra-bg"
                      : "text-nobra-gray-400 ring-1 ring-nobra-border hover:text-nobra-fg",
                  )}
                >
                  {filter.label}
                </button>
              ))}
            </div>
            {!library.loading ? (
              <span className="ml-auto text-[12px] text-nobra-gray-400" data-testid="album-count">
                {photobookCount(library.total)}
              </span>
            ) : null}
            <LibrarySelectionBar
              selection={selection}
              hasAlbums={library.albums.length > 0}
              onDelete={library.removeMany}
            />
          </div>
        </div>

        {firstLoad ? (
          <div
            className="grid gap-4"
            style={{ gridTemplateColumns: "repeat(auto-fill, minmax(220px, 1fr))" }}
          >
            {Array.from({ length: 6 }, (_, i) => (
              <div key={i} className="aspect-[4/4] animate-pulse rounded-2xl bg-nobra-overlay" />
            ))}
          </div>
        ) : library.albums.length === 0 ? (
          <div className="flex flex-1 items-center justify-center">
            <EmptyState
              icon={<OpenBookIllustration className="h-10 w-10" />}
              title={empty.title}
              description={empty.description}
              actionLabel={empty.showCreate ? "Create photobook" : undefined}
              onAction={empty.showCreate ? startCreating : undefined}
            />
          </div>
        ) : (
          <>
            <div
              className="grid gap-4"
              style={{ gridTemplateColumns: "repeat(auto-fill, minmax(220px, 1fr))" }}
              data-testid="album-library"
            >
              {library.albums.map((album) => (
                <AlbumCard
                  key={album.album_id}
                  album={album}
                  deleting={deleteBusy && deleting?.album_id === album.album_id}
                  busy={opening !== null || deleteBusy}
                  onClick={() => void openAlbum(album)}
                  onDelete={() => setDeleting(album)}
                  selection={selection.selectionOf(album)}
                />
              ))}
            </div>
            {library.hasMore ? (
              <div className="flex justify-center">
                <Button
                  variant="secondary"
                  size="sm"
                  loading={library.loadingMore}
                  onClick={library.loadMore}
                >
                  {library.loadingMore ? "Loading…" : "Load more"}
                </Button>
              </div>
            ) : null}
          </>
        )}

        <ConfirmDeleteDialog
          open={deleting !== null}
          title="Delete photobook?"
          body={
            deleting
              ? `Delete "${albumCardTitle(deleting)}"? This can't be undone. The original photos won't be affected.`
              : undefined
          }
          confirmLabel="Delete"
          onConfirm={confirmDelete}
          onClose={() => {
            if (!deleteBusy) setDeleting(null);
          }}
        />
        {previewAlbum ? (
          <BookingAlbumDialog
            album={previewAlbum}
            onClose={() => setPreviewAlbum(null)}
            onRegenerate={() => {
              const album = previewAlbum;
              setPreviewAlbum(null);
              const events = album.source_event_ids ?? [];
              flow.seedFromInitialConfig({
                bookingId: album.booking_id,
                ...(events.length === 1 ? { sourceEventId: events[0] } : {}),
              });
              setMode("create");
            }}
          />
        ) : null}
      </div>
      {tourView}
    </>
  );
}
