// Asks before the album is laid out again, saying which spreads stay because they are the user's.
import { useState } from "react";
import { Button, ConfirmDialog } from "../../../ui";
import {
  protectedTotal,
  regenerateDialogText,
  type ProtectionCounts,
  type RegenerateMode,
} from "../lib/regenerate";

export interface RegenerateAlbumDialogProps {
  counts: ProtectionCounts;
  spreadCount: number;
  mod: string;
  onRun: (mode: RegenerateMode) => Promise<unknown>;
  onClose: () => void;
}

export function RegenerateAlbumDialog(props: RegenerateAlbumDialogProps) {
  const [running, setRunning] = useState<RegenerateMode | null>(null);
  const text = regenerateDialogText(props.counts, props.spreadCount, props.mod);
  const keeping = protectedTotal(props.counts) > 0;
  const run = async (mode: RegenerateMode) => {
    setRunning(mode);
    try {
      await props.onRun(mode);
    } finally {
      setRunning(null);
      props.onClose();
    }
  };
  return (
    <ConfirmDialog
      open
      title={text.title}
      description={text.text}
      widthClass="w-[400px]"
      onClose={() => running === null && props.onClose()}
      confirmLabel={running === "keep-protected" ? "Regenerating…" : text.confirm}
      confirmVariant={keeping ? "primary" : "destructive"}
      confirming={running !== null}
      onConfirm={() => run(keeping ? "keep-protected" : "everything")}
    >
      {text.tip && <p className="text-[12px] text-nobra-gray-400">{text.tip}</p>}
      {text.replaceAll && (
        <Button
          variant="ghost"
          size="sm"
          disabled={running !== null}
          onClick={() => void run("everything")}
          className="mt-2 underline"
        >
          {running === "everything" ? "Regenerating everything…" : text.replaceAll}
        </Button>
      )}
    </ConfirmDialog>
  );
}
