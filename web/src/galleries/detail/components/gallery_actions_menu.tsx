// The gallery's "…" menu: share link, download and select, copying the client's picks, opening
// in photo editors, activity and notes, and the collection's own actions.
import { useRef, useState, type ReactNode } from "react";
import { DropdownPortal, IconButton, usePickerDismiss } from "../../../ui";
import {
  PHOTO_EDITOR_LABELS,
  type CopyFileNamesFormat,
  type NamesByEmail,
  type PhotoEditor,
} from "../../../upload";
import { MoreIcon } from "../../../ui";
import { MenuDivider, MenuItem, MENU_PANEL } from "./menu_parts";

export interface CopyNamesMenu {
  kind: "selected" | "liked";
  severalPeople: boolean;
  perPerson: NamesByEmail[];
  busy: boolean;
  format: CopyFileNamesFormat;
  onCopy: () => void;
  onCopyPerson: (entry: NamesByEmail) => void;
  onFormat: (format: CopyFileNamesFormat) => void;
}

export interface OpenInMenu {
  busy: Partial<Record<PhotoEditor, boolean>>;
  onOpen: (app: PhotoEditor) => void;
  onChooseCatalog: () => void;
  onChangeOriginals: () => void;
}

export interface GalleryActionsMenuProps {
  share: { onCopy: () => Promise<string | null>; onOpen: () => void } | null;
  fileCount: number;
  onDownloadAll: () => void;
  onSelectFiles: () => void;
  copyNames: CopyNamesMenu | null;
  openIn: OpenInMenu | null;
  onActivity: () => void;
  noteCount: number;
  onNotes: () => void;
  onDesigner?: () => void;
  onViewBooking?: () => void;
  onRename?: () => void;
  onDelete?: () => void;
}

type Section = "people" | "format" | "open-in" | null;

