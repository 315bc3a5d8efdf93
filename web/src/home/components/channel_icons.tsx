// The four lead channels' glyphs, drawn in the current text colour.
import { InstagramIcon, LinkIcon, MailIcon, WhatsAppIcon } from "../../ui";
import type { LeadPlatform } from "../lib/lead_channels";

export function ChannelIcon({
  platform,
  className,
}: {
  platform: LeadPlatform;
  className?: string;
}) {
  switch (platform) {
    case "instagram":
      return <InstagramIcon className={className ?? "h-4 w-4"} />;
    case "whatsapp":
      return <WhatsAppIcon className={className ?? "h-4 w-4"} />;
    case "email":
      return <MailIcon className={className ?? "h-4 w-4"} />;
    case "website":
      return <LinkIcon className={className ?? "h-4 w-4"} />;
  }
}
