// Where a booking's client came from, as a small glyph.
import { joinClassNames } from "../../../ui";
import { bookingChannelGlyph, type BookingRecord, type ChannelGlyph } from "../../lib";
import { CHANNEL_GLYPHS } from "./glyphs";

const LOOK: Record<ChannelGlyph, { label: string; tone: string }> = {
  instagram: { label: "Instagram", tone: "text-nobra-green" },
  email: { label: "Email", tone: "text-nobra-primary" },
  referral: { label: "Referral", tone: "text-nobra-primary" },
  direct: { label: "Direct", tone: "text-nobra-gray-400" },
};

const SIZES = { xs: "h-3.5 w-3.5", sm: "h-4 w-4", md: "h-[18px] w-[18px]" } as const;

export function BookingChannelGlyph({
  booking,
  size = "sm",
}: {
  booking: BookingRecord;
  size?: keyof typeof SIZES;
}) {
  const kind = bookingChannelGlyph(booking);
  const Glyph = CHANNEL_GLYPHS[kind];
  const { label, tone } = LOOK[kind];
  return (
    <span
      role="img"
      aria-label={label}
      title={label}
      className={joinClassNames("inline-flex", tone)}
    >
      <Glyph className={SIZES[size]} />
    </span>
  );
}
