// The page's UI kit and app-wide providers. Other areas import from here only.
// Window and layout
export { startWindowDrag } from "./components/drag_region/drag_region";
export { joinClassNames } from "./lib/class_names";
export { afterNextPaint } from "./lib/after_next_paint";
export { errorText } from "./lib/error_text";
export { capitalizeWords } from "./lib/words";
export { ConfettiBurst } from "./components/confetti_burst/confetti_burst";
export { GuidedTour } from "./components/guided_tour/guided_tour";
export type { GuidedTourDef } from "./lib/guided_tour";
export { GUIDED_TOURS_KEY, isTourCompleted, markTourCompleted } from "./lib/completed_tours";
export { Card } from "./components/card/card";
export { SectionLabel } from "./components/section_label/section_label";
export { PageHeader } from "./components/page_header/page_header";
export { WindowTitleBar } from "./components/window_title_bar/window_title_bar";
export { useSidebarCollapsed } from "./hooks/use_sidebar_collapsed";
export { useBusyIds } from "./hooks/use_busy_ids";
export { useNow } from "./hooks/use_now";
export { useLoadedList } from "./hooks/use_loaded_list";
export { useDesktopFileDrop } from "./hooks/use_desktop_file_drop";
// Display
export { AlertBanner } from "./components/alert_banner/alert_banner";
export { Avatar } from "./components/avatar/avatar";
export { initials } from "./lib/avatar";
export { StatusPill, type StatusTone } from "./components/status_pill/status_pill";
export { Spinner } from "./components/spinner/spinner";
export { EmptyState } from "./components/empty_state/empty_state";
export {
  ArchiveIcon,
  BankIcon,
  BellIcon,
  CalendarIcon,
  CameraIcon,
  CardIcon,
  CheckCircleIcon,
  CheckIcon,
  ChevronDownIcon,
  ChevronLeftIcon,
  ChevronRightIcon,
  ClockIcon,
  CloseIcon,
  CopyIcon,
  DownloadIcon,
  EyeIcon,
  EyeOffIcon,
  FileIcon,
  FilterIcon,
  GiftIcon,
  GlobeIcon,
  HeartIcon,
  ImageIcon,
  InboxIcon,
  InfoIcon,
  InstagramIcon,
  LinkIcon,
  LocationIcon,
  LockIcon,
  MailIcon,
  MessageIcon,
  MinusIcon,
  MonitorIcon,
  MoreIcon,
  NoteIcon,
  PencilIcon,
  PinIcon,
  PlayIcon,
  PlusIcon,
  RefreshIcon,
  SearchIcon,
  SettingsIcon,
  ShareIcon,
  ShieldIcon,
  TagIcon,
  UnlockIcon,
  UploadIcon,
  UsersIcon,
  WarningIcon,
  WhatsAppIcon,
  WindowMinimizeIcon,
  XCircleIcon,
  type IconProps,
} from "./components/icons/icons";
export {
  BookingsIcon,
  DashboardIcon,
  GalleriesIcon,
  MoneyIcon,
  PeopleIcon,
  PhotoAlbumIcon,
  SidebarBellIcon,
  SidebarSettingsIcon,
  SidebarToggleIcon,
  TimesheetIcon,
} from "./components/icons/sidebar_icons";
export { TONE_SOFT_BG, TONE_TEXT } from "./lib/tones";
export { NO_SWATCH_COLOUR, SWATCHES } from "./lib/swatches";
// Buttons and choices
export { Button, type ButtonProps } from "./components/button/button";
export { IconButton } from "./components/icon_button/icon_button";
export { Chip } from "./components/chip/chip";
export { Tabs } from "./components/tabs/tabs";
export { OptionCard } from "./components/option_card/option_card";
export { SegmentedFilter } from "./components/segmented_filter/segmented_filter";
export { Pagination } from "./components/pagination/pagination";
export { Stepper } from "./components/stepper/stepper";
export { Switch } from "./components/switch/switch";
// Fields
export { TextField } from "./components/text_field/text_field";
export { SelectField } from "./components/select_field/select_field";
export { fieldBoxClass } from "./components/field_frame/field_frame";
// Dialogs
export { ActionDialog } from "./components/action_dialog/action_dialog";
export { ConfirmDialog } from "./components/confirm_dialog/confirm_dialog";
export { ConfirmDeleteDialog } from "./components/confirm_delete_dialog/confirm_delete_dialog";
export { DialogOverlay } from "./components/dialog/dialog_overlay";
export { useDialogKeys } from "./components/dialog/dialog_keys";
// Dropdown layer, dates and times
export {
  DropdownPortal,
  DROPDOWN_LAYER_Z,
  DROPDOWN_PORTAL_ATTRIBUTE,
  PICKER_LAYER_Z,
} from "./components/dropdown_portal/dropdown_portal";
export { usePickerDismiss } from "./components/dropdown_portal/use_picker_dismiss";
export {
  PickerEmpty,
  PickerFooter,
  PickerRow,
  SearchPicker,
  usePickerState,
} from "./components/search_picker/search_picker";
export { PanelRow, SearchPickerPanel } from "./components/search_picker/search_picker_panel";
export { matchesSearch } from "./lib/search_match";
export { usePagedSearch } from "./hooks/use_paged_search";
export { DatePicker } from "./components/date_picker/date_picker";
export { TimePicker, type BusyRange } from "./components/time_picker/time_picker";
export {
  formatTime12h,
  localDate,
  monthGridCells,
  parseLocalDateKey,
  shiftMonth,
  startOfDay,
  toLocalDateKey,
  toMonthKey,
} from "./lib/calendar_dates";
// Providers, messages and the error boundary
export { ToastProvider, useToast, type ToastApi } from "./components/toast/toast_provider";
export { ErrorBoundary } from "./components/error_boundary/error_boundary";
export { DownloadsProvider, useDownloads } from "./components/downloads/downloads_provider";
export {
  AppUpdaterProvider,
  useAppUpdater,
  type AppUpdaterValue,
} from "./components/app_updater/app_updater_provider";
export { UpdaterDialogs } from "./components/app_updater/updater_dialogs";
// Workspace (own studio or a studio membership)
export {
  WorkspaceProvider,
  activeWorkspaceId,
  useWorkspace,
} from "./components/workspace/workspace_provider";
export { WorkspaceSwitchGate } from "./components/workspace/workspace_switch_gate";
// Money
export { CurrencyProvider, useCurrency } from "./components/currency/currency_provider";
export { MoneyInput } from "./components/money_input/money_input";
export {
  CARD_REGION_CURRENCIES,
  CURRENCIES,
  CUSTOM_CURRENCY_VALUE,
  PAYOUT_REGION_OPTIONS,
  currencySymbol,
  getCurrentCurrency,
  isCustomCurrency,
  isFixedCurrencyRegion,
  regionCurrency,
  setCurrentCurrency,
  type PayoutRegion,
} from "./lib/currency";
export {
  formatAmount,
  formatAmountInput,
  formatMoney,
  MONEY_MINUS,
  parseAmountInput,
  sanitizeAmountInput,
} from "./lib/money_format";
export { isEditableTarget, isModKey, modKeyLabel } from "./lib/keys";
// Full-window screens
export { SplashScreen } from "./components/splash_screen/splash_screen";
export { SignInScreen } from "./components/sign_in_screen/sign_in_screen";
// Design page
export { StatesGallery } from "./components/states_gallery/states_gallery";
export { DragRegion } from "./components/drag_region/drag_region";
export { WindowControls } from "./components/window_title_bar/window_controls";
export { TrashIcon } from "./components/icons/icons";
