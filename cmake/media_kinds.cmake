# The media kinds a drop, the file panel, the collector and the decoder accept come from one list,
# config/media_kinds.json. This writes the native table (declared in src/media_kinds.h) at
# configure time; the page imports the same file.
set(NOBRA_MEDIA_KINDS_JSON ${PROJECT_SOURCE_DIR}/config/media_kinds.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${NOBRA_MEDIA_KINDS_JSON})
file(READ ${NOBRA_MEDIA_KINDS_JSON} _media_kinds)

function(_media_kind_list kind out)
  string(JSON count LENGTH "${_media_kinds}" ${kind})
  math(EXPR last "${count} - 1")
  set(items "")
  foreach(index RANGE ${last})
    string(JSON extension GET "${_media_kinds}" ${kind} ${index})
    string(APPEND items "\"${extension}\", ")
  endforeach()
  set(${out} "${items}" PARENT_SCOPE)
endfunction()

_media_kind_list(raw _raw)
_media_kind_list(image _image)
_media_kind_list(video _video)
set(NOBRA_MEDIA_KINDS_CPP ${CMAKE_BINARY_DIR}/generated/media_kinds.cpp)
file(CONFIGURE OUTPUT ${NOBRA_MEDIA_KINDS_CPP} CONTENT "\
// Written by cmake/media_kinds.cmake from config/media_kinds.json. Do not edit.
#include \"src/media_kinds.h\"

namespace nobra::media_kinds {
namespace {
constexpr std::string_view kRaw[] = {${_raw}};
constexpr std::string_view kAccepted[] = {${_raw}${_image}${_video}};
}  // namespace

std::span<const std::string_view> raw_extensions() { return kRaw; }
std::span<const std::string_view> accepted_extensions() { return kAccepted; }

}  // namespace nobra::media_kinds
")
