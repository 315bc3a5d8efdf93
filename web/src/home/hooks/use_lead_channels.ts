// The lead channels' actions on the home page: connecting a messaging account in the browser and
// checking every few seconds until the service sees it, disconnecting, pausing, the shared
// inquiry switch and the Gmail forwarding confirmation. Every answer goes to the page and the
// home cache; the checks stop when the page closes.
import { useCallback, useEffect, useRef, useState } from "react";
import {
  confirmGmailForward,
  connectInstagram,
  connectWhatsApp,
  disconnectInstagram,
  disconnectWhatsApp,
  listIntegrations,
  openInBrowser,
  pauseIntegration,
  setIntegrationChannels,
  setIntegrations,
  setLeadCapture,
  updateLeadCapture,
} from "../../lib";
import type { Integration } from "../../lib";
import { errorText, useToast } from "../../ui";
import type { HomeData } from "./use_home_data";
import {
  CONNECT_POLL_INTERVAL_MS,
  CONNECT_POLL_TIMEOUT_MS,
  INTEGRATION_LABELS,
  integrationOf,
  type LeadPlatform,
  type MessagingPlatform,
} from "../lib/lead_channels";

const MESSAGING_CALLS = {
  instagram: { connect: connectInstagram, disconnect: disconnectInstagram },
  whatsapp: { connect: connectWhatsApp, disconnect: disconnectWhatsApp },
} as const;

type PerPlatform<T> = Record<MessagingPlatform, T>;

interface Check {
  interval: ReturnType<typeof setInterval>;
  timeout: ReturnType<typeof setTimeout>;
}

export interface LeadChannelActions {
  busy: PerPlatform<boolean>;
  polling: PerPlatform<boolean>;
  inquiryBusy: boolean;
  acknowledgingGmailForward: boolean;
  openPlatform: LeadPlatform | null;
  setOpenPlatform: (platform: LeadPlatform | null) => void;
  connect: (platform: MessagingPlatform) => Promise<void>;
  disconnect: (platform: MessagingPlatform) => Promise<void>;
  checkNow: (platform: MessagingPlatform) => Promise<void>;
  togglePaused: (platform: LeadPlatform, paused: boolean) => Promise<void>;
  toggleInquiry: (enabled: boolean) => Promise<void>;
  acknowledgeGmailForward: () => Promise<void>;
}

