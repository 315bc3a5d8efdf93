// The notifications button's unread count as the sidebar shows it: a number beside the label, or
// a dot labelled "N new" while the sidebar is collapsed. An expression to evaluate in the page.
export const NOTIFICATION_BADGE_TEXT = `(() => {
  const button = document.querySelector('[data-testid="sidebar-notifications"]');
  const badge = button?.querySelector('[data-testid="sidebar-badge"]')?.textContent;
  const dot = button?.querySelector('[data-testid="sidebar-badge-dot"]')?.getAttribute("aria-label");
  return badge ?? dot?.replace(/ new$/, "") ?? "0";
})()`;
