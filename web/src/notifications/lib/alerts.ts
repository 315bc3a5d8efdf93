// Announcing a new notification: a short chime while the window is in front, a desktop
// notification while it is not. Every failure here is quiet: an alert is never worth an error.
import {
  currentWindow,
  invoke,
  isDesktopShell,
  notification as notificationAddOn,
} from "../../lib";
import type { AlertText } from "./alert_text";

/** Whether the user is looking at this window now. */
export async function isWindowActive(): Promise<boolean> {
  if (document.hidden) return false;
  if (isDesktopShell()) {
    try {
      return await currentWindow().isFocused();
    } catch {
      // Fall back to what the document knows.
    }
  }
  return document.hasFocus();
}

let audioContext: AudioContext | null = null;

function sharedAudioContext(): AudioContext | null {
  if (typeof AudioContext === "undefined") return null;
  if (!audioContext || audioContext.state === "closed") audioContext = new AudioContext();
  return audioContext;
}

interface Tone {
  frequency: number;
  delay: number;
  duration: number;
  peak: number;
}

const CHIME: readonly Tone[] = [
  { frequency: 880, delay: 0, duration: 0.16, peak: 0.06 },
  { frequency: 1174.66, delay: 0.11, duration: 0.22, peak: 0.05 },
];

function playTone(context: AudioContext, tone: Tone): void {
  const start = context.currentTime + tone.delay;
  const end = start + tone.duration;
  const oscillator = context.createOscillator();
  const gain = context.createGain();
  oscillator.type = "sine";
  oscillator.frequency.setValueAtTime(tone.frequency, start);
  gain.gain.setValueAtTime(0.0001, start);
  gain.gain.linearRampToValueAtTime(tone.peak, start + 0.018);
  gain.gain.exponentialRampToValueAtTime(0.0001, end);
  oscillator.connect(gain).connect(context.destination);
  oscillator.start(start);
  oscillator.stop(end + 0.02);
}

export async function playChime(): Promise<void> {
  try {
    const context = sharedAudioContext();
    if (!context) return;
    if (context.state === "suspended") await context.resume();
    for (const tone of CHIME) playTone(context, tone);
  } catch {
    // No audio device (a headless session) is not an error.
  }
}

let permissionAsked = false;

async function desktopPermissionGranted(): Promise<boolean> {
  try {
    if (typeof Notification !== "undefined" && Notification.permission === "granted") return true;
    if (typeof Notification === "undefined" || Notification.permission === "default") {
      if (await notificationAddOn.isPermissionGranted()) return true;
    }
    if (permissionAsked || typeof Notification === "undefined") return false;
    permissionAsked = true;
    return (await Notification.requestPermission()) === "granted";
  } catch {
    return false;
  }
}

export async function showDesktopAlert(text: AlertText): Promise<void> {
  if (!isDesktopShell() || !(await desktopPermissionGranted())) return;
  try {
    await invoke("show_desktop_notification", { title: text.title, body: text.body });
  } catch {
    // The notification service may be missing; the drawer still has it.
  }
}

export async function alertNotification(text: AlertText): Promise<void> {
  if (await isWindowActive()) await playChime();
  else await showDesktopAlert(text);
}

let unlockInstalled = false;

/** Browsers start audio suspended until a gesture: the first press unlocks later chimes. */
export function prepareAlerts(): void {
  if (!unlockInstalled) {
    unlockInstalled = true;
    const unlock = () => {
      window.removeEventListener("pointerdown", unlock, true);
      window.removeEventListener("keydown", unlock, true);
      if (audioContext?.state === "suspended") void audioContext.resume().catch(() => {});
    };
    window.addEventListener("pointerdown", unlock, true);
    window.addEventListener("keydown", unlock, true);
  }
  if (isDesktopShell()) void desktopPermissionGranted();
}
