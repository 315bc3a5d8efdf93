// The scheduling area: the setup wizard until it has been finished once, then the settings of
// the public booking page, each saved as soon as it changes.
import { useEffect, useState, type ReactNode } from "react";
import { clipboard, GALLERY_BASE, openInBrowser, type Availability } from "../../lib";
import {
  Button,
  Card,
  ChevronLeftIcon,
  CheckIcon,
  IconButton,
  LinkIcon,
  SectionLabel,
  SelectField,
  Switch,
  TextField,
  useToast,
} from "../../ui";
import { useAvailability } from "../hooks/use_availability";
import { useAvailabilitySaver } from "../hooks/use_availability_saver";
import { usePublicBookingSlug } from "../hooks/use_public_booking_slug";
import { timezoneChoices } from "../lib/availability_rules";
import { bookingLink, bookingLinkLabel } from "../lib/booking_link";
import { numberFieldText, numberFieldValue, type NumberField } from "../lib/number_fields";
import { CalendarSyncCard } from "./calendar_sync_card";
import { DateOverridesEditor } from "./date_overrides_editor";
import { SchedulingSetupWizard } from "./scheduling_setup_wizard";
import { SchedulingIllustration } from "./scheduling_illustrations";
import { WeeklyRulesEditor } from "./weekly_rules_editor";

export interface SchedulingScreenProps {
  onBack?: () => void;
}

const COPIED_HIGHLIGHT_MS = 1_500;

export function SchedulingScreen({ onBack }: SchedulingScreenProps) {
  const { availability, isLoading, refresh } = useAvailability();
  if (availability && availability.hasCompletedSchedulingOnboarding !== true) {
    return (
      <div className="h-full overflow-y-auto" data-testid="scheduling-setup">
        <SchedulingSetupWizard availability={availability} onComplete={refresh} />
      </div>
    );
  }
  return (
    <SchedulingSettings
      loaded={availability}
      isLoading={isLoading}
      reload={refresh}
      onBack={onBack}
    />
  );
}

interface SchedulingSettingsProps {
  loaded: Availability | null;
  isLoading: boolean;
  reload: () => Promise<void>;
  onBack?: () => void;
}

