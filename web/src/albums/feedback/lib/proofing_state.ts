// What the feedback pieces read of the proofing hook.
import type { useAlbumProofing } from "../../data";

export type AlbumProofingState = ReturnType<typeof useAlbumProofing>;
