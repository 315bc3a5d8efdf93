// A calendar connect page opens in the system browser. Only https pages are opened, and the
// studio service's own pages (on loopback in test and demo builds).
export function isOpenableConnectAddress(address: string, serviceBase: string): boolean {
  let url: URL;
  try {
    url = new URL(address);
  } catch {
    return false;
  }
  if (url.protocol === "https:") return true;
  try {
    return url.origin === new URL(serviceBase).origin;
  } catch {
    return false;
  }
}
