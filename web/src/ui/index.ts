// The page's UI kit and app-wide providers. Other areas import from here only.

// Window and layout
export {
  DragRegion,
  NO_DRAG_SELECTOR,
  startWindowDrag,
} from "./components/drag_region/drag_region";
export { joinClassNames } from "./lib/class_names";
export { afterNextPaint } from "./lib/after_next_paint";
export { errorText } from "./lib/error_text";
export { capitalizeWords } from "./lib/words";
export { Card } from "./components/card/card";
export { SectionLabel } from "./components/section_label/section_label";
export { PageHeader, type PageHeaderProps } from "./components/page_header/page_header";
export {
  WindowTitleBar,
  type WindowTitleBarProps,
} from "./components/window_title_bar/window_title_bar";
export { WindowControls } from "./components/window_title_bar/window_controls";
export { ThemeToggle } from "./components/theme_toggle/theme_toggle";
export { WORDMARK_DARK_SRC, WORDMARK_LIGHT_SRC } from "./components/wordmark/wordmark";
export {
  SIDEBAR_COLLAPSED_EVENT,
  SIDEBAR_COLLAPSED_KEY,
  useSidebarCollapsed,
  type SidebarCollapsed,
} from "./hooks/use_sidebar_collapsed";
export { useBusyIds, type BusyIds } from "./hooks/use_busy_ids";
export { useNow } from "./hooks/use_now";
export { useLoadedList, type LoadedList } from "./hooks/use_loaded_list";
export {
  dropInside,
  useDesktopFileDrop,
  type DesktopFileDropOptions,
} from "./hooks/use_desktop_file_drop";

// Display
export {
  AlertBanner,
  type AlertBannerProps,
  type AlertTone,
} from "./components/alert_banner/alert_banner";
export { Avatar, type AvatarProps } from "./components/avatar/avatar";
export {
  avatarTone,
  initials,
  initialsBy,
  leadingInitials,
  AVATAR_TONES,
  type AvatarTone,
  type InitialsRule,
} from "./lib/avatar";
export { StatusPill, type StatusTone } from "./components/status_pill/status_pill";
export { Spinner } from "./components/spinner/spinner";
export { EmptyState, type EmptyStateProps } from "./components/empty_state/empty_state";
export { TruncatedText, type TruncatedTextProps } from "./components/truncated_text/truncated_text";
export * from "./components/icons/icons";
export { TONE_SOFT_BG, TONE_TEXT, type Tone } from "./lib/tones";
export { NO_SWATCH_COLOUR, SWATCHES } from "./lib/swatches";

// Buttons and choices
export {
  Button,
  type ButtonProps,
  type ButtonSize,
  type ButtonVariant,
} from "./components/button/button";
export { IconButton, type IconButtonProps } from "./components/icon_button/icon_button";
export { Chip, type ChipProps } from "./components/chip/chip";
export { Tabs, type TabOption, type TabsProps } from "./components/tabs/tabs";
export { OptionCard, type OptionCardProps } from "./components/option_card/option_card";
export {
  SegmentedFilter,
  type SegmentedFilterProps,
  type SegmentedOption,
} from "./components/segmented_filter/segmented_filter";
export { Pagination, type PaginationProps } from "./components/pagination/pagination";
export { Stepper, type StepperProps } from "./components/stepper/stepper";
export { Switch, type SwitchProps } from "./components/switch/switch";

// Fields
export { TextField, type TextFieldProps } from "./components/text_field/text_field";
export { SelectField, type SelectFieldProps } from "./components/select_field/select_field";
export { FieldFrame, fieldBoxClass } from "./components/field_frame/field_frame";
export { fieldIdFromLabel } from "./lib/field_id";

// Dialogs
export { ActionDialog, type ActionDialogProps } from "./components/action_dialog/action_dialog";
export { ConfirmDialog, type ConfirmDialogProps } from "./components/confirm_dialog/confirm_dialog";
export {
  ConfirmDeleteDialog,
  type ConfirmDeleteDialogProps,
} from "./components/confirm_delete_dialog/confirm_delete_dialog";
export { DialogOverlay, type DialogOverlayProps } from "./components/dialog/dialog_overlay";
export { useDialogKeys } from "./components/dialog/dialog_keys";

