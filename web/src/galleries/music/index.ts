export { MusicPickerDialog, type MusicPickerDialogProps } from "./music_picker_dialog";
export { MusicMediaElement, MusicPlayButton } from "./music_media";
export { MusicSearchResultRow } from "./music_search_result_row";
export { MusicTrimmer } from "./music_trimmer";
export { formatTrackTime, musicArtistLabel, MUSIC_MAX_BYTES } from "./music_tracks";
export type { SavedMusicChoice } from "./music_choice";
