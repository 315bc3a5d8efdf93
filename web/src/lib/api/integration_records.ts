import type { IntegrationChannel } from "./integrations";

/** A channel switched off for everyone, unless an administrator let this studio keep it. */
export function isIntegrationHidden(channel: IntegrationChannel | null | undefined): boolean {
  if (!channel || channel.adminOverride === true) return false;
  return channel.globallyHidden === true || channel.globallyDisabled === true;
}
