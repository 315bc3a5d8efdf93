import type { HTMLAttributes } from "react";
import { joinClassNames } from "../../lib/class_names";

export function Card({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  return (
    <div
      className={joinClassNames("rounded-card bg-nobra-card ring-1 ring-nobra-border", className)}
      {...rest}
    />
  );
}
