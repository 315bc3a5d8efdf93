// The gallery list screen and the dropdown it shares with the gallery detail.
export { GalleriesScreen, type GalleriesScreenProps } from "./components/galleries_screen";
export {
  DropdownSelect,
  type DropdownSelectProps,
  type DropdownOption,
} from "./components/dropdown_select";
export { GalleryGroupCard, type GalleryGroupCardProps } from "./components/gallery_group_card";
