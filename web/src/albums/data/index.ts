// Albums' page data: the source photo caches, the generation jobs and the local image cache.
export * from "./cancellation";
export * from "./generation";
export * from "./photo_caches";
export * from "./image_cache";
export * from "./proofing";
export * from "./use_album_proofing";
