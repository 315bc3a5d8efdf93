// One client in the list: picture, name, how to reach them and what they paid or owe.
import { memo } from "react";
import type { Client } from "../../lib";
import { Avatar, formatAmount, StatusPill } from "../../ui";
import { clientContactLine, isSharedClient } from "../lib/clients";
import { activateOnKeys } from "./card_keys";
import { personAvatarClassName } from "../lib/person_avatar";

export interface ClientRowProps {
  client: Client;
  /** Opens the client; handed the same function on every draw, a row draws again only when its client changes. */
  onOpen?: (client: Client) => void;
}

let rowDraws = 0;

/** The rows drawn since the last call. */
export function takeClientRowDraws(): number {
  const drawn = rowDraws;
  rowDraws = 0;
  return drawn;
}

export const ClientRow = memo(function ClientRow({ client, onOpen }: ClientRowProps) {
  rowDraws += 1;
  const name = client.name ?? "";
  const outstanding = client.outstanding ?? 0;
  const collected = client.totalRevenue ?? 0;
  const open = onOpen && (() => onOpen(client));
  const button = open
    ? { role: "button", tabIndex: 0, onClick: open, onKeyDown: activateOnKeys(open) }
    : {};
  return (
    <div
      {...button}
      data-testid="client-row"
      className="flex items-center gap-3 rounded-[12px] px-3 py-2.5 outline-none hover:bg-nobra-overlay-hover focus-visible:ring-2 focus-visible:ring-nobra-primary/40"
    >
      <Avatar
        name={name}
        src={client.avatarUrl}
        initialsRule="leading"
        className={personAvatarClassName("sm")}
      />
      <div className="min-w-0 flex-1">
        <div className="flex items-center gap-2">
          <span
            className="truncate text-[13px] font-medium text-nobra-fg"
            data-testid="client-name"
          >
            {name}
          </span>
          {isSharedClient(client) && <StatusPill tone="shared">Shared</StatusPill>}
        </div>
        <p className="truncate text-[12px] text-nobra-gray-400">{clientContactLine(client)}</p>
      </div>
      <div className="flex shrink-0 gap-1.5">
        {outstanding > 0 && (
          <span className="rounded-full bg-nobra-red-soft px-2 py-0.5 text-[11px] font-medium text-nobra-red tabular-nums">
            {formatAmount(outstanding)} due
          </span>
        )}
        {collected > 0 && (
          <span className="rounded-full bg-nobra-green-soft px-2 py-0.5 text-[11px] font-medium text-nobra-green tabular-nums">
            {formatAmount(collected)} collected
          </span>
        )}
        {outstanding <= 0 && collected <= 0 && (
          <span className="text-[11px] text-nobra-gray-500">No payments yet</span>
        )}
      </div>
    </div>
  );
});
