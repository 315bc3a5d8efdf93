// The main window's frame for a signed-in user: title bar, sidebar and the active area.
import { useState } from "react";
import { useGalleryList, useViewedGalleryEvents } from "../../galleries";
import type { User } from "../../lib";
import { WindowTitleBar } from "../../ui";
import { areaVisibility, guardArea, visibleSidebarItems, type AreaId } from "../lib";
import { AreaView } from "./area_view";
import type { OpenGallery } from "./open_gallery";
import { Sidebar } from "./sidebar";

export interface AppShellProps {
  userDisplayName: string | null;
  user: User | null;
}

export function AppShell({ userDisplayName, user }: AppShellProps) {
  const [requestedArea, setRequestedArea] = useState<AreaId>("home");
  const [openGallery, setOpenGallery] = useState<OpenGallery | null>(null);
  const visibility = areaVisibility({
    user: user ?? {},
    membership: null,
    canCreateBookings: true,
    sharedBookingCount: null,
  });
  const activeArea = guardArea(requestedArea, visibility, null);
  const galleryList = useGalleryList(undefined);
  const viewedGalleries = useViewedGalleryEvents(galleryList.groups);
  return (
    <main className="flex h-full flex-col bg-nobra-bg text-nobra-fg">
      <WindowTitleBar />
      <span className="sr-only" data-testid="signed-in-as">
        Signed in as {user?.name ?? userDisplayName ?? "you"}
      </span>
      <div className="flex min-h-0 flex-1">
        <Sidebar
          items={visibleSidebarItems(visibility)}
          activeArea={activeArea}
          onSelect={setRequestedArea}
        />
        <section className="min-w-0 flex-1 overflow-auto">
          <AreaView
            area={activeArea}
            user={user}
            onNavigate={setRequestedArea}
            openGallery={openGallery}
            onOpenGallery={setOpenGallery}
            onCloseGallery={() => setOpenGallery(null)}
            galleryList={galleryList}
            viewedGalleries={viewedGalleries}
          />
        </section>
      </div>
    </main>
  );
}
