// A small mark of the channel a person came from.
import { CHANNEL_LABELS, type Channel } from "../../lib";
import { GlobeIcon, InstagramIcon, PencilIcon, WhatsAppIcon } from "../../ui";
import { MailIcon } from "../../ui";

const TEXT: Record<Channel, string> = {
  instagram: "text-nobra-pink",
  whatsapp: "text-nobra-green",
  website: "text-nobra-blue",
  email: "text-nobra-yellow",
  manual: "text-nobra-gray-400",
};

export function ChannelGlyph({ channel }: { channel: Channel }) {
  const Glyph = {
    instagram: InstagramIcon,
    whatsapp: WhatsAppIcon,
    website: GlobeIcon,
    email: MailIcon,
    manual: PencilIcon,
  }[channel];
  return (
    <span className={TEXT[channel]} title={`From ${CHANNEL_LABELS[channel]}`}>
      <Glyph className="h-3.5 w-3.5" />
    </span>
  );
}
