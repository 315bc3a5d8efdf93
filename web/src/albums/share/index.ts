// The album's client link and its share control.
export { AlbumShareMenu, type AlbumShareMenuProps } from "./components/album_share_menu";
export {
  useAlbumShareLink,
  type AlbumShareLink,
  type ShareLinkApi,
} from "./hooks/use_album_share_link";
export { isWebLink, publishedSignature } from "./lib/share_state";
export {
  AlbumMusicPlayer,
  type AlbumMusicPlayerProps,
  type MusicPickerSlot,
} from "./components/album_music_player";
export { useAlbumMusic, type AlbumMusicApi, type AlbumMusicState } from "./hooks/use_album_music";
