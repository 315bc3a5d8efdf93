// "Limit to galleries" and the chosen galleries of a booking-access form.
import { useCallback, useState } from "react";

export function useGalleryLimit() {
  const [limited, setLimited] = useState(false);
  const [selected, setSelected] = useState<string[]>([]);
  const reset = useCallback((limit: boolean, ids: readonly string[]) => {
    setLimited(limit);
    setSelected([...ids]);
  }, []);
  const toggle = useCallback((id: string) => {
    setSelected((ids) => (ids.includes(id) ? ids.filter((x) => x !== id) : [...ids, id]));
  }, []);
  return { limited, setLimited, selected, toggle, reset };
}
