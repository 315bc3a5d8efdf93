// A photo of the picker shown large, with the previous and next photos a key away.
import { useEffect } from "react";
import type { AlbumPhoto } from "../../lib";
import { albumPhotoThumbUrl } from "../../albums";
import { ChevronLeftIcon, ChevronRightIcon, CloseIcon, IconButton } from "../../ui";
import { galleryFileOriginalUrl, type MediaFileRecord } from "../../upload";

export function PhotoPreview(props: {
  photo: AlbumPhoto;
  onClose: () => void;
  onStep: (delta: number) => void;
}) {
  const { onClose, onStep } = props;
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") onClose();
      if (event.key === "ArrowLeft") onStep(-1);
      if (event.key === "ArrowRight") onStep(1);
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [onClose, onStep]);
  const name = String(props.photo.file_name ?? "");
  const url =
    galleryFileOriginalUrl(props.photo as MediaFileRecord) || albumPhotoThumbUrl(props.photo);
  return (
    <div
      role="dialog"
      aria-label={name}
      className="fixed inset-0 z-50 flex items-center justify-center gap-4 bg-black/85 p-8"
    >
      <IconButton aria-label="Previous photo" onClick={() => onStep(-1)} className="text-white">
        <ChevronLeftIcon />
      </IconButton>
      <figure className="flex max-h-full max-w-full flex-col items-center gap-2">
        <img src={url} alt={name} className="max-h-[80vh] max-w-full object-contain" />
        <figcaption className="text-[12px] text-white/80">{name}</figcaption>
      </figure>
      <IconButton aria-label="Next photo" onClick={() => onStep(1)} className="text-white">
        <ChevronRightIcon />
      </IconButton>
      <IconButton
        aria-label="Close"
        onClick={onClose}
        className="absolute top-4 right-4 text-white"
      >
        <CloseIcon />
      </IconButton>
    </div>
  );
}
