// A titled block of the inspector; a folded one opens on a click of its title.
import { useId, useState, type ReactNode } from "react";
import { ChevronDownIcon, joinClassNames } from "../../../ui";

export interface InspectorSectionProps {
  title: ReactNode;
  /** A short note beside the title ("edited", a count). */
  hint?: ReactNode;
  /** Closed until its title is clicked. */
  folded?: boolean;
  children: ReactNode;
  "data-tour"?: string;
}

export function InspectorSection({
  title,
  hint,
  folded = false,
  children,
  "data-tour": tour,
}: InspectorSectionProps) {
  const [open, setOpen] = useState(!folded);
  const bodyId = useId();
  const heading = (
    <>
      <span className="text-[11px] font-semibold tracking-wider text-nobra-gray-500 uppercase">
        {title}
      </span>
      {hint != null && hint !== "" && (
        <span className="text-[10px] font-medium text-nobra-primary">{hint}</span>
      )}
    </>
  );
  return (
    <section className="border-b border-nobra-border px-3 py-3" data-tour={tour}>
      {folded ? (
        <button
          type="button"
          aria-expanded={open}
          aria-controls={bodyId}
          onClick={() => setOpen((value) => !value)}
          className="flex w-full items-center gap-2 text-left"
        >
          {heading}
          <ChevronDownIcon
            className={joinClassNames(
              "ml-auto h-3.5 w-3.5 text-nobra-gray-500 transition-transform",
              open ? "rotate-180" : "",
            )}
          />
        </button>
      ) : (
        <h3 className="flex items-center gap-2">{heading}</h3>
      )}
      {open && (
        <div id={bodyId} className="mt-2.5 space-y-2.5">
          {children}
        </div>
      )}
    </section>
  );
}