export function GalleryActionsMenu(props: GalleryActionsMenuProps) {
  const [open, setOpen] = useState(false);
  const [section, setSection] = useState<Section>(null);
  const [copiedFor, setCopiedFor] = useState<string | null>(null);
  const anchor = useRef<HTMLDivElement>(null);
  usePickerDismiss(open, anchor, () => setOpen(false));
  const close = () => {
    setOpen(false);
    setSection(null);
  };
  const run = (action: () => void) => () => {
    close();
    action();
  };
  const toggle = (next: Section) => setSection((now) => (now === next ? null : next));

  const rows: ReactNode[] = [];
  const divide = () => {
    if (rows.length > 0 && rows.at(-1) !== "divider") rows.push("divider");
  };
  if (props.share) {
    const share = props.share;
    rows.push(
      <MenuItem
        key="copy-link"
        onClick={() => {
          void share.onCopy().then((name) => {
            if (name === null) return;
            setCopiedFor(name);
            setTimeout(() => setCopiedFor(null), 2000);
          });
        }}
      >
        {copiedFor !== null ? `Copied for ${copiedFor}` : "Copy gallery link"}
      </MenuItem>,
      <MenuItem key="open-link" onClick={run(share.onOpen)}>
        Open in browser
      </MenuItem>,
    );
    divide();
  }
  if (props.fileCount > 0) {
    rows.push(
      <MenuItem key="download-all" onClick={run(props.onDownloadAll)}>
        {`Download all (${props.fileCount})`}
      </MenuItem>,
      <MenuItem key="select-files" onClick={run(props.onSelectFiles)}>
        Select files…
      </MenuItem>,
    );
    divide();
  }
  const copy = props.copyNames;
  if (copy) {
    const kind = copy.kind === "liked" ? "liked file names" : "file names";
    const label = `Copy ${copy.severalPeople ? "all " : ""}${kind}`;
    rows.push(
      <MenuItem key="copy-names" disabled={copy.busy} onClick={run(copy.onCopy)}>
        {copy.busy ? "Copying…" : label}
      </MenuItem>,
    );
    if (copy.perPerson.length > 0) {
      rows.push(
        <MenuItem key="per-person" onClick={() => toggle("people")} trailing="›">
          {`Copy per person (${copy.perPerson.length})`}
        </MenuItem>,
      );
      if (section === "people") {
        for (const entry of copy.perPerson) {
          rows.push(
            <MenuItem
              key={`person-${entry.email}`}
              onClick={run(() => copy.onCopyPerson(entry))}
              trailing={entry.fileNames.length}
            >
              <span className="pl-3">{entry.email}</span>
            </MenuItem>,
          );
        }
      }
    }
    rows.push(
      <MenuItem key="format" onClick={() => toggle("format")} trailing="›">
        Filename copy format
      </MenuItem>,
    );
    if (section === "format") {
      for (const format of ["comma", "space"] as const) {
        rows.push(
          <MenuItem
            key={`format-${format}`}
            onClick={run(() => copy.onFormat(format))}
            trailing={copy.format === format ? "✓" : undefined}
          >
            <span className="pl-3">{format === "comma" ? "Comma" : "Space"}</span>
          </MenuItem>,
        );
      }
    }
    divide();
  }
  const openIn = props.openIn;
  if (openIn) {
    rows.push(
      <MenuItem key="open-in" onClick={() => toggle("open-in")} trailing="›">
        Open in
      </MenuItem>,
    );
    if (section === "open-in") {
      for (const app of ["capture_one", "photoshop", "lightroom"] as const) {
        rows.push(
          <MenuItem key={app} disabled={!!openIn.busy[app]} onClick={run(() => openIn.onOpen(app))}>
            <span className="pl-3">{openIn.busy[app] ? "Opening…" : PHOTO_EDITOR_LABELS[app]}</span>
          </MenuItem>,
        );
      }
      rows.push(
        <MenuItem key="catalog" onClick={run(openIn.onChooseCatalog)}>
          <span className="pl-3">Choose catalog…</span>
        </MenuItem>,
        <MenuItem key="originals" onClick={run(openIn.onChangeOriginals)}>
          <span className="pl-3">Change originals folder</span>
        </MenuItem>,
      );
    }
    divide();
  }
  rows.push(
    <MenuItem key="activity" onClick={run(props.onActivity)}>
      Activity
    </MenuItem>,
  );
  if (props.noteCount > 0) {
    rows.push(
      <MenuItem
        key="notes"
        onClick={run(props.onNotes)}
        trailing={props.noteCount > 9 ? "9+" : props.noteCount}
      >
        Client notes
      </MenuItem>,
    );
  }
  if (props.onDesigner) {
    rows.push(
      <MenuItem key="designer" onClick={run(props.onDesigner)}>
        Gallery designer
      </MenuItem>,
    );
  }
  if (props.onViewBooking) {
    rows.push(
      <MenuItem key="booking" onClick={run(props.onViewBooking)}>
        View booking
      </MenuItem>,
    );
  }
  if (props.onRename) {
    rows.push(
      <MenuItem key="rename" onClick={run(props.onRename)}>
        Rename collection
      </MenuItem>,
    );
  }
  if (props.onDelete) {
    divide();
    rows.push(
      <MenuItem key="delete" destructive onClick={run(props.onDelete)}>
        Delete Gallery
      </MenuItem>,
    );
  }

  return (
    <div ref={anchor}>
      <IconButton
        aria-label="Gallery actions"
        aria-expanded={open}
        active={open}
        onClick={() => (open ? close() : setOpen(true))}
      >
        <MoreIcon className="h-4 w-4" />
      </IconButton>
      <DropdownPortal
        anchorRef={anchor}
        open={open}
        align="end"
        minWidth={220}
        className={`max-h-[70vh] overflow-y-auto ${MENU_PANEL}`}
        role="menu"
        data-testid="gallery-actions-menu"
      >
        {rows.map((row, index) =>
          row === "divider" ? <MenuDivider key={`divider-${index}`} /> : row,
        )}
      </DropdownPortal>
    </div>
  );
}
