// Home: the greeting and the two common actions, what is left to set up, money, galleries by
// stage, the booking link, the next shoots and the lead channels, in one scrolling page.
import { useState } from "react";
import type { Booking } from "../../lib";
import { useCalendars } from "../../bookings";
import { CalendarIcon, UploadIcon } from "../../ui";
import { useHomeData } from "../hooks/use_home_data";
import { useHomePaintedMark } from "../hooks/use_home_painted_mark";
import { useLeadChannels } from "../hooks/use_lead_channels";
import { greetingHeading, greetingName, pipelineCounts } from "../lib/home_texts";
import { channelState, integrationOf } from "../lib/lead_channels";
import { BookingLinkStats } from "./booking_link_stats";
import { GalleryPipeline } from "./gallery_pipeline";
import { IntegrationSettingsPanel } from "./integration_settings_panel";
import { LeadFunnel } from "./lead_funnel";
import { MoneySummary } from "./money_summary";
import { SetupChecklist } from "./setup_checklist";
import { UpcomingShoots } from "./upcoming_shoots";
import { MoonArt, SignOutIcon, SunArt } from "./home_art";

export interface HomeDashboardProps {
  userDisplayName?: string | null;
  studioName?: string | null;
  ownedBookingCount?: number;
  onSelectBooking?: (booking: Booking) => void;
  onNavigateToMoney?: () => void;
  onNavigateToLeads?: () => void;
  onNavigateToBookings?: () => void;
  onSignOut?: () => void;
  onNewBooking?: () => void;
  onUploadGallery?: () => void;
  /** The developer switch that keeps the set-up checklist on screen. */
  onboardingForced?: boolean;
}

export function HomeDashboard(props: HomeDashboardProps) {
  const [hour] = useState(() => new Date().getHours());
  const data = useHomeData();
  const actions = useLeadChannels(data);
  const { calendars, defaultCalendarId } = useCalendars();
  const name = greetingName(props.studioName, props.userDisplayName);
  const channelData = {
    integrations: data.integrations,
    channels: data.channels,
    leadCapture: data.leadCapture,
  };
  useHomePaintedMark(!data.upcomingLoading && data.money !== null && data.leadCapture !== null);
  const instagram = channelState("instagram", channelData);
  const whatsapp = channelState("whatsapp", channelData);
  return (
    <div className="relative h-full overflow-y-auto" data-testid="home-dashboard">
      <div className="mx-auto flex max-w-[1120px] flex-col gap-8 px-8 pt-8 pb-24">
        <header className="flex flex-wrap items-center gap-4">
          {hour < 18 ? <SunArt /> : <MoonArt />}
          <div className="flex min-w-0 flex-1 flex-col gap-1">
            <h1 className="text-[26px] font-semibold text-nobra-fg" data-testid="home-greeting">
              {greetingHeading(hour, name)}
            </h1>
            <p className="text-[14px] text-nobra-gray-400">Here's what's coming up.</p>
          </div>
          <div className="flex gap-2">
            {props.onNewBooking && (
              <button
                type="button"
                onClick={props.onNewBooking}
                className="flex items-center gap-2 rounded-[12px] bg-nobra-primary px-4 py-2.5 text-[13px] font-medium text-white hover:bg-nobra-primary-hover"
              >
                <CalendarIcon className="h-4 w-4" />
                New booking
              </button>
            )}
            {props.onUploadGallery && (
              <button
                type="button"
                onClick={props.onUploadGallery}
                className="flex items-center gap-2 rounded-[12px] bg-nobra-blue px-4 py-2.5 text-[13px] font-medium text-white hover:opacity-90"
              >
                <UploadIcon className="h-4 w-4" />
                Upload gallery
              </button>
            )}
          </div>
        </header>
        <SetupChecklist
          ownedBookingCount={props.ownedBookingCount ?? 0}
          deliveredGalleryCount={pipelineCounts(data.selections).delivered}
          onboardingForced={props.onboardingForced}
        />
        {data.money && (
          <MoneySummary money={data.money} onNavigateToMoney={props.onNavigateToMoney} />
        )}
        <GalleryPipeline groups={data.selections} />
        <BookingLinkStats />
        <div className="flex flex-col gap-6 lg:flex-row">
          <div className="min-w-0 flex-1">
            <UpcomingShoots
              bookings={data.upcoming}
              loading={data.upcomingLoading}
              calendars={calendars}
              defaultCalendarId={defaultCalendarId}
              onSelectBooking={props.onSelectBooking}
              onNavigateToBookings={props.onNavigateToBookings}
            />
          </div>
          <LeadFunnel
            newLeads={data.newLeads}
            integrations={data.integrations}
            channels={data.channels}
            leadCapture={data.leadCapture}
            actions={actions}
            onNavigateToLeads={props.onNavigateToLeads}
          />
        </div>
      </div>
      {props.onSignOut && (
        <button
          type="button"
          aria-label="Sign out"
          title="Sign out"
          onClick={props.onSignOut}
          className="fixed right-6 bottom-6 z-10 flex h-11 w-11 items-center justify-center rounded-full bg-nobra-card text-nobra-gray-300 shadow-lg ring-1 ring-nobra-border hover:text-nobra-fg"
        >
          <SignOutIcon />
        </button>
      )}
      <IntegrationSettingsPanel
        platform={actions.openPlatform}
        onClose={() => actions.setOpenPlatform(null)}
        instagram={integrationOf(data.integrations, "instagram")}
        whatsapp={integrationOf(data.integrations, "whatsapp")}
        instagramEnabled={instagram.enabled}
        instagramDisabledByOperator={instagram.unavailable}
        instagramBusy={actions.busy.instagram}
        instagramPolling={actions.polling.instagram}
        onConnectInstagram={() => void actions.connect("instagram")}
        onDisconnectInstagram={() => void actions.disconnect("instagram")}
        onCheckInstagramNow={() => void actions.checkNow("instagram")}
        whatsappEnabled={whatsapp.enabled}
        whatsappDisabledByOperator={whatsapp.unavailable}
        whatsappBusy={actions.busy.whatsapp}
        whatsappPolling={actions.polling.whatsapp}
        onConnectWhatsApp={() => void actions.connect("whatsapp")}
        onDisconnectWhatsApp={() => void actions.disconnect("whatsapp")}
        onCheckWhatsAppNow={() => void actions.checkNow("whatsapp")}
        onTogglePaused={(platform, paused) => void actions.togglePaused(platform, paused)}
        leadCapture={data.leadCapture}
        inquiryBusy={actions.inquiryBusy}
        onToggleInquiry={(enabled) => void actions.toggleInquiry(enabled)}
        onAcknowledgeGmailForward={() => void actions.acknowledgeGmailForward()}
        acknowledgingGmailForward={actions.acknowledgingGmailForward}
      />
    </div>
  );
}
