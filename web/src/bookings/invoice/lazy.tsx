// The booking detail's invoice sections, each loaded with the pane's first booking rather than
// with the page, and drawn once loaded.
import { lazy, Suspense, type ComponentProps, type ComponentType } from "react";

const sections = () => import("./detail_sections");

function deferred<P extends object>(load: () => Promise<ComponentType<P>>) {
  const Section = lazy(() => load().then((component) => ({ default: component })));
  return function DeferredSection(props: P) {
    return (
      <Suspense fallback={null}>
        <Section {...props} />
      </Suspense>
    );
  };
}

type Sections = Awaited<ReturnType<typeof sections>>;

export const InvoiceCard = deferred<ComponentProps<Sections["InvoiceCard"]>>(() =>
  sections().then((m) => m.InvoiceCard),
);
export const BookingApprovalSection = deferred<ComponentProps<Sections["BookingApprovalSection"]>>(
  () => sections().then((m) => m.BookingApprovalSection),
);
export const BookingExtrasSection = deferred<ComponentProps<Sections["BookingExtrasSection"]>>(() =>
  sections().then((m) => m.BookingExtrasSection),
);
export const ExtraInvoiceRow = deferred<ComponentProps<Sections["ExtraInvoiceRow"]>>(() =>
  sections().then((m) => m.ExtraInvoiceRow),
);
