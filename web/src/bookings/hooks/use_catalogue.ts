// The studio's services and add-ons, read fresh on mount; a failed load keeps the last list.
import { listAddOns, listServices, type AddOn, type Service } from "../../lib";
import { useLoadedList } from "../../ui";

export function useServices(): {
  services: Service[];
  isLoading: boolean;
  error: string | null;
  refresh(): Promise<void>;
} {
  const { list, ...rest } = useLoadedList(listServices, "Failed to load services");
  return { services: list, ...rest };
}

export function useAddOns(): {
  addOns: AddOn[];
  isLoading: boolean;
  error: string | null;
  refresh(): Promise<void>;
} {
  const { list, ...rest } = useLoadedList(listAddOns, "Failed to load add-ons");
  return { addOns: list, ...rest };
}
