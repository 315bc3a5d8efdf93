import { useLayoutEffect, useRef, useState, type ElementType, type ReactNode } from "react";
import { joinClassNames } from "../../lib/class_names";

export interface TruncatedTextProps {
  text: string;
  as?: ElementType;
  className?: string;
  children?: ReactNode;
}

/** One line cut with an ellipsis; while it does not fit, the full text is its tooltip. */
export function TruncatedText({ text, as: Tag = "p", className, children }: TruncatedTextProps) {
  const ref = useRef<HTMLElement>(null);
  const [cut, setCut] = useState(false);

  useLayoutEffect(() => {
    const element = ref.current;
    if (!element) return;
    const measure = () => setCut(element.scrollWidth > element.clientWidth);
    measure();
    if (typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    return () => observer.disconnect();
  }, [text]);

  return (
    <Tag
      ref={ref}
      title={cut ? text : undefined}
      className={joinClassNames("truncate", cut && "cursor-help", className)}
    >
      {children ?? text}
    </Tag>
  );
}
