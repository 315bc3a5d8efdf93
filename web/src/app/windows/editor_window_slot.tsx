// The cover editor and album editor windows load the same page; their own screens arrive with
// the galleries and photobook designer. Until then each window says plainly what it is.
import type { ReactNode } from "react";
import { EmptyState, WindowTitleBar } from "../../ui";
import type { AlbumEditorParams, CoverEditorParams } from "../lib";

function EditorWindowSlot({
  testId,
  title,
  children,
}: {
  testId: string;
  title: string;
  children: ReactNode;
}) {
  return (
    <div className="flex h-full flex-col bg-nobra-bg text-nobra-fg" data-testid={testId}>
      <WindowTitleBar title={title} />
      <div className="flex min-h-0 flex-1 items-center justify-center p-8">{children}</div>
    </div>
  );
}

export function CoverEditorWindowSlot(params: CoverEditorParams) {
  return (
    <EditorWindowSlot testId="cover-editor-window" title="Cover editor">
      <EmptyState
        title={params.eventTitle}
        description={`The cover editor for this gallery (${params.photoCount} photos) opens here.`}
      />
    </EditorWindowSlot>
  );
}

export function AlbumEditorWindowSlot({ sessionId }: AlbumEditorParams) {
  return (
    <EditorWindowSlot testId="album-editor-window" title="Album editor">
      <EmptyState
        title="Album editor"
        description="The photobook designer for this album opens here."
      />
      <span className="sr-only" data-testid="album-editor-session">
        {sessionId}
      </span>
    </EditorWindowSlot>
  );
}
