// The album editor window with the galleries' music picker in its flip view (albums cannot
// import the galleries area themselves).
import { AlbumEditorWindow, type MusicPickerSlot } from "../../albums";
import { MusicPickerDialog } from "../../galleries";
import type { AlbumMusicChoice } from "../../lib";

function renderMusicPicker(slot: MusicPickerSlot) {
  return (
    <MusicPickerDialog
      open={slot.open}
      onClose={slot.onClose}
      selectionId={slot.selectionId}
      target="photobook"
      onSaveChoice={(choice) => slot.onSaveChoice(choice as AlbumMusicChoice)}
    />
  );
}

export default function AlbumEditorRoot({ sessionId }: { sessionId: string }) {
  return <AlbumEditorWindow sessionId={sessionId} renderMusicPicker={renderMusicPicker} />;
}
