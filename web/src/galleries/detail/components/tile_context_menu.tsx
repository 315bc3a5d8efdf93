// The menu of one tile, opened by a right-click at the pointer; closes on a click outside or
// Escape.
import { useRef } from "react";
import { createPortal } from "react-dom";
import { DROPDOWN_LAYER_Z, usePickerDismiss } from "../../../ui";
import type { TileMenuAt } from "../lib/detail_screen_state";
import { MENU_PANEL, MenuItem, MenuNote } from "./menu_parts";

export type TileMenuState = TileMenuAt;

export interface TileContextMenuProps {
  menu: TileMenuState;
  onClose: () => void;
  hasUrl: boolean;
  isVideo: boolean;
  downloading: boolean;
  onDownload: () => void;
  bulkSelected: boolean;
  onToggleSelect: () => void;
  onSelectAll: () => void;
  coverAction: "set" | "view" | null;
  onCover?: () => void;
  canRemove: boolean;
  onRemove: () => void;
  clientSelectedNote: boolean;
}

export function TileContextMenu(props: TileContextMenuProps) {
  const { menu, onClose } = props;
  const root = useRef<HTMLDivElement>(null);
  usePickerDismiss(true, root, onClose);
  const run = (action: () => void) => () => {
    onClose();
    action();
  };
  const hasId = !!menu.file.file_id;
  const items = [];
  if (props.hasUrl) {
    items.push(
      <MenuItem key="download" disabled={props.downloading} onClick={run(props.onDownload)}>
        Download
      </MenuItem>,
    );
  } else if (props.isVideo) {
    items.push(<MenuNote key="processing">Video still processing</MenuNote>);
  }
  if (hasId) {
    items.push(
      <MenuItem key="select" onClick={run(props.onToggleSelect)}>
        {props.bulkSelected ? "Deselect" : "Select"}
      </MenuItem>,
      <MenuItem key="select-all" onClick={run(props.onSelectAll)}>
        Select all
      </MenuItem>,
    );
  }
  if (props.coverAction && props.onCover) {
    items.push(
      <MenuItem key="cover" onClick={run(props.onCover)}>
        {props.coverAction === "view" ? "View album cover" : "Set as album cover"}
      </MenuItem>,
    );
  }
  if (props.canRemove) {
    items.push(
      <MenuItem key="remove" destructive onClick={run(props.onRemove)}>
        Remove from gallery
      </MenuItem>,
    );
  } else if (props.clientSelectedNote) {
    items.push(<MenuNote key="kept">Selected photos can&apos;t be removed</MenuNote>);
  }
  if (items.length === 0) items.push(<MenuNote key="none">No actions for this gallery</MenuNote>);

  const left = Math.min(menu.x, window.innerWidth - 220);
  const top = Math.min(menu.y, window.innerHeight - 40 * items.length - 16);
  return createPortal(
    <div
      ref={root}
      role="menu"
      data-testid="tile-context-menu"
      className={`fixed ${MENU_PANEL}`}
      style={{ left, top: Math.max(8, top), zIndex: DROPDOWN_LAYER_Z }}
    >
      {items}
    </div>,
    document.body,
  );
}