// Dropdown layer, dates and times
export {
  DropdownPortal,
  DROPDOWN_LAYER_Z,
  DROPDOWN_PORTAL_ATTRIBUTE,
  PICKER_LAYER_Z,
  type DropdownPortalProps,
} from "./components/dropdown_portal/dropdown_portal";
export { usePickerDismiss } from "./components/dropdown_portal/use_picker_dismiss";
export {
  dropdownPosition,
  type AnchorRect,
  type DropdownPositionOptions,
} from "./lib/dropdown_position";
export { DatePicker, type DatePickerProps } from "./components/date_picker/date_picker";
export { ClockFace, type ClockFaceProps } from "./components/clock_face/clock_face";
export {
  TimePicker,
  type BusyRange,
  type TimePickerProps,
} from "./components/time_picker/time_picker";
export { formatDateKey, parseDateKey } from "./lib/date_keys";
export {
  formatTime12h,
  localDate,
  monthGridCells,
  parseLocalDateKey,
  shiftMonth,
  startOfDay,
  toLocalDateKey,
  toMonthKey,
  type MonthGridCell,
} from "./lib/calendar_dates";

// Providers, messages and the error boundary
export {
  TOAST_DURATION_MS,
  ToastProvider,
  useToast,
  type ToastApi,
  type ToastTone,
} from "./components/toast/toast_provider";
export { ErrorBoundary, type ErrorBoundaryProps } from "./components/error_boundary/error_boundary";
export {
  DownloadsProvider,
  useDownloads,
  type DownloadsApi,
  type StartDownloadOptions,
} from "./components/downloads/downloads_provider";
export {
  DownloadProgressCard,
  type DownloadProgressCardProps,
} from "./components/downloads/download_progress_card";
export { downloadSummary, pluralCount } from "./lib/download_summary";
export {
  AppUpdaterProvider,
  useAppUpdater,
  type AppUpdaterValue,
} from "./components/app_updater/app_updater_provider";
export { UpdaterDialogs } from "./components/app_updater/updater_dialogs";
export {
  UPDATE_CHECK_INTERVAL_MS,
  formatDownloadSize,
  stripVersionPrefix,
  type UpdateStatus,
} from "./lib/app_updater";

// Workspace (own studio or a studio membership)
export {
  WorkspaceProvider,
  activeWorkspaceId,
  useWorkspace,
  type WorkspaceProviderProps,
  type WorkspaceValue,
} from "./components/workspace/workspace_provider";
export { WorkspaceSwitchGate } from "./components/workspace/workspace_switch_gate";
export { resetWorkspaceCaches } from "./components/workspace/reset_caches";

// Money
export {
  CurrencyProvider,
  useCurrency,
  type CurrencyContextValue,
  type CurrencyProviderProps,
} from "./components/currency/currency_provider";
export { MoneyInput, type MoneyInputProps } from "./components/money_input/money_input";
export {
  CARD_REGION_CURRENCIES,
  CURRENCIES,
  CURRENCY_LOCALES,
  CURRENCY_SYMBOLS,
  CUSTOM_CURRENCY_VALUE,
  PAYOUT_REGION_OPTIONS,
  currencySymbol,
  getCurrentCurrency,
  isCustomCurrency,
  isFixedCurrencyRegion,
  isMobileMoneyRegion,
  regionCurrency,
  setCurrentCurrency,
  type PayoutRegion,
} from "./lib/currency";
export {
  formatAmount,
  formatAmountInput,
  formatCompactAmount,
  formatMoney,
  MONEY_MINUS,
  parseAmountInput,
  sanitizeAmountInput,
} from "./lib/money_format";

export { isEditableTarget, isModKey, modKeyLabel } from "./lib/keys";

// Full-window screens
export { SplashScreen, SPLASH_SRC } from "./components/splash_screen/splash_screen";
export {
  APP_ICON_SRC,
  SignInScreen,
  type SignInScreenProps,
} from "./components/sign_in_screen/sign_in_screen";

// Design page
export { StatesGallery } from "./components/states_gallery/states_gallery";
