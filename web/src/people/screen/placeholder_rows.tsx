// Three grey rows while a list loads with nothing cached to show.
export function PlaceholderRows({ height }: { height: number }) {
  return (
    <div className="flex flex-col gap-2 px-6" aria-label="Loading" data-testid="placeholder-rows">
      {[0, 1, 2].map((i) => (
        <div key={i} className="animate-pulse rounded-[14px] bg-nobra-overlay" style={{ height }} />
      ))}
    </div>
  );
}
