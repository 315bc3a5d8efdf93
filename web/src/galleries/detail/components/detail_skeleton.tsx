// What the gallery screen shows while its first detail loads: sixteen tile placeholders.
export function DetailSkeleton() {
  return (
    <div
      className="grid grid-cols-[repeat(auto-fill,minmax(168px,1fr))] gap-2.5 p-4"
      aria-busy="true"
      aria-label="Loading photos"
    >
      {Array.from({ length: 16 }, (_, i) => (
        <div key={i} className="aspect-square animate-pulse rounded-[10px] bg-nobra-overlay" />
      ))}
    </div>
  );
}
