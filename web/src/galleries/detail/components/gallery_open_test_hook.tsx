// Test builds only: lets end-to-end tests open a gallery by id the way the gallery list does.
import { useEffect } from "react";

export interface OpenGalleryRequest {
  galleryId: string;
  bookingId: string | null;
  shared: boolean;
}

declare global {
  interface Window {
    __nobraOpenGallery?: (gallery: OpenGalleryRequest) => void;
  }
}

export function GalleryOpenTestHook({ onOpen }: { onOpen: (gallery: OpenGalleryRequest) => void }) {
  useEffect(() => {
    if (import.meta.env.VITE_TEST_HOOKS !== "1") return;
    window.__nobraOpenGallery = onOpen;
    return () => {
      delete window.__nobraOpenGallery;
    };
  }, [onOpen]);
  return null;
}
