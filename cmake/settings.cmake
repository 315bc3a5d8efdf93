# Build settings: the page's addresses, the update endpoint and its signing key.
set(NOBRA_SERVICE_PORT 47800 CACHE STRING "Loopback port of the local studio service")

if(NOBRA_BUILD_KIND MATCHES "^(test|demo)$")
  set(_local "http://127.0.0.1:${NOBRA_SERVICE_PORT}")
  set(_api "${_local}/api")
  set(_gallery "${_local}/site")
  set(_cdn "${_local}/cdn")
  set(_video "${_local}/video")
  set(_update "${_local}/updater/latest.json")
  set(_website "${_local}")
else()
  set(_api "https://api.nobra.studio/api")
  set(_gallery "https://gallery.nobra.studio")
  set(_cdn "https://images.nobra.studio")
  set(_video "https://video.nobra.studio")
  set(_update "https://updates.nobra.studio/updater/latest.json")
  set(_website "https://nobra.studio")
endif()

# Test and demo builds show the local service's photos and videos, which it serves over plain
# http on loopback: that origin joins the page policy's img-src and media-src. Release builds
# keep https: only.
if(NOBRA_BUILD_KIND MATCHES "^(test|demo)$")
  set(NOBRA_LOCAL_MEDIA_SOURCE " ${_local}")
else()
  set(NOBRA_LOCAL_MEDIA_SOURCE "")
endif()

# Each address can be set on its own; left empty it follows the build kind and the service port,
# so changing NOBRA_SERVICE_PORT in an existing build directory moves every address with it.
function(nobra_address name derived doc)
  set(${name} "" CACHE STRING "${doc} (empty: derived from the build kind)")
  if(${name} STREQUAL "")
    set(${name} "${derived}" PARENT_SCOPE)
  endif()
endfunction()
nobra_address(NOBRA_API_BASE "${_api}" "Studio service REST base")
nobra_address(NOBRA_GALLERY_BASE "${_gallery}" "Public gallery site")
nobra_address(NOBRA_IMAGE_CDN_BASE "${_cdn}" "Image delivery network")
nobra_address(NOBRA_VIDEO_CDN_BASE "${_video}" "Video delivery service")
nobra_address(NOBRA_UPDATE_ENDPOINT "${_update}" "Update manifest address")
nobra_address(NOBRA_WEBSITE_BASE "${_website}" "Product web site")
set(NOBRA_INSTAGRAM_DM_BASE "https://ig.me/m/" CACHE STRING "Direct-message link base")
# Update signing public key: the Base64 of a minisign public key file. Test builds default to the
# TEST-ONLY key of tests/fixtures/update (its secret half is committed there to sign test
# packages); demo builds carry no key (they refuse every update) and release builds must set
# their own. Without a key every update is refused.
if(NOBRA_BUILD_KIND STREQUAL "test")
  set(_update_pubkey "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXk6IEM4RUQxRjlEMkM4RTJBRTEKUldUaEtvNHNuUi90eUlwd3lUUTdNNGx3OUJJZmFWZ054L210Z1orQkw5T0RPenZSV0xDMGN6dzUK")
else()
  set(_update_pubkey "")
endif()
set(NOBRA_UPDATE_PUBKEY "${_update_pubkey}" CACHE STRING "Update signing public key (minisign, Base64)")
if(NOBRA_BUILD_KIND STREQUAL "release" AND NOBRA_UPDATE_PUBKEY STREQUAL "")
  message(WARNING "NOBRA_UPDATE_PUBKEY is not set: this build will refuse every update")
endif()

# The origins the page itself connects to (its own requests, not images or media): the service,
# the image delivery network, the public gallery site and the update manifest. Uploads and
# downloads, whose storage hosts the service chooses, go through the native side, outside the
# page policy. In test and demo builds these are all the local service on loopback.
set(_connect_origins "")
foreach(_address IN ITEMS "${NOBRA_API_BASE}" "${NOBRA_IMAGE_CDN_BASE}" "${NOBRA_GALLERY_BASE}"
                          "${NOBRA_UPDATE_ENDPOINT}")
  string(REGEX MATCH "^[A-Za-z][A-Za-z0-9+.-]*://[^/?#]+" _origin "${_address}")
  if(_origin)
    list(APPEND _connect_origins "${_origin}")
  endif()
endforeach()
list(REMOVE_DUPLICATES _connect_origins)
list(JOIN _connect_origins " " _connect_text)
set(NOBRA_CONNECT_SOURCES " ${_connect_text}")
