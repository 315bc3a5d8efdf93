# Build settings: the page's addresses, the update endpoint and its signing key.
set(NOBRA_SERVICE_PORT 47800 CACHE STRING "Loopback port of the local studio service")

if(NOBRA_BUILD_KIND STREQUAL "test")
  set(_local "http://127.0.0.1:${NOBRA_SERVICE_PORT}")
  set(_api "${_local}/api")
  set(_gallery "${_local}/site")
  set(_cdn "${_local}/cdn")
  set(_video "${_local}/video")
  set(_update "${_local}/updater/latest.json")
else()
  set(_api "https://api.nobra.studio/api")
  set(_gallery "https://gallery.nobra.studio")
  set(_cdn "https://images.nobra.studio")
  set(_video "https://video.nobra.studio")
  set(_update "https://updates.nobra.studio/updater/latest.json")
endif()

set(NOBRA_API_BASE "${_api}" CACHE STRING "Studio service REST base")
set(NOBRA_GALLERY_BASE "${_gallery}" CACHE STRING "Public gallery site")
set(NOBRA_IMAGE_CDN_BASE "${_cdn}" CACHE STRING "Image delivery network")
set(NOBRA_VIDEO_CDN_BASE "${_video}" CACHE STRING "Video delivery service")
set(NOBRA_UPDATE_ENDPOINT "${_update}" CACHE STRING "Update manifest address")
set(NOBRA_INSTAGRAM_DM_BASE "https://ig.me/m/" CACHE STRING "Direct-message link base")
# Minisign public key (the Base64 line of the key file). The default is the test key whose
# secret half lives in tests/fixtures/update; release builds set their own.
set(NOBRA_UPDATE_PUBKEY "" CACHE STRING "Update signing public key (minisign, Base64)")
