// What a packages or add-ons section shows while the catalogue has none: a title, a line, and
// the way to add one where the user may.
import { Button } from "../../../ui";

export function EmptyCatalogueCard({
  title,
  text,
  action,
  onAction,
}: {
  title: string;
  text: string;
  action?: string;
  onAction: () => void;
}) {
  return (
    <div className="flex flex-col items-start gap-2 rounded-[12px] border border-dashed border-nobra-border p-4">
      <p className="text-[13px] font-medium text-nobra-fg">{title}</p>
      <p className="text-[12px] text-nobra-gray-400">{text}</p>
      {action && (
        <Button size="sm" variant="secondary" onClick={onAction}>
          {action}
        </Button>
      )}
    </div>
  );
}