function SchedulingSettings({ loaded, isLoading, reload, onBack }: SchedulingSettingsProps) {
  const { local, saving, change, changeNumber } = useAvailabilitySaver(loaded, reload);
  const slug = usePublicBookingSlug();
  const { showToast } = useToast();
  const [drafts, setDrafts] = useState<Partial<Record<NumberField, string>>>({});
  const [copied, setCopied] = useState(false);

  // A record from the service replaces whatever was typed.
  useEffect(() => setDrafts({}), [loaded]);

  useEffect(() => {
    if (!copied) return;
    const timer = setTimeout(() => setCopied(false), COPIED_HIGHLIGHT_MS);
    return () => clearTimeout(timer);
  }, [copied]);

  const locked = isLoading || saving;
  const timezone = local?.timezone ?? "";
  const enabled = local?.schedulingEnabled === true;
  const link = enabled && slug ? bookingLink(GALLERY_BASE, slug) : null;
  const fullPayment = local ? local.selfServeDepositPercent == null : true;

  const numberText = (field: NumberField) =>
    drafts[field] ?? (local ? numberFieldText(field, local) : "");

  const typeNumber = (field: NumberField, text: string) => {
    setDrafts((now) => ({ ...now, [field]: text }));
    const value = numberFieldValue(field, text);
    if (value !== null) changeNumber({ [field]: value });
  };

  const numberInput = (field: NumberField, label: string, min: number, max?: number) => (
    <TextField
      label={label}
      type="number"
      min={min}
      max={max}
      value={numberText(field)}
      disabled={!local}
      onChange={(e) => typeNumber(field, e.target.value)}
    />
  );

  const copyLink = async () => {
    if (!link) return;
    try {
      await clipboard.writeText(link);
      setCopied(true);
      showToast("Link copied", "success");
    } catch {
      showToast("Could not copy the link", "error");
    }
  };

  return (
    <div className="flex h-full flex-col" data-testid="scheduling-screen">
      <header className="sticky top-0 z-10 flex items-center gap-3 border-b border-nobra-border bg-nobra-bg px-6 py-4">
        {onBack && (
          <IconButton aria-label="Back to studio settings" onClick={onBack}>
            <ChevronLeftIcon className="h-4 w-4" />
          </IconButton>
        )}
        <SchedulingIllustration />
        <div>
          <h1 className="text-[17px] font-semibold text-nobra-fg">Scheduling</h1>
          <p className="text-[13px] text-nobra-gray-400">
            Let clients book sessions directly from your availability.
          </p>
        </div>
      </header>
      <div className="flex-1 overflow-y-auto">
        <div className="mx-auto flex max-w-2xl flex-col gap-6 px-6 py-6">
          <Section label="Booking link">
            <Card className="flex flex-col gap-3 p-4">
              <div className="flex items-center gap-3">
                <div className="flex-1">
                  <div className="text-[13px] font-medium text-nobra-fg">Enable scheduling</div>
                  <div className="text-[12px] text-nobra-gray-400">
                    Turns on your public booking page.
                  </div>
                </div>
                <Switch
                  checked={enabled}
                  aria-label="Enable scheduling"
                  disabled={locked || !local || !timezone}
                  onChange={(on) => change({ schedulingEnabled: on })}
                />
              </div>
              {link && (
                <div className="flex items-center gap-2" data-testid="booking-link">
                  <span className="min-w-0 flex-1 truncate text-[13px] text-nobra-fg select-text">
                    {bookingLinkLabel(link)}
                  </span>
                  <IconButton
                    size="sm"
                    aria-label="Copy booking link"
                    active={copied}
                    onClick={() => void copyLink()}
                  >
                    {copied ? <CheckIcon className="h-4 w-4" /> : <LinkIcon className="h-4 w-4" />}
                  </IconButton>
                  <Button variant="ghost" size="sm" onClick={() => void openInBrowser(link)}>
                    Preview
                  </Button>
                </div>
              )}
              {local && !timezone && (
                <p className="text-[12px] text-nobra-yellow">
                  Set your timezone below before turning scheduling on.
                </p>
              )}
            </Card>
          </Section>

          <Section label="Timezone">
            <SelectField
              aria-label="Timezone"
              value={timezone}
              disabled={locked || !local}
              onChange={(e) => change({ timezone: e.target.value })}
            >
              <option value="" disabled>
                Select a timezone
              </option>
              {timezoneChoices(local?.timezone).map((zone) => (
                <option key={zone} value={zone}>
                  {zone}
                </option>
              ))}
            </SelectField>
          </Section>

          <Section label="Slot length">
            <p className="text-[13px] text-nobra-gray-400">
              Default slot length on the calendar. Packages with their own session duration (set on
              your rate card) override this when a client picks one; you still set the location and
              payment when you review the booking.
            </p>
            {numberInput("durationMinutes", "Duration (minutes)", 5)}
          </Section>

          <Section label="Weekly hours">
            {local && (
              <WeeklyRulesEditor
                weeklyRules={local.weeklyRules ?? []}
                onChange={(weeklyRules) => change({ weeklyRules })}
              />
            )}
          </Section>

          <Section label="Date overrides">
            <p className="text-[13px] text-nobra-gray-400">
              Set the dates and hours you won&apos;t be available, so they don&apos;t show up on
              your scheduling link.
            </p>
            {local && (
              <DateOverridesEditor
                dateOverrides={local.dateOverrides ?? []}
                onChange={(dateOverrides) => change({ dateOverrides })}
              />
            )}
          </Section>

          <Section label="Connect calendars">
            <CalendarSyncCard />
          </Section>

          <Section label="Payment">
            <Card className="flex flex-col gap-3 p-4">
              <div className="flex items-center gap-3">
                <div className="flex-1">
                  <div className="text-[13px] font-medium text-nobra-fg">
                    Require full payment upfront
                  </div>
                  <div className="text-[12px] text-nobra-gray-400">
                    Once you approve a self-serve booking, the client pays in full to secure it.
                    Turn off to collect a deposit instead, with the balance due later.
                  </div>
                </div>
                <Switch
                  checked={fullPayment}
                  aria-label="Require full payment upfront"
                  disabled={locked || !local}
                  onChange={(on) => {
                    setDrafts((now) => ({ ...now, selfServeDepositPercent: undefined }));
                    change({ selfServeDepositPercent: on ? null : 50 });
                  }}
                />
              </div>
              {!fullPayment && numberInput("selfServeDepositPercent", "Deposit (%)", 1, 99)}
            </Card>
          </Section>

          <Section label="Booking rules">
            {numberInput("minNoticeHours", "Minimum notice (hours)", 0)}
            {numberInput("maxAdvanceDays", "Maximum advance booking (days)", 1)}
            {numberInput("bufferMinutes", "Buffer between bookings (minutes)", 0)}
          </Section>
        </div>
      </div>
    </div>
  );
}

function Section({ label, children }: { label: string; children: ReactNode }) {
  return (
    <section className="flex flex-col gap-3">
      <SectionLabel>{label}</SectionLabel>
      {children}
    </section>
  );
}
