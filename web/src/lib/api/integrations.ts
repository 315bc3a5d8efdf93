import { getJson } from "./json";
import type { Integration } from "./records";

export function listIntegrations(): Promise<Integration[]> {
  return getJson<Integration[]>("/integrations");
}

export async function listIntegrationChannels(): Promise<unknown> {
  const answer = await getJson<{ channels?: unknown } | null>("/integrations/channels");
  return answer?.channels;
}
