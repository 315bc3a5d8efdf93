// The marks of a booking's status and of the channel it came through, drawn with the kit's icons.
import type { ReactNode } from "react";
import {
  BellIcon,
  CameraIcon,
  CardIcon,
  CheckIcon,
  ClockIcon,
  CloseIcon,
  EyeIcon,
  InstagramIcon,
  MailIcon,
  PencilIcon,
  UsersIcon,
  WarningIcon,
} from "../../../ui";
import type { BookingGlyph, ChannelGlyph } from "../../lib";

const STATUS_GLYPHS: Record<BookingGlyph, (props: { className?: string }) => ReactNode> = {
  clock: ClockIcon,
  pencil: PencilIcon,
  check: CheckIcon,
  cross: CloseIcon,
  bell: BellIcon,
  card: CardIcon,
  warning: WarningIcon,
  eye: EyeIcon,
  camera: CameraIcon,
};

export function StatusGlyph({
  glyph: name,
  className,
}: {
  glyph: BookingGlyph;
  className?: string;
}) {
  const Glyph = STATUS_GLYPHS[name];
  return <Glyph className={className} />;
}

export const CHANNEL_GLYPHS: Record<ChannelGlyph, (props: { className?: string }) => ReactNode> = {
  instagram: InstagramIcon,
  email: MailIcon,
  referral: UsersIcon,
  direct: ClockIcon,
};
