/// <reference types="vite/client" />

interface ImportMetaEnv {
  readonly VITE_API_BASE?: string;
  readonly VITE_GALLERY_BASE?: string;
  readonly VITE_IMAGE_CDN_BASE?: string;
  readonly VITE_VIDEO_CDN_BASE?: string;
  readonly VITE_UPDATE_MANIFEST_URL?: string;
  readonly VITE_WEBSITE_BASE?: string;
  readonly VITE_INSTAGRAM_DM_BASE?: string;
  readonly VITE_APP_VERSION?: string;
  readonly VITE_LEGACY_WEB_HOST?: string;
  /** "1" in test builds: hooks for end-to-end tests are mounted. */
  readonly VITE_TEST_HOOKS?: string;
  /** "1" in test and demo builds: the scheduling screens are offered. */
  readonly VITE_SCHEDULING_ENABLED?: string;
}
