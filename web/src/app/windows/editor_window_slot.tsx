// The album editor window loads the same page; its own screen arrives with the photobook
// designer. Until then the window says plainly what it is.
import type { ReactNode } from "react";
import { EmptyState, WindowTitleBar } from "../../ui";
import type { AlbumEditorParams } from "../lib";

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
