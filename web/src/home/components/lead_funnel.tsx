// The four lead channels with their switches, and the count of new leads.
import type { Integration, IntegrationChannel, Lead, LeadCapture } from "../../lib";
import type { LeadChannelActions } from "../hooks/use_lead_channels";
import {
  channelState,
  INTEGRATION_LABELS,
  LEAD_PLATFORMS,
  ROW_TONES,
  type LeadPlatform,
} from "../lib/lead_channels";
import { newLeadsLink } from "../lib/home_texts";
import { ChannelIcon } from "./channel_icons";
import { IntegrationRow } from "./integration_row";

export interface LeadFunnelProps {
  newLeads: readonly Lead[];
  integrations: Integration[];
  channels: IntegrationChannel[];
  leadCapture: LeadCapture | null;
  actions: LeadChannelActions;
  onNavigateToLeads?: () => void;
}

export function LeadFunnel(props: LeadFunnelProps) {
  const { actions } = props;
  const data = {
    integrations: props.integrations,
    channels: props.channels,
    leadCapture: props.leadCapture,
  };
  // The switch opens the channel's panel first, so the user sees what it does.
  const toggle = (platform: LeadPlatform, on: boolean) => {
    actions.setOpenPlatform(platform);
    if (platform === "instagram" || platform === "whatsapp") {
      void (on ? actions.connect(platform) : actions.disconnect(platform));
    } else {
      void actions.toggleInquiry(on);
    }
  };
  const busyOf = (platform: LeadPlatform) =>
    platform === "instagram" || platform === "whatsapp"
      ? actions.busy[platform] || actions.polling[platform]
      : actions.inquiryBusy;
  return (
    <section className="flex w-full flex-col gap-3 lg:w-[320px]" aria-label="Lead funnel">
      <div className="flex items-center justify-between">
        <h2 className="text-[15px] font-semibold text-nobra-fg">Lead funnel</h2>
        {props.newLeads.length > 0 && (
          <button
            type="button"
            disabled={!props.onNavigateToLeads}
            onClick={props.onNavigateToLeads}
            className="text-[12px] font-medium text-nobra-primary hover:underline disabled:no-underline"
          >
            {newLeadsLink(props.newLeads.length)}
          </button>
        )}
      </div>
      <div className="flex flex-col gap-0.5 rounded-card bg-nobra-card p-2 ring-1 ring-nobra-border">
        {LEAD_PLATFORMS.map((platform) => {
          const state = channelState(platform, data);
          const label = INTEGRATION_LABELS[platform];
          return (
            <IntegrationRow
              key={platform}
              icon={<ChannelIcon platform={platform} />}
              label={label}
              tone={ROW_TONES[platform]}
              connected={state.connected}
              detail={state.detail}
              busy={busyOf(platform)}
              toggleChecked={state.toggleChecked}
              onToggleChange={(on) => toggle(platform, on)}
              toggleTitle={`${state.toggleChecked ? "Turn off" : "Turn on"} ${label}`}
              onManage={() => actions.setOpenPlatform(platform)}
              rowDisabled={state.unavailable}
            />
          );
        })}
      </div>
    </section>
  );
}
