// The open gallery's photobook flag: changed here at once, put back when the save fails, as long
// as that gallery is still the one open.
import { useEffect, useRef, useState } from "react";
import { updateSelectionSettings } from "../../lib";
import { errorText, useToast } from "../../ui";

export function usePhotobookFlag(openGalleryId: string | null) {
  const { showToast } = useToast();
  const [intendedForAlbum, setIntendedForAlbum] = useState<boolean | null>(null);
  const openGallery = useRef(openGalleryId);
  openGallery.current = openGalleryId;
  useEffect(() => setIntendedForAlbum(null), [openGalleryId]);

  const changeIntendedForAlbum = (galleryId: string, value: boolean) => {
    const previous = intendedForAlbum;
    setIntendedForAlbum(value);
    updateSelectionSettings(galleryId, { intended_for_album: value }).catch((error) => {
      // Another gallery opened meanwhile shows its own flag, not this one's old value.
      if (openGallery.current === galleryId) setIntendedForAlbum(previous);
      showToast(errorText(error) || "Couldn't save the photobook setting", "error");
    });
  };

  return { intendedForAlbum, setIntendedForAlbum, changeIntendedForAlbum };
}
