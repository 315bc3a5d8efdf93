// The sidebar's icon for each area; the drawings are the kit's sidebar set.
import type { ComponentType } from "react";
import {
  BookingsIcon,
  DashboardIcon,
  GalleriesIcon,
  MoneyIcon,
  PeopleIcon,
  PhotoAlbumIcon,
  TimesheetIcon,
} from "../../ui";
import type { AreaId } from "../lib";

const AREA_ICONS: Partial<Record<AreaId, ComponentType>> = {
  home: DashboardIcon,
  selections: GalleriesIcon,
  collaboration: BookingsIcon,
  timesheet: TimesheetIcon,
  clients: PeopleIcon,
  money: MoneyIcon,
  expenses: MoneyIcon,
  album: PhotoAlbumIcon,
};

export function AreaIcon({ area }: { area: AreaId }) {
  const Icon = AREA_ICONS[area] ?? DashboardIcon;
  return <Icon />;
}
