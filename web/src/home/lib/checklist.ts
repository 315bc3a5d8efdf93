// The studio set-up checklist: its five steps, their completion and the card's title.
export const CHECKLIST_DISMISSED_KEY = "onboarding_checklist_dismissed";

export interface ChecklistFacts {
  serviceCount: number;
  clientCount: number;
  ownedBookingCount: number;
  deliveredGalleryCount: number;
  paymentsConfigured: boolean;
}

export interface ChecklistItem {
  key: "rate_card" | "client" | "booking" | "gallery" | "payments";
  label: string;
  complete: boolean;
}

export function checklistItems(facts: ChecklistFacts): ChecklistItem[] {
  return [
    { key: "rate_card", label: "Upload your rate card", complete: facts.serviceCount > 0 },
    { key: "client", label: "Add your first client", complete: facts.clientCount > 0 },
    { key: "booking", label: "Create your first booking", complete: facts.ownedBookingCount > 0 },
    {
      key: "gallery",
      label: "Deliver your first gallery",
      complete: facts.deliveredGalleryCount > 0,
    },
    { key: "payments", label: "Set up payments", complete: facts.paymentsConfigured },
  ];
}

export function checklistProgress(items: readonly ChecklistItem[]) {
  const done = items.filter((item) => item.complete).length;
  const total = items.length;
  return {
    done,
    total,
    percent: total === 0 ? 0 : Math.round((done / total) * 100),
    title: done === total ? "You're all set up!" : "Finish setting up your studio",
  };
}
