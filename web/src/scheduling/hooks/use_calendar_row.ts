// One calendar's connection: reading its state, connecting in the browser and checking every
// three seconds for two minutes, pausing and disconnecting. The checks stop when the row goes.
import { useCallback, useEffect, useRef, useState } from "react";
import {
  config,
  connectGoogleCalendar,
  connectMicrosoftCalendar,
  disconnectGoogleCalendar,
  disconnectMicrosoftCalendar,
  listIntegrationChannels,
  listIntegrations,
  openInBrowser,
  pauseIntegration,
  type Integration,
} from "../../lib";
import { errorText, useToast } from "../../ui";
import {
  CALENDAR_PLATFORM_LABELS,
  CALENDAR_POLL_INTERVAL_MS,
  CALENDAR_POLL_TIMEOUT_MS,
  isSyncOn,
  type CalendarPlatform,
} from "../lib/calendar_sync";
import { isOpenableConnectAddress } from "../lib/connect_address";

const CALLS = {
  google_calendar: { connect: connectGoogleCalendar, disconnect: disconnectGoogleCalendar },
  microsoft_calendar: {
    connect: connectMicrosoftCalendar,
    disconnect: disconnectMicrosoftCalendar,
  },
} as const;

interface Waiting {
  interval: ReturnType<typeof setInterval>;
  timeout: ReturnType<typeof setTimeout>;
}

export interface CalendarRow {
  integration: Integration | undefined;
  syncOn: boolean;
  busy: boolean;
  switching: boolean;
  waiting: boolean;
  connect: () => Promise<void>;
  checkNow: () => Promise<void>;
  setSync: (on: boolean) => Promise<void>;
  disconnect: () => Promise<void>;
}

export function useCalendarRow(platform: CalendarPlatform): CalendarRow {
  const label = CALENDAR_PLATFORM_LABELS[platform];
  const { showToast } = useToast();
  const [integration, setIntegration] = useState<Integration | undefined>();
  const [syncOn, setSyncOn] = useState(false);
  const [busy, setBusy] = useState(false);
  const [switching, setSwitching] = useState(false);
  const [waiting, setWaitingState] = useState(false);
  const timers = useRef<Waiting | null>(null);
  const live = useRef(true);

  const stopWaiting = useCallback(() => {
    if (timers.current) {
      clearInterval(timers.current.interval);
      clearTimeout(timers.current.timeout);
      timers.current = null;
    }
    if (live.current) setWaitingState(false);
  }, []);

  // Read failures are silent: the row keeps what it showed.
  const readState = useCallback(async (): Promise<Integration | undefined> => {
    try {
      const [integrations, channels] = await Promise.all([
        listIntegrations(),
        listIntegrationChannels(),
      ]);
      if (!live.current) return undefined;
      const found = integrations.find((item) => item.platform === platform);
      setIntegration(found);
      setSyncOn(isSyncOn(platform, found, channels));
      return found;
    } catch {
      return undefined;
    }
  }, [platform]);

  const checkNow = useCallback(async () => {
    const found = await readState();
    if (found?.isConnected && timers.current) {
      stopWaiting();
      showToast(`${label} connected`, "success");
    }
  }, [label, readState, showToast, stopWaiting]);

  useEffect(() => {
    live.current = true;
    void readState();
    return () => {
      live.current = false;
      if (timers.current) {
        clearInterval(timers.current.interval);
        clearTimeout(timers.current.timeout);
        timers.current = null;
      }
    };
  }, [readState]);

  const connect = async () => {
    setBusy(true);
    try {
      const { url } = await CALLS[platform].connect();
      if (!isOpenableConnectAddress(url, config.apiBase)) {
        throw new Error(`Could not start ${label} connect`);
      }
      await openInBrowser(url);
      if (!live.current) return;
      stopWaiting();
      timers.current = {
        interval: setInterval(() => void checkNow(), CALENDAR_POLL_INTERVAL_MS),
        timeout: setTimeout(stopWaiting, CALENDAR_POLL_TIMEOUT_MS),
      };
      setWaitingState(true);
    } catch (failure) {
      if (live.current)
        showToast(errorText(failure) || `Could not start ${label} connect`, "error");
    } finally {
      if (live.current) setBusy(false);
    }
  };

  const setSync = async (on: boolean) => {
    setSwitching(true);
    try {
      const channels = await pauseIntegration(platform, !on);
      const channel = channels.find((item) => item.platform === platform);
      if (live.current) setSyncOn(channel ? channel.enabled === true : on);
    } catch (failure) {
      if (live.current) showToast(errorText(failure) || "Could not update calendar sync", "error");
    } finally {
      if (live.current) setSwitching(false);
    }
  };

  const disconnect = async () => {
    stopWaiting();
    setBusy(true);
    try {
      await CALLS[platform].disconnect();
      await readState();
      if (live.current) showToast(`${label} disconnected`, "success");
    } catch (failure) {
      if (live.current) showToast(errorText(failure) || "Could not disconnect", "error");
    } finally {
      if (live.current) setBusy(false);
    }
  };

  return { integration, syncOn, busy, switching, waiting, connect, checkNow, setSync, disconnect };
}