export function useLeadChannels(data: HomeData): LeadChannelActions {
  const { showToast } = useToast();
  const [busy, setBusy] = useState<PerPlatform<boolean>>({ instagram: false, whatsapp: false });
  const [polling, setPolling] = useState<PerPlatform<boolean>>({
    instagram: false,
    whatsapp: false,
  });
  const [inquiryBusy, setInquiryBusy] = useState(false);
  const [acknowledgingGmailForward, setAcknowledging] = useState(false);
  const [openPlatform, setOpenPlatform] = useState<LeadPlatform | null>(null);
  const checks = useRef<Partial<PerPlatform<Check>>>({});
  const live = useRef(true);
  // Counts disconnects begun and ended: a look at the service that overlapped one may have read
  // the account as still connected, so its answer is dropped.
  const disconnects = useRef(0);
  const { setIntegrations: setIntegrationsState, setChannels, setLeadCapture: setCapture } = data;

  const storeIntegrations = useCallback(
    (list: Integration[]) => {
      setIntegrations(list);
      setIntegrationsState(list);
    },
    [setIntegrationsState],
  );

  const stopCheck = useCallback((platform: MessagingPlatform) => {
    const check = checks.current[platform];
    if (!check) return;
    clearInterval(check.interval);
    clearTimeout(check.timeout);
    delete checks.current[platform];
    if (live.current) setPolling((now) => ({ ...now, [platform]: false }));
  }, []);

  // One look at the service; a failed look is silent and the next tick tries again.
  const checkNow = useCallback(
    async (platform: MessagingPlatform) => {
      const disconnectsBefore = disconnects.current;
      let list: Integration[];
      try {
        list = await listIntegrations();
      } catch {
        return;
      }
      if (!live.current || disconnects.current !== disconnectsBefore) return;
      storeIntegrations(list);
      if (integrationOf(list, platform)?.isConnected === true && checks.current[platform]) {
        stopCheck(platform);
        showToast(`${INTEGRATION_LABELS[platform]} connected`, "success");
      }
    },
    [showToast, stopCheck, storeIntegrations],
  );

  const startCheck = useCallback(
    (platform: MessagingPlatform) => {
      stopCheck(platform);
      checks.current[platform] = {
        interval: setInterval(() => void checkNow(platform), CONNECT_POLL_INTERVAL_MS),
        timeout: setTimeout(() => stopCheck(platform), CONNECT_POLL_TIMEOUT_MS),
      };
      setPolling((now) => ({ ...now, [platform]: true }));
    },
    [checkNow, stopCheck],
  );

  useEffect(() => {
    live.current = true;
    const running = checks.current;
    return () => {
      live.current = false;
      for (const platform of ["instagram", "whatsapp"] as const) {
        const check = running[platform];
        if (check) {
          clearInterval(check.interval);
          clearTimeout(check.timeout);
          delete running[platform];
        }
      }
    };
  }, []);

  const setPlatformBusy = (platform: MessagingPlatform, value: boolean) => {
    if (live.current) setBusy((now) => ({ ...now, [platform]: value }));
  };

  const connect = async (platform: MessagingPlatform) => {
    setPlatformBusy(platform, true);
    try {
      const { url } = await MESSAGING_CALLS[platform].connect();
      await openInBrowser(url);
      if (live.current) startCheck(platform);
    } catch (failure) {
      const fallback = `Could not start ${INTEGRATION_LABELS[platform]} connect`;
      if (live.current) showToast(errorText(failure) || fallback, "error");
    } finally {
      setPlatformBusy(platform, false);
    }
  };

  const disconnect = async (platform: MessagingPlatform) => {
    stopCheck(platform);
    setPlatformBusy(platform, true);
    disconnects.current += 1;
    try {
      await MESSAGING_CALLS[platform].disconnect();
      disconnects.current += 1;
      if (!live.current) return;
      setIntegrationsState((list) => {
        const next = list.map((item) =>
          item.platform === platform ? { ...item, isConnected: false } : item,
        );
        setIntegrations(next);
        return next;
      });
    } catch (failure) {
      const fallback = `Could not disconnect ${INTEGRATION_LABELS[platform]}`;
      if (live.current) showToast(errorText(failure) || fallback, "error");
    } finally {
      setPlatformBusy(platform, false);
    }
  };

  const togglePaused = async (platform: LeadPlatform, paused: boolean) => {
    try {
      const answered = await pauseIntegration(platform, paused);
      if (!live.current) return;
      setIntegrationChannels(answered);
      setChannels(answered);
    } catch (failure) {
      if (live.current) showToast(errorText(failure) || "Could not update integration", "error");
    }
  };

  const toggleInquiry = async (enabled: boolean) => {
    setInquiryBusy(true);
    try {
      const answered = await updateLeadCapture(enabled);
      if (!live.current) return;
      setLeadCapture(answered);
      setCapture(answered);
    } catch (failure) {
      const message = errorText(failure) || "Could not update inquiry settings";
      if (live.current) showToast(message, "error");
    } finally {
      if (live.current) setInquiryBusy(false);
    }
  };

  const acknowledgeGmailForward = async () => {
    setAcknowledging(true);
    try {
      const answered = await confirmGmailForward();
      if (!live.current) return;
      setLeadCapture(answered);
      setCapture(answered);
    } catch (failure) {
      const message = errorText(failure) || "Could not confirm Gmail forwarding";
      if (live.current) showToast(message, "error");
    } finally {
      if (live.current) setAcknowledging(false);
    }
  };

  return {
    busy,
    polling,
    inquiryBusy,
    acknowledgingGmailForward,
    openPlatform,
    setOpenPlatform,
    connect,
    disconnect,
    checkNow,
    togglePaused,
    toggleInquiry,
    acknowledgeGmailForward,
  };
}
