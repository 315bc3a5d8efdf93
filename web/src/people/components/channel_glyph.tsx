// A small mark of the channel a person came from.
import { CHANNEL_LABELS, type Channel } from "../../lib";
import { GlobeGlyph, InstagramGlyph, PenGlyph, WhatsAppGlyph } from "./people_glyphs";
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
    instagram: InstagramGlyph,
    whatsapp: WhatsAppGlyph,
    website: GlobeGlyph,
    email: MailIcon,
    manual: PenGlyph,
  }[channel];
  return (
    <span className={TEXT[channel]} title={`From ${CHANNEL_LABELS[channel]}`}>
      <Glyph className="h-3.5 w-3.5" />
    </span>
  );
}
