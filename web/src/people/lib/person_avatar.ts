// How a client's or a lead's avatar is framed: its size, and a lead's ring in its channel's colour.
import type { Channel } from "../../lib";

const RING: Record<Channel, string> = {
  instagram: "ring-nobra-pink",
  whatsapp: "ring-nobra-green",
  website: "ring-nobra-blue",
  email: "ring-nobra-yellow",
  manual: "ring-nobra-gray-400",
};

export type PersonAvatarSize = "sm" | "lg";

export function personAvatarClassName(size: PersonAvatarSize, channel?: Channel): string {
  const frame = size === "lg" ? "h-14 w-14 text-[18px]" : "h-9 w-9 text-[12px]";
  return channel ? `${frame} ring-2 ring-offset-1 ring-offset-nobra-bg ${RING[channel]}` : frame;
}
