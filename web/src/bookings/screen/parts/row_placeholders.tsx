// Three pulsing rows while a list loads.
export function RowPlaceholders() {
  return (
    <div className="flex flex-col gap-2" aria-busy="true">
      {[0, 1, 2].map((i) => (
        <div key={i} className="flex animate-pulse items-center gap-3 rounded-[12px] px-3 py-2.5">
          <div className="h-9 w-9 rounded-[10px] bg-nobra-overlay" />
          <div className="flex flex-1 flex-col gap-1.5">
            <div className="h-3 w-1/3 rounded bg-nobra-overlay" />
            <div className="h-2.5 w-1/4 rounded bg-nobra-overlay" />
          </div>
        </div>
      ))}
    </div>
  );
}
